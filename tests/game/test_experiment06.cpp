// The floating-wood experiment played through real touches at design coordinates: the glass,
// the first pouring, the wooden piece, the push to the centre, the second pouring, the result
// and the conclusion.
#include "test_framework_support.h"

#include "ConclusionPopup.h"
#include "HintAnimation.h"
#include "PlayAreaBG.h"
#include "SettingPanal.h"
#include "water_experiment06.h"

#include "engine/MenuItem.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/Store.h"

#include <functional>

using engine::Vec2;

namespace {
// The slots share x = 105 and lie 165 apart, from the top slot down.
constexpr Vec2 kSlot1{105, 665}, kSlot2{105, 500}, kSlot3{105, 335};
// On the wooden piece resting at the side of the glass, but right of the centre rectangle.
constexpr Vec2 kOnRestingPiece{575, 420};
// Lies inside the rectangle that accepts the push, x 480 to 562 and y 397 to 415, whose edges the
// PushRectangle cases pin down.
constexpr Vec2 kInCentre{520, 405};
constexpr Vec2 kOnRestingJug{820, 452};
constexpr double kFrame = 1.0 / 60;

// Used only to pick voice-overs out of the other effects, so each name stands once here. The
// expected order, with its repeated pouring line, is spelled out in the tests.
const std::vector<std::string> kVoiceOvers = {
    "StartInstructionSound_6.mp3", "take a glass.mp3", "pore water in it.mp3",
    "place a wooden piece in the glass of water.mp3", "with your hand bring it to the center.mp3"};

// Drives the lab through its real touch handling. The stage helpers must run in the order glass,
// first pouring, wood, push, second pouring, since each starts from the step the one before it
// leaves.
class Experiment06 : public GameTest {
protected:
    // Null until enter() or a test that comes through the popup sets it. It points into the
    // running scene, so it has to be fetched again whenever the lab is opened anew.
    water_experiment06* lab = nullptr;
    // The moment from which waitUntilIn counts. A test that does not call enter() has to set it
    // together with lab.
    double entered = 0;

    // Waits until the lab has been open this long and does nothing if that time has passed, so a
    // helper can be called late or a second time without adding delay.
    void waitUntilIn(double seconds) {
        if (now() < entered + seconds) h.advance(entered + seconds - now());
    }
    // The two globals are set before the scene is built, as they would be on arrival from the
    // popup. The time is read before the first frame, so the slot delays count from the scene's
    // creation.
    void enter() {
        runningView = 6;
        isOpenConlusion = true;
        engine::Director::instance().runWithScene(water_experiment06::scene());
        lab = current();
        entered = now();
        h.step();
    }
    // Relies on the lab being the first child of its scene. The result is null when no scene runs
    // or when the first child is of another class; a scene without children must not be passed
    // here.
    [[nodiscard]] static water_experiment06* current() {
        auto* s = engine::Director::instance().runningScene();
        return s ? dynamic_cast<water_experiment06*>(s->children().front()) : nullptr;
    }
    // Down at `from`, one move a frame towards `to` until `done` holds, then the finger lifts.
    // Returns when `done` first held (or -1).
    double dragUntil(Vec2 from, Vec2 to, const std::function<bool()>& done, double seconds = 0.5) {
        // With 60 frames a second the default half second gives 30 moves. Going from (105, 665) to
        // (524, 300), move 15 is at (314.5, 482.5).
        h.down(from);
        const int frames = engine::framesFor(seconds);
        double at = -1;
        // The loop ends at the first frame on which the condition holds, so the finger may stop
        // well short of the target. Each time is read after that frame's step and move.
        for (int i = 1; i <= frames && at < 0; ++i) {
            h.step();
            h.move(from + (to - from) * (float(i) / float(frames)));
            if (done()) at = now();
        }
        // The finger is lifted on success and on failure alike, so no touch stays down for the
        // next stage. After a success it lifts where the lab last saw it, not at the target it
        // never reached.
        h.up(at < 0 ? to : lab->touchPoint);
        return at;
    }
    double stepReaches(int step) const { return lab->stepCounter == step ? now() : -1; }
    // Gives the time of the first move after which the counter equals the step, or -1 if the whole
    // path passes without it. Callers therefore test the result for being above 0.
    double dragToStep(Vec2 from, Vec2 to, int step) {
        return dragUntil(from, to, [this, step] { return lab->stepCounter == step; });
    }

    // Each stage leaves the experiment waiting at its next step.
    void placeGlass() {
        waitUntilIn(1.05); // slot 1 is in after 1 s
        // A failed ASSERT in a helper leaves only the helper. The calling test goes on, so its
        // later checks may fail as a consequence of this one.
        ASSERT_GT(dragToStep(kSlot1, {524, 300}, 2), 0);
        h.advance(0.6);
    }
    double pourFirst() {
        // The drop itself moves the counter to 4, before any water has flowed. The returned time
        // is thus the start of the pouring, and the sound tests measure from it.
        const double dropped = dragToStep(kSlot2, {650, 500}, 4);
        // 100 frames take 1.67 s and the pause makes it 1.97 s, so 2.2 s leaves a small margin.
        h.advance(2.2); // 100 frames of pouring, then the next step 0.3 s later
        return dropped;
    }
    void dropWoodPiece() {
        waitUntilIn(2.05); // and slot 3 after 2 s
        EXPECT_GT(dragToStep(kSlot3, {520, 460}, 6), 0);
        h.advance(2.5); // it drifts to the side of the glass
    }
    // One jump to the centre is enough, with no path in between. The counter is already 8 when the
    // finger lifts and must stay 8 after the release; the wait that follows is shorter than the
    // piece's drift back to the side.
    void pushToCentre() {
        h.down(kOnRestingPiece);
        h.move(kInCentre);
        h.up(kInCentre);
        EXPECT_EQ(lab->stepCounter, 8);
        h.advance(0.6);
    }
    // Takes the jug from where it rests on the table, not from its panel slot, so it works only
    // after the first pouring has put it there.
    double pourSecond() { return dragToStep(kOnRestingJug, {650, 500}, 10); }
    // Plays whole stages from a freshly entered lab and stops at 2, 4, 6 or 8. A number in between
    // plays on to the next stop, so 3 ends at 4, and anything above 6 ends at 8; even 0 places the
    // glass.
    void playToStep(int step) {
        placeGlass();
        if (step <= 2) return;
        pourFirst();
        if (step <= 4) return;
        dropWoodPiece();
        if (step <= 6) return;
        pushToCentre();
    }

    // Keeps the order of the trace and any repeats, so a voice that sounds twice is listed twice.
    [[nodiscard]] std::vector<std::string> voiceOvers() const {
        std::vector<std::string> out;
        for (const std::string& e : h.events("effect"))
            if (std::find(kVoiceOvers.begin(), kVoiceOvers.end(), e) != kVoiceOvers.end()) out.push_back(e);
        return out;
    }
};
} // namespace

// Comes in through the instruction popup instead of enter(), so lab and entered are set by hand
// once the popup has opened the experiment.
TEST_F(Experiment06, FromTheInstructionToTheListWithTheVoiceOversInStepOrder) {
    runningView = 6;
    engine::Director::instance().runWithScene(ConclusionPopup::scene());
    h.advance(12.05);
    ASSERT_EQ(runningSceneClass(), "water_experiment06");
    lab = current();
    entered = now();
    placeGlass();
    pourFirst();
    dropWoodPiece();
    pushToCentre();
    const double poured = pourSecond();
    ASSERT_GT(poured, 0);
    // The result, the celebration and the pause add up to 6.3 s, so after 7 s the progress is
    // stored and the conclusion is up.
    h.advance(7.0);

    EXPECT_EQ(voiceOvers(), (std::vector<std::string>{
                                "StartInstructionSound_6.mp3", "take a glass.mp3", "pore water in it.mp3",
                                "place a wooden piece in the glass of water.mp3",
                                "with your hand bring it to the center.mp3", "pore water in it.mp3"}));
    EXPECT_TRUE(h.played("you'll see wooden piece coming in the center.mp3"));
    EXPECT_EQ(lab->stepCounter, 12);
    EXPECT_EQ(lab->woodPiece->position(), (Vec2{525, 470})) << "the piece floats in the centre";

    // The result: 80 % after 5 ticks of 0.1 s, the celebration 5.2 s later, the conclusion 0.6 s on.
    const auto stored = timeOf("store", "levelNoSeq 7");
    ASSERT_TRUE(stored.has_value());
    EXPECT_NEAR(*stored - poured, 0.5 + 5.2 + 0.6, 0.05);
    ASSERT_NE(con6, nullptr);
    EXPECT_EQ(con6->parent(), lab);
    EXPECT_EQ(con6->zOrder(), 705032704);
    EXPECT_EQ(engine::Director::instance().store().getInt("levelNoSeq"), 7);

    // Advances to a fixed moment, 15.1 s after the store, whatever time has been used so far. That
    // is just past the change to the list at 15.0 s.
    h.advance(*stored + 15.1 - now());
    const auto narration = timeOf("music", "ConclusionSound_6.mp3 once");
    ASSERT_TRUE(narration.has_value());
    EXPECT_NEAR(*narration - *stored, 1.8, 0.03);
    EXPECT_EQ(scenes(), (std::vector<std::string>{"ConclusionPopup", "water_experiment06", "LevelScreen"}));
    EXPECT_NEAR(*timeOf("scene", "LevelScreen") - *stored, 15.0, 0.03);
    EXPECT_NEAR(*timeOf("scene", "water_experiment06"), 12.0, 0.02);
    // The lab opens at 12.0 s but is adopted after the 12.05 s wait, so the stages here count from
    // slightly later than its creation.
    EXPECT_GT(entered, 12.0);
}

TEST_F(Experiment06, CreationBuildsTheBenchAndWaitsForTheGlass) {
    enter();
    EXPECT_EQ(lab->stepCounter, 0);
    EXPECT_EQ(lab->glassFront->opacity(), 0);
    // Icons whose turn has not come are dimmed to 150; only the glass, wanted first, is fully
    // opaque.
    EXPECT_EQ(lab->jugIcon->opacity(), 150);
    EXPECT_EQ(lab->woodIcon->opacity(), 150);
    EXPECT_EQ(lab->glassIcon->opacity(), 255);
    EXPECT_NEAR(lab->glassIcon->position().x, 133.33, 0.01);
    EXPECT_NEAR(lab->glassIcon->position().y, 90.83, 0.01);
    EXPECT_NEAR(lab->woodIcon->position().y, 95.71, 0.01);
    // Index 1 of panelSlots is the first slot, the one touched at kSlot1.
    EXPECT_EQ(lab->glassIcon->parent(), lab->playArea->panelSlots[1]);
    EXPECT_EQ(lab->targetMarker->position(), (Vec2{524, 320}));
    EXPECT_FALSE(lab->targetMarker->isVisible());
    // The second filling starts at three quarters and ends at 100, so the later pouring test sees
    // it rise by 25.
    EXPECT_EQ(lab->secondFill->percentage(), 75);
    EXPECT_EQ(h.events("analytics"), std::vector<std::string>{"Quorvex_PlayAreaBG"});
    // The members are looked up by their names as text, so renaming one means changing this list
    // too; the compiler will not point it out.
    for (const char* member :
         {"settingPanel", "particleOverlay", "hintOverlay", "playArea", "targetMarker", "glassIcon",
          "jugIcon", "woodIcon", "glassBack", "pourStream", "firstFill", "secondFill", "waterSurface",
          "waterTop", "glassFront", "jugSprite", "woodPiece"})
        EXPECT_NE(h.find(member), nullptr) << member;
    EXPECT_EQ(h.events("effect"), std::vector<std::string>{"take a glass.mp3"});
}

// A release outside the zone must put back everything the touch changed: the step, the hidden back
// of the glass and the icon. The placing that follows shows that the glass can then be taken
// again.
TEST_F(Experiment06, TheGlassReleasedAwayFromTheZoneGoesBackToSlotOne) {
    enter();
    h.advance(1.05);
    h.drag(kSlot1, {300, 600}, 0.3);
    EXPECT_EQ(lab->stepCounter, 0);
    h.advance(0.25);
    EXPECT_EQ(lab->glassFront->position(), (Vec2{140, 650}));
    EXPECT_EQ(lab->glassBack->opacity(), 0);
    EXPECT_EQ(lab->glassIcon->opacity(), 255);
    h.tap({300, 450}); // the jug's slot is not this step's
    EXPECT_EQ(lab->stepCounter, 0);
    // The 1.05 s have long passed, so the helper's wait adds nothing and the second attempt starts
    // at once.
    placeGlass();
    EXPECT_EQ(lab->stepCounter, 2);
    EXPECT_EQ(lab->glassFront->position(), (Vec2{555, 225}));
    EXPECT_EQ(lab->glassBack->scaleX(), 1.0f);
}

TEST_F(Experiment06, TheFirstPouringSoundLoopsFromTenToAHundredPercent) {
    enter();
    placeGlass();
    const double dropped = pourFirst();
    ASSERT_GT(dropped, 0);
    const auto loopStart = timeOf("effect-loop", "water pour in glass.mp3");
    ASSERT_TRUE(loopStart.has_value());
    // The fill gains one percent a frame, so 10 % comes 10 frames or 0.167 s after the drop. The
    // tolerance of one and a half frames allows for the frame on which the drop is noticed.
    EXPECT_NEAR(*loopStart - dropped, 10 * kFrame, 1.5 * kFrame);
    // A loop started again on each frame of the pouring would pass the timing check above but not
    // this count.
    EXPECT_EQ(countOf("effect-loop", "water pour in glass.mp3"), 1);
    // The last stop of all effects ends the loop at 100 %.
    double lastStop = -1;
    // Other steps stop the effects as well, so each stop overwrites the one before and the last
    // one remains. It should lie 100 frames, 1.67 s, after the drop.
    for (const engine::TraceEvent& e : h.trace().events())
        if (e.event == "effects-stop") lastStop = e.time;
    EXPECT_NEAR(lastStop - dropped, 100 * kFrame, 1.5 * kFrame);
    EXPECT_EQ(lab->firstFill->percentage(), 100);
    EXPECT_EQ(lab->waterSurface->opacity(), 255);
    EXPECT_EQ(lab->jugSprite->position(), (Vec2{850, 452}));
    EXPECT_EQ(lab->jugSprite->pictureName(), "on-table2.png");
    EXPECT_EQ(lab->stepCounter, 4);
    EXPECT_TRUE(lab->isTouchEnabled());
}

TEST_F(Experiment06, TheSecondPouringSoundPlaysOnce) {
    enter();
    playToStep(8);
    const double dropped = pourSecond();
    ASSERT_GT(dropped, 0);
    h.advance(3);
    const auto once = timeOf("effect", "water pour in glass.mp3");
    ASSERT_TRUE(once.has_value());
    // Here the sound comes by time, 0.1 s after the drop. It is traced as "effect" and the first
    // pouring's as "effect-loop", so the two can be counted apart.
    EXPECT_NEAR(*once - dropped, 0.1, 1.5 * kFrame);
    EXPECT_EQ(countOf("effect", "water pour in glass.mp3"), 1);
    EXPECT_EQ(countOf("effect-loop", "water pour in glass.mp3"), 1) << "only the first pouring loops";
    EXPECT_EQ(lab->secondFill->percentage(), 100);
    EXPECT_EQ(lab->waterTop->opacity(), 255);
}

namespace {
struct PushCase {
    Vec2 finger;
    bool accepted;
};
// The parameter is added beside the existing fixture, so all the stage helpers stay available to
// the parameterised test.
class PushRectangle : public Experiment06, public ::testing::WithParamInterface<PushCase> {};

} // namespace

// The finger goes to the tested point in a single move, so no earlier point of a path can let the
// piece through first.
TEST_P(PushRectangle, ThePieceFollowsOnlyThroughTheCentreOfTheSurface) {
    enter();
    playToStep(6);
    ASSERT_EQ(lab->stepCounter, 6);
    h.down(kOnRestingPiece);
    ASSERT_EQ(lab->stepCounter, 7);
    EXPECT_EQ(lab->dragMode, 1);
    // Read after the touch and before the move, so a rejected move is compared with where the
    // piece lay in the hand, not with a fixed number.
    const Vec2 resting = lab->woodPiece->position();
    h.move(GetParam().finger);
    if (GetParam().accepted) {
        EXPECT_EQ(lab->stepCounter, 8);
        EXPECT_EQ(lab->woodPiece->position(), GetParam().finger);
    } else {
        EXPECT_EQ(lab->stepCounter, 7);
        EXPECT_EQ(lab->woodPiece->position(), resting);
    }
}

// The first two cases are the corners (480, 397) and (562, 415), which still count as inside, and
// (521, 406) is the exact middle. The other four each lie one unit beyond one edge while the other
// coordinate is within range, so each tests one edge alone.
INSTANTIATE_TEST_SUITE_P(Edges, PushRectangle,
                         ::testing::Values(PushCase{{480, 397}, true}, PushCase{{562, 415}, true},
                                           PushCase{{521, 406}, true}, PushCase{{479, 405}, false},
                                           PushCase{{563, 405}, false}, PushCase{{520, 396}, false},
                                           PushCase{{520, 416}, false}));

TEST_F(Experiment06, LettingGoOfThePieceSendsItBackWithAVoiceOverOnlyTheFirstTime) {
    enter();
    playToStep(6);
    h.down(kOnRestingPiece);
    // x = 600 is right of the rectangle, so the piece stays put, the counter stays 7 and the
    // release takes it back to 6.
    h.move({600, 430});
    // Cleared just before the release, so that the stop and the voice found below come from the
    // release alone.
    h.trace().clear();
    h.up({600, 430});
    EXPECT_EQ(lab->stepCounter, 6);
    ASSERT_EQ(h.trace().events().size() >= 2, true);
    EXPECT_EQ(h.events("effects-stop").size(), 1u);
    EXPECT_TRUE(h.played("you'll see wooden piece going back to the sides.mp3"));
    h.advance(2.05);
    EXPECT_EQ(lab->woodPiece->position(), (Vec2{550, 400}));

    pushToCentre();
    h.trace().clear();
    // The push left the piece partway through its drift, so the touch point comes from its present
    // position. The 10 units upward put the finger on the picture, which stands on its bottom
    // edge.
    const Vec2 onPiece = lab->woodPiece->position() + Vec2{0, 10};
    h.down(onPiece);
    ASSERT_EQ(lab->stepCounter, 9);
    EXPECT_EQ(lab->dragMode, 1);
    h.move({500, 400}); // still in the centre: it follows, the step stays
    EXPECT_EQ(lab->woodPiece->position(), (Vec2{500, 400}));
    EXPECT_EQ(lab->stepCounter, 9);
    h.up({500, 400});
    // From here on a release returns to 8 instead of 6, so the push counts as done even though the
    // piece drifts back. It still stops the effects but no longer speaks.
    EXPECT_EQ(lab->stepCounter, 8);
    EXPECT_FALSE(h.played("you'll see wooden piece going back to the sides.mp3"));
    EXPECT_EQ(h.events("effects-stop").size(), 1u);
    h.advance(2.05);
    EXPECT_EQ(lab->woodPiece->position(), (Vec2{550, 400}));
}

TEST_F(Experiment06, AFingerOnBothTheJugAndThePieceHoldsTheJug) {
    enter();
    playToStep(8);
    // Bring the jug over the piece so that one finger covers both.
    lab->jugSprite->stopAllActions();
    // The offset of 60 makes the two boxes overlap. Stopping the jug's actions first keeps them
    // from moving or scaling it away, and the two ASSERTs confirm the overlap before the touch
    // relies on it.
    lab->jugSprite->setPosition(lab->woodPiece->position() + Vec2{60, 0});
    const Vec2 both = lab->woodPiece->position() + Vec2{0, 10};
    ASSERT_TRUE(lab->woodPiece->boundingBox().contains(both));
    ASSERT_TRUE(lab->jugSprite->boundingBox().contains(both));
    h.trace().clear();
    h.down(both);
    EXPECT_EQ(lab->stepCounter, 9);
    EXPECT_EQ(lab->dragMode, 2);
    // Two taps sound for one touch because the piece and the jug both answer it. The jug has the
    // last word on dragMode, and the hint ring lies at its pouring place.
    EXPECT_EQ(countOf("effect", "Tap.mp3"), 2);
    EXPECT_EQ(lab->hintOverlay->ringSprite->position(), (Vec2{650, 500}));
}

TEST_F(Experiment06, TheJugLetGoAtTheSecondPouringGoesBackPulsing) {
    enter();
    playToStep(8);
    h.down(kOnRestingJug);
    ASSERT_EQ(lab->dragMode, 2);
    // Far enough from the pouring place at (650, 500) that the move does not start the pouring.
    h.move({750, 300});
    h.up({750, 300});
    EXPECT_EQ(lab->stepCounter, 8);
    EXPECT_TRUE(h.played("put tap.mp3"));
    h.advance(0.25);
    EXPECT_EQ(lab->jugSprite->position(), (Vec2{850, 452}));
    EXPECT_GT(lab->jugSprite->numberOfRunningActions(), 0);
    EXPECT_GT(pourSecond(), 0) << "and it can be taken again";
}

// Pins down that a release does not stack another pulse on top of the running one: with one added
// each time, three rounds would leave at least three.
TEST_F(Experiment06, TheJugTakenAndLetGoWithoutMovingKeepsOnePulse) {
    enter();
    playToStep(8);
    for (int i = 0; i < 3; ++i) {
        h.down(kOnRestingJug);
        ASSERT_EQ(lab->dragMode, 2);
        h.up(kOnRestingJug);
        h.advance(0.25);
    }
    // The 0.2 s return is over: what runs is the jug's one pulse, not one per release.
    EXPECT_EQ(lab->jugSprite->numberOfRunningActions(), 1);
    EXPECT_EQ(lab->pourStream->numberOfRunningActions(), 1);
}

TEST_F(Experiment06, TheBackKeyDuringThePouringLeavesAtOnceWithoutProgressOrStoppingSounds) {
    enter();
    placeGlass();
    // Uses the bare drag, because pourFirst() would wait for the pouring to end. Half a second
    // later about 30 of its 100 frames have passed.
    dragToStep(kSlot2, {650, 500}, 4);
    h.advance(0.5);
    h.trace().clear();
    h.back();
    // A single frame is granted, so the list has to be the running scene by the very next frame.
    h.step();
    EXPECT_EQ(runningSceneClass(), "LevelScreen");
    // The list stops the effects as it opens; level 6 itself does not.
    EXPECT_EQ(h.events("effects-stop").size(), 1u);
    for (const std::string& w : h.events("store"))
        EXPECT_EQ(w.rfind("levelNoSeq", 0), std::string::npos);
}

TEST_F(Experiment06, DuringTheConclusionTouchesAreSwallowedButTheBackKeyWorks) {
    enter();
    playToStep(8);
    pourSecond();
    h.advance(7.0);
    ASSERT_NE(con6, nullptr);
    EXPECT_FALSE(lab->settingPanel->menuButton->isVisible());
    h.tap({520, 470});
    // The tap above is on the floating piece and this drag begins on the resting jug, the two
    // things that would react if touches still reached the lab.
    h.drag({850, 452}, {650, 500}, 0.2);
    // A touch that reached the experiment would have shown its settings again.
    EXPECT_FALSE(lab->settingPanel->menuButton->isVisible());
    h.trace().clear();
    h.back();
    h.step();
    EXPECT_EQ(runningSceneClass(), "LevelScreen");
}

namespace {
// The value of levelNoSeq stored before the lab opens and the one expected after the conclusion,
// which is the larger of before and 7.
struct ProgressCase {
    int before;
    int after;
};
class Progress : public Experiment06, public ::testing::WithParamInterface<ProgressCase> {};

} // namespace

TEST_P(Progress, FinishingUnlocksExperimentSevenButNeverLowersProgress) {
    // Stored before the lab is entered, so the whole run sees this progress.
    engine::Director::instance().store().setInt("levelNoSeq", GetParam().before);
    enter();
    playToStep(8);
    pourSecond();
    h.advance(7.0);
    EXPECT_EQ(engine::Director::instance().store().getInt("levelNoSeq"), GetParam().after);
}

// Covers progress far below, just below, equal to and beyond 7.
INSTANTIATE_TEST_SUITE_P(Stored, Progress,
                         ::testing::Values(ProgressCase{1, 7}, ProgressCase{6, 7}, ProgressCase{7, 7},
                                           ProgressCase{9, 9}));

namespace {
// Counts the node itself and everything below it, so a leaf gives 1 and a parent of two leaves
// gives 3.
int treeSize(const engine::Node& n) {
    int count = 1;
    for (const engine::Node* c : n.children())
        count += treeSize(*c);
    return count;
}
} // namespace

TEST_F(Experiment06, AnHourOfIdlingInTheLabKeepsMemoryFlat) {
    enter();
    // The first minute lets the panel, the hints and the opening voice settle, so the counts taken
    // next describe a steady state.
    h.advance(60);
    const engine::Scene& scene = *engine::Director::instance().runningScene();
    const int nodes = treeSize(scene);
    const std::size_t timers = engine::Director::instance().scheduler().timerCount();
    const std::size_t events = h.trace().events().size();
    h.advance(3600);
    // A few nodes may come and go with the bubbling at the moment of counting, hence the allowance
    // of 5. The number of timers has to match exactly.
    EXPECT_LE(treeSize(scene), nodes + 5);
    EXPECT_EQ(engine::Director::instance().scheduler().timerCount(), timers);
    // Only the bottles' occasional bubbling is heard: a few thousand lines in an hour at most.
    EXPECT_LT(h.trace().events().size() - events, 5000u);
}

// What a child sees. The pictures set where the water is: the surface picture's ellipse is 60
// above its place and 24 high (seen from above, its near edge 12 below and far edge 12 above);
// the brim water bulges from the rim (459) to 478 over the middle; the wooden piece stands on
// its bottom edge and shows its waterline 10 above it.
namespace {
// These numbers are read from the pictures, so a changed surface, brim or wood picture needs them
// measured again.
constexpr float kSurfaceAbovePlace = 60;
constexpr float kSurfaceHalfDepth = 12;
constexpr float kRim = 459;
constexpr float kDomeTop = 478;
constexpr float kWaterlineAbovePiece = 10;
} // namespace

TEST_F(Experiment06, ThePiecePushedToTheMiddleOfTheHalfFullGlassDriftsBackToTheSide) {
    enter();
    playToStep(6);
    h.trace().clear();
    h.down(kOnRestingPiece);
    h.move(kInCentre);
    ASSERT_EQ(lab->stepCounter, 8);
    EXPECT_EQ(lab->woodPiece->position(), kInCentre);
    h.up(kInCentre);
    h.advance(2.05);
    EXPECT_EQ(lab->woodPiece->position(), (Vec2{550, 400})) << "back at the side of the glass";
    EXPECT_EQ(lab->stepCounter, 8);
    // The trace was cleared at step 6, so only what the push and the release say is listed: the
    // pouring line once, without the line about going back to the sides.
    EXPECT_EQ(voiceOvers(), std::vector<std::string>{"pore water in it.mp3"}) << "the step's voice, no other";
    EXPECT_FALSE(h.played("you'll see wooden piece going back to the sides.mp3"));
}

TEST_F(Experiment06, TheRisingPieceStaysOnTheWaterAndEndsInTheBrimWaterNotAboveTheRim) {
    enter();
    playToStep(8);
    // The water's surface as a band: the ellipse's face, or the dome once the brim water shows.
    // The piece floats when its bottom is not above the band and its waterline not below it.
    auto floats = [this] {
        // The dome counts only at full opacity; while it fades in, the ellipse is still the
        // surface. With the dome the piece may stand from 449 to 478, since 449 + 10 reaches the
        // rim at 459. Its end height of 470 fits.
        const bool brim = lab->waterTop->opacity() == 255;
        const float centre = lab->waterSurface->position().y + kSurfaceAbovePlace;
        const float top = brim ? kDomeTop : centre + kSurfaceHalfDepth;
        const float bottom = brim ? kRim : centre - kSurfaceHalfDepth;
        const float y = lab->woodPiece->position().y;
        return y <= top && y + kWaterlineAbovePiece >= bottom;
    };
    // Longer than the drift to the side, so the piece is at rest when the half-full glass is
    // checked.
    h.advance(2.0);
    EXPECT_TRUE(floats()) << "half full, at the side";
    ASSERT_GT(pourSecond(), 0);
    for (int frame = 0; frame < 7 * 60; ++frame) {
        h.step();
        // The rise is the part played at step 12, so earlier frames are skipped. If that step
        // never came, this check would be silent, and the end position below would have to show
        // it.
        if (lab->stepCounter == 12) {
            ASSERT_TRUE(floats()) << "frame " << frame << " of the rise, piece at " << lab->woodPiece->position();
        }
    }
    EXPECT_EQ(lab->woodPiece->position(), (Vec2{525, 470}));
    EXPECT_EQ(lab->waterTop->opacity(), 255);
}
