// The smoke-rings experiment played through real touches at design coordinates: the bottle, the
// cut, the balloon, the smoke gun, the tilt and the five rings, with the releases that send an
// item back and the ways out in the middle of an animation.
#include "experiment_test_support.h"

#include "ConclusionPopup.h"
#include "GameApplication.h"
#include "HintAnimation.h"
#include "PlayAreaBG.h"
#include "SettingPanal.h"
#include "Smoke_rings_09.h"

#include "engine/SoundPlayer.h"
#include "engine/Sprite.h"
#include "engine/Store.h"

#include <algorithm>
#include <functional>

using engine::Sprite;
using engine::Vec2;

namespace {
// The four panel slots stand 165 apart, from the top down.
constexpr Vec2 kSlot1{105, 665}, kSlot2{105, 500}, kSlot3{105, 335}, kSlot4{105, 170};
// Where the finger puts each item on its mark; the cutter's blade is 240 to the side of and
// 100 below the finger.
constexpr Vec2 kBottleOnTable{530, 250};
// With the finger at (815, 455) the blade is at (575, 355). For the balloon the cutter is mirrored
// and the blade lies on the other side: (570, 442) gives (810, 342).
constexpr Vec2 kBladeOnBottle{815, 455};
constexpr Vec2 kBalloonHung{770, 320};
constexpr Vec2 kBladeOnBalloon{570, 442};
constexpr Vec2 kGunAtTheMouth{295, 345};
constexpr Vec2 kBalloon{794, 285};

// Each recording stands here once, though the full run gives two of them a second time; the first
// test therefore writes out its 14 expected entries instead of comparing with this list.
const std::vector<std::string> kVoiceOvers = {
    "StartInstructionSound_9.mp3",
    "take an empty plastic bottle.mp3",
    "now take a bottle aside .mp3",
    "cut it with the help of a cutter.mp3",
    "remove the end of the bottle.mp3",
    "take a balloon.mp3",
    "cut the balloon from  the center with the help of a cutter.mp3",
    "leave the upper part of the balloon.mp3",
    "place the other part of the balloon on the end of the bottle.mp3",
    "take a smoke machine.mp3",
    "now with the help of the smoke gun filled smoke in the bottle.mp3",
    "prees the side of the balloon.mp3",
};

// The lab's stepCounter tells where the experiment is, so the fixture keeps no count. A step done
// by dragging takes two numbers: 3 waits for the cutter, 4 is the cutter in the hand, 5 is the cut
// begun. A step done by tapping takes one, as from 5 to 6. playTo is given the waiting numbers.
class Experiment09 : public ExperimentTest<Smoke_rings_09> {
protected:
    void enter() { ExperimentTest::enter(9); }
    double dragToStep(Vec2 from, Vec2 to, int step) {
        // Compares for equality, so the step given must be the one the landing itself sets, two
        // above the waiting step.
        return dragUntil(from, to, [this, step] { return lab->stepCounter == step; });
    }
    void tapAndWait(Vec2 at, double seconds) {
        h.tap(at);
        h.advance(seconds);
    }

    // Plays from the start until the experiment waits at `step` (a waiting step of the table).
    void playTo(int step) {
        const std::vector<std::pair<int, std::function<void()>>> stages = {
            {2,
             [&] {
                 waitUntilIn(1.05);
                 ASSERT_GT(dragToStep(kSlot1, kBottleOnTable, 2), 0);
                 h.advance(0.6);
             }},
            {3,
             [&] {
                 tapAndWait({535, 315}, 0.6);
             }},
            {5,
             [&] {
                 ASSERT_GT(dragToStep(kSlot2, kBladeOnBottle, 5), 0);
                 // The cut runs about 4.0 s with touches off; the next stage's tap would be lost
                 // if it came sooner.
                 h.advance(4.1);
             }},
            {6,
             [&] {
                 tapAndWait({640, 285}, 1.8);
             }},
            {8,
             [&] {
                 ASSERT_GT(dragToStep(kSlot3, kBalloonHung, 8), 0);
                 h.advance(0.6);
             }},
            {10,
             [&] {
                 ASSERT_GT(dragToStep(kSlot2, kBladeOnBalloon, 10), 0);
                 h.advance(4.1);
             }},
            {11,
             [&] {
                 tapAndWait({780, 270}, 1.3);
             }},
            {13,
             [&] {
                 // Here the item is the cut balloon on the bench, so the drag starts there and not
                 // at a panel slot.
                 ASSERT_GT(dragToStep({780, 350}, {575, 310}, 13), 0);
                 h.advance(1.2);
             }},
            {15,
             [&] {
                 ASSERT_GT(dragToStep(kSlot4, kGunAtTheMouth, 15), 0);
                 h.advance(0.6);
             }},
            {16,
             [&] {
                 tapAndWait({270, 330}, 0.6);
             }},
            {17,
             [&] {
                 tapAndWait({250, 330}, 0.6);
             }},
            {18,
             [&] {
                 tapAndWait({270, 300}, 0.6);
             }},
            {20,
             [&] {
                 ASSERT_GT(dragToStep({600, 300}, {784, 233}, 20), 0);
                 // Lets the last step's set-up run with its voice-over; five quick presses made
                 // before it end the experiment without that voice-over.
                 h.advance(0.8);
             }},
        };
        for (const auto& [reached, stage] : stages) {
            // The loop starts with the bottle and does not skip stages already played, so playTo
            // is for a lab still at step 0, once per test. playTo(0) returns before the first
            // stage; playTo(3) runs the first two, as the counter goes 0, 2, 3.
            if (lab->stepCounter >= step) return;
            stage();
            // An ASSERT inside a stage leaves only the lambda, so this check is what stops the run
            // when a stage did not get where it should.
            ASSERT_EQ(lab->stepCounter, reached);
        }
    }
    // The five presses on the balloon, one a second; returns the time of the last.
    double pressFiveTimes() {
        double last = 0;
        // Four waits lie between five presses, at about 0, 1, 2, 3 and 4 s. The time is read just
        // before each tap, so the returned value is the start of the 0.6 s that lead to the
        // conclusion.
        for (int i = 0; i < 5; ++i) {
            if (i > 0) h.advance(1.0);
            last = now();
            h.tap(kBalloon);
        }
        return last;
    }
    [[nodiscard]] int ringsSeen() const {
        // Looks at the whole pool, so a ring shown by mistake beyond the fifth would be counted
        // too.
        return int(std::count_if(lab->ringPool.begin(), lab->ringPool.end(),
                                 [](const Sprite* r) { return r->opacity() > 0; }));
    }
    [[nodiscard]] std::vector<std::string> voiceOvers() const { return played(kVoiceOvers); }
};
} // namespace

TEST_F(Experiment09, FromTheInstructionToTheListWithTheVoiceOversInStepOrder) {
    runningView = 9;
    engine::Director::instance().runWithScene(ConclusionPopup::scene());
    h.advance(10.05);
    ASSERT_EQ(runningSceneClass(), "Smoke_rings_09");
    adopt();
    playTo(20);
    const double lastPress = pressFiveTimes();
    // Just past the 0.6 s after the last press at which the progress is stored and the conclusion
    // is added.
    h.advance(0.7);

    // Two recordings come twice: the smoke machine's and the one about taking the bottle aside are
    // heard again between filling the smoke and pressing the balloon.
    EXPECT_EQ(
        voiceOvers(),
        (std::vector<std::string>{
            "StartInstructionSound_9.mp3", "take an empty plastic bottle.mp3", "now take a bottle aside .mp3",
            "cut it with the help of a cutter.mp3", "remove the end of the bottle.mp3", "take a balloon.mp3",
            "cut the balloon from  the center with the help of a cutter.mp3",
            "leave the upper part of the balloon.mp3",
            "place the other part of the balloon on the end of the bottle.mp3", "take a smoke machine.mp3",
            "now with the help of the smoke gun filled smoke in the bottle.mp3", "take a smoke machine.mp3",
            "now take a bottle aside .mp3", "prees the side of the balloon.mp3"}));
    // These two recordings are not in kVoiceOvers and are counted apart: one sounds at each of the
    // five presses, the other once in the whole run.
    EXPECT_EQ(countOf("effect", "tap bottle back side for smoke ring.mp3"), 5);
    EXPECT_EQ(countOf("effect", "you'll see the smoke rings are generated.mp3"), 1);
    EXPECT_EQ(ringsSeen(), 5) << "one ring a press, the rest of the pool never shows";
    EXPECT_FALSE(lab->isTouchEnabled());

    // The celebration and then the conclusion, 0.6 s after the fifth press.
    const auto stored = timeOf("store", "levelNoSeq 10");
    ASSERT_TRUE(stored.has_value());
    EXPECT_NEAR(*stored - lastPress, 0.6, 0.03);
    ASSERT_NE(con9, nullptr);
    EXPECT_EQ(con9->parent(), lab);
    EXPECT_EQ(con9->zOrder(), 500000000);

    // Measured from the store event: about 0.1 s has passed since then, so some 11.0 s are played,
    // to 0.1 s after the list opens.
    h.advance(*stored + 11.1 - now());
    EXPECT_NEAR(*timeOf("music", "ConclusionSound_9.mp3 once") - *stored, 1.8, 0.03);
    EXPECT_EQ(scenes(), (std::vector<std::string>{"ConclusionPopup", "Smoke_rings_09", "LevelScreen"}));
    EXPECT_NEAR(*timeOf("scene", "LevelScreen") - *stored, 8.0 + 3.0, 0.03);
    EXPECT_NEAR(*timeOf("scene", "Smoke_rings_09"), 10.0, 0.02);
}

TEST_F(Experiment09, CreationBuildsTheBenchAndWaitsForTheBottle) {
    enter();
    EXPECT_EQ(lab->stepCounter, 0);
    EXPECT_EQ(h.events("effect"), std::vector<std::string>{"take an empty plastic bottle.mp3"});
    EXPECT_EQ(h.events("analytics"),
              (std::vector<std::string>{"Quorvex_Smoke_rings_09", "Quorvex_PlayAreaBG"}));
    // The icons are placed from where the slots stand before the panel slides in.
    const std::vector<std::pair<Sprite*, Vec2>> icons = {{lab->bottleIcon, {133.33f, 90.83f}},
                                                         {lab->cutterIcon, {133.33f, 83.33f}},
                                                         {lab->balloonIcon, {133.33f, 95.71f}},
                                                         {lab->smokeGunIcon, {133.33f, 94.44f}}};
    // The slots used are counted from 1 and the icons from 0, hence i + 1 below. Only the bottle,
    // at index 0, is fully opaque; it is the item the first step waits for, and the others stay at
    // 150.
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const auto& [icon, place] = icons[i];
        EXPECT_EQ(icon->parent(), lab->playArea->panelSlots[int(i) + 1]);
        EXPECT_NEAR(icon->position().x, place.x, 0.01);
        EXPECT_NEAR(icon->position().y, place.y, 0.01);
        EXPECT_EQ(icon->opacity(), i == 0 ? 255 : 150);
    }
    EXPECT_EQ(lab->ringPool.size(), 1000u);
    EXPECT_EQ(ringsSeen(), 0);
    // The mark already stands at kBottleOnTable before the first drag has begun, and both markers
    // are still hidden.
    EXPECT_EQ(lab->targetMarker->position(), (Vec2{530, 250}));
    EXPECT_FALSE(lab->targetMarker->isVisible());
    EXPECT_FALSE(lab->bladeMarker->isVisible());
    for (const char* member :
         {"settingPanel", "hintOverlay", "playArea", "particleOverlay", "targetMarker", "bladeMarker",
          "standingBottle", "lyingBottle", "cutBottle", "smokeRing1", "smokeRing1000", "balloonBottle",
          "smokeInBottle", "bottleEnd", "balloon", "cutBalloon", "balloonEnd", "cutter", "smokeGun"})
        EXPECT_NE(h.find(member), nullptr) << member;
}

namespace {
// An item taken from the panel and let go away from its mark.
struct ReleaseCase {
    const char* name;
    // The step at which the lab waits for this item; letting the item go away from its mark must
    // leave the counter at this value.
    int waiting;
    Vec2 slot;
    Sprite* Smoke_rings_09::*item;
    Sprite* Smoke_rings_09::*icon;
    // Where the item comes to rest, which is not the finger's point: the bottle is taken at (105,
    // 665) and ends at (140, 650).
    Vec2 slotPlace;
    // Seconds the way back takes; the test looks 0.05 s before and 0.05 s after it, so a changed
    // duration has to be entered here.
    double back;
    Vec2 onTarget;
    int next;
    // Somewhere the item is let go without having touched its mark on the way.
    Vec2 away{560, 650};
};
class PanelRelease09 : public Experiment09, public ::testing::WithParamInterface<ReleaseCase> {};
} // namespace

TEST_P(PanelRelease09, LetGoAwayFromItsMarkItGoesBackAndCanBeTakenAgainAtOnce) {
    const ReleaseCase& c = GetParam();
    enter();
    // playTo(0) returns at once for the bottle, so without this wait the bottle would be touched
    // before its slot has arrived.
    waitUntilIn(1.05); // the first slot is in
    playTo(c.waiting);
    ASSERT_EQ(lab->stepCounter, c.waiting);
    Sprite* item = lab->*c.item;
    Sprite* icon = lab->*c.icon;

    h.drag(c.slot, c.away, 0.3);
    EXPECT_EQ(lab->stepCounter, c.waiting);
    // For the bottle the two looks fall 0.15 s and 0.25 s after the release; for the smoke gun,
    // whose way back takes 0.4 s, at 0.35 s and 0.45 s.
    h.advance(c.back - 0.05);
    EXPECT_EQ(icon->opacity(), 0) << "the icon comes back only when the item has";
    h.advance(0.1);
    EXPECT_EQ(item->position(), c.slotPlace);
    EXPECT_EQ(item->opacity(), 0);
    EXPECT_EQ(icon->opacity(), 255);
    EXPECT_EQ(lab->hintOverlay->ringSprite->opacity(), 0);

    EXPECT_GT(dragToStep(c.slot, c.onTarget, c.next), 0) << "taken again at once, it lands";
}

// The cutter appears twice, since it cuts the bottle from step 3 and, mirrored, the balloon from
// step 8. The smoke gun has its own release point in place of the default (560, 650).
INSTANTIATE_TEST_SUITE_P(Items, PanelRelease09,
                         ::testing::Values(ReleaseCase{"bottle",
                                                       0,
                                                       kSlot1,
                                                       &Smoke_rings_09::standingBottle,
                                                       &Smoke_rings_09::bottleIcon,
                                                       {140, 650},
                                                       0.2,
                                                       kBottleOnTable,
                                                       2},
                                           ReleaseCase{"cutter",
                                                       3,
                                                       kSlot2,
                                                       &Smoke_rings_09::cutter,
                                                       &Smoke_rings_09::cutterIcon,
                                                       {140, 480},
                                                       0.2,
                                                       kBladeOnBottle,
                                                       5},
                                           ReleaseCase{"balloon",
                                                       6,
                                                       kSlot3,
                                                       &Smoke_rings_09::balloon,
                                                       &Smoke_rings_09::balloonIcon,
                                                       {140, 302},
                                                       0.2,
                                                       kBalloonHung,
                                                       8},
                                           ReleaseCase{"mirroredCutter",
                                                       8,
                                                       kSlot2,
                                                       &Smoke_rings_09::cutter,
                                                       &Smoke_rings_09::cutterIcon,
                                                       {140, 480},
                                                       0.2,
                                                       kBladeOnBalloon,
                                                       10},
                                           ReleaseCase{"smokeGun",
                                                       13,
                                                       kSlot4,
                                                       &Smoke_rings_09::smokeGun,
                                                       &Smoke_rings_09::smokeGunIcon,
                                                       {140, 145},
                                                       0.4,
                                                       kGunAtTheMouth,
                                                       15,
                                                       {300, 100}}),
                         [](const ::testing::TestParamInfo<ReleaseCase>& info) {
                             // GoogleTest needs unique names here, so the second cutter case
                             // cannot be called just "cutter".
                             return std::string(info.param.name);
                         });

namespace {
struct CutCase {
    const char* name;
    int waiting;
    // A finger where the cutter's picture covers the mark but its blade does not.
    Vec2 pictureOnly;
    Vec2 bladeOnMark;
    const char* loop;
    Sprite* Smoke_rings_09::*cutPiece;
    // The voice-over of the step after the cut; it marks the end of the cut, 4.0 s after the blade
    // touched the mark.
    const char* nextVoice;
};
class Cutting09 : public Experiment09, public ::testing::WithParamInterface<CutCase> {};
} // namespace

TEST_P(Cutting09, TheBladeNotThePictureCutsAndThePiecesShowWhenTheCutIsOver) {
    const CutCase& c = GetParam();
    enter();
    playTo(c.waiting);
    h.down(kSlot2);
    h.move(c.pictureOnly);
    // Makes sure the case tests something: the picture has to overlap the mark, or the unchanged
    // step below would prove nothing.
    ASSERT_TRUE(lab->cutter->boundingBox().intersects(lab->targetMarker->boundingBox()));
    EXPECT_EQ(lab->stepCounter, c.waiting + 1) << "the picture alone does not cut";
    h.move(c.bladeOnMark);
    ASSERT_EQ(lab->stepCounter, c.waiting + 2);
    const double cut = now();
    h.up(c.bladeOnMark);
    EXPECT_FALSE(lab->isTouchEnabled());
    EXPECT_TRUE(timeOf("effect-loop", c.loop).has_value());

    // The three waits look at 3.75 s, 3.9 s and 4.05 s after the cut began: before the piece
    // appears, once it has, and after the next step's voice-over at 4.0 s.
    h.advance(3.75);
    EXPECT_EQ((lab->*c.cutPiece)->opacity(), 0);
    h.advance(0.15);
    EXPECT_EQ((lab->*c.cutPiece)->opacity(), 255);
    EXPECT_EQ(lab->cutter->opacity(), 0);
    h.advance(0.15);
    // The next step's set-up stops the cutting sound before its voice-over.
    const auto voice = timeOf("effect", c.nextVoice);
    ASSERT_TRUE(voice.has_value());
    EXPECT_NEAR(*voice - cut, 4.0, 0.03);
    EXPECT_TRUE(lab->isTouchEnabled());
}

INSTANTIATE_TEST_SUITE_P(Cuts, Cutting09,
                         ::testing::Values(CutCase{"bottle",
                                                   3,
                                                   {600, 400},
                                                   kBladeOnBottle,
                                                   "bottle cut.mp3",
                                                   &Smoke_rings_09::cutBottle,
                                                   "remove the end of the bottle.mp3"},
                                           CutCase{"balloon",
                                                   8,
                                                   {700, 400},
                                                   kBladeOnBalloon,
                                                   "balloon cut.mp3",
                                                   &Smoke_rings_09::cutBalloon,
                                                   "leave the upper part of the balloon.mp3"}),
                         [](const ::testing::TestParamInfo<CutCase>& info) {
                             return std::string(info.param.name);
                         });

namespace {
// An object on the bench taken up and let go away from its mark.
struct BenchCase {
    const char* name;
    int waiting;
    // A touch inside the object, not its resting position: the cut balloon rests at (795, 395) and
    // is taken at (780, 350).
    Vec2 onObject;
    Sprite* Smoke_rings_09::*object;
    Vec2 rest;
    Vec2 onTarget;
    int next;
};
class BenchRelease09 : public Experiment09, public ::testing::WithParamInterface<BenchCase> {};
} // namespace

TEST_P(BenchRelease09, LetGoItBouncesBackPulsingAndCanBeTakenAgain) {
    const BenchCase& c = GetParam();
    enter();
    playTo(c.waiting);
    Sprite* object = lab->*c.object;
    h.down(c.onObject);
    ASSERT_EQ(lab->stepCounter, c.waiting + 1);
    h.move({500, 600});
    // The object's position becomes the finger's own; the offset at which it was taken is not
    // kept.
    EXPECT_EQ(object->position(), (Vec2{500, 600}));
    h.trace().clear();
    h.up({500, 600});
    // The counter falls back from the holding step at once, before the object has returned.
    EXPECT_EQ(lab->stepCounter, c.waiting);
    EXPECT_TRUE(h.played("put tap.mp3"));
    h.advance(0.45);
    EXPECT_EQ(object->position(), c.rest);
    // Exactly one action: the way back has ended, and the pulse runs once, not on top of an older
    // one.
    EXPECT_EQ(object->numberOfRunningActions(), 1) << "its pulse";
    EXPECT_GT(dragToStep(c.onObject, c.onTarget, c.next), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, BenchRelease09,
    ::testing::Values(
        BenchCase{"cutBalloon", 11, {780, 350}, &Smoke_rings_09::cutBalloon, {795, 395}, {575, 310}, 13},
        BenchCase{
            "balloonBottle", 18, {600, 300}, &Smoke_rings_09::balloonBottle, {545, 255}, {784, 233}, 20}),
    [](const ::testing::TestParamInfo<BenchCase>& info) { return std::string(info.param.name); });

TEST_F(Experiment09, TheTiltLeavesTouchesOnAndFiveQuickPressesEndItWithNoSixthRing) {
    enter();
    playTo(18);
    // The 0.8 s wait that playTo(20) would add is left out, so the last step's set-up is still to
    // come when the presses begin.
    ASSERT_GT(dragToStep({600, 300}, {784, 233}, 20), 0);
    EXPECT_TRUE(lab->isTouchEnabled());
    // The mark is still where the bottle was dropped: a press there launches the first ring.
    h.tap({784, 233});
    // The counter stands at 1 before the first press, so 2 means one ring launched.
    EXPECT_EQ(lab->ringCounter, 2);
    for (int i = 0; i < 5; ++i)
        h.tap({790, 260});
    h.advance(1.0);
    EXPECT_EQ(countOf("effect", "tap bottle back side for smoke ring.mp3"), 5);
    EXPECT_EQ(ringsSeen(), 5);
    EXPECT_FALSE(lab->isTouchEnabled()) << "the pending set-up of the last step does not turn touches on";
    // The presses overtook the set-up, so the step's voice-over is not given.
    EXPECT_FALSE(h.played("prees the side of the balloon.mp3"));
    ASSERT_NE(con9, nullptr);
}

TEST_F(Experiment09, TheBackKeyDuringTheCutLeavesAtOnceStoppingItsSoundWithoutProgress) {
    enter();
    playTo(3);
    ASSERT_GT(dragToStep(kSlot2, kBladeOnBottle, 5), 0);
    h.advance(1.0);
    h.trace().clear();
    h.back();
    // The experiment stops its effects, then the list stops them again as it opens.
    EXPECT_EQ(h.events("effects-stop").size(), 2u);
    h.step();
    EXPECT_EQ(runningSceneClass(), "LevelScreen");
    // Other values may be stored on leaving, but none whose name begins with levelNoSeq; rfind
    // with position 0 tests just the beginning.
    for (const std::string& w : h.events("store"))
        EXPECT_EQ(w.rfind("levelNoSeq", 0), std::string::npos);
}

TEST_F(Experiment09, TheCutWaitsWhileTheAppIsInTheBackground) {
    GameApplication app;
    engine::Director::instance().setApplication(&app);
    enter();
    playTo(3);
    ASSERT_GT(dragToStep(kSlot2, kBladeOnBottle, 5), 0);
    h.advance(1.0);
    h.background();
    h.advance(10.0);
    EXPECT_EQ(lab->cutBottle->opacity(), 0);
    h.foreground();
    // 1.0 s before the background and 2.7 s after it make 3.7 s of cutting, still short of the
    // piece's appearance; 0.3 s more make 4.0 s, enough for it.
    h.advance(2.7);
    EXPECT_EQ(lab->cutBottle->opacity(), 0);
    h.advance(0.3);
    EXPECT_EQ(lab->cutBottle->opacity(), 255);
    EXPECT_EQ(lab->stepCounter, 5);
    // Clears the Director's pointer before the local app is destroyed.
    engine::Director::instance().setApplication(nullptr);
}

TEST_F(Experiment09, WithTheSoundOffTheVoiceOversPlayAndTheMenuButtonLeavesForTheList) {
    // Has to be set before enter(), as the music volume is checked right after it.
    Music = 0; // switched off on the title screen
    enter();
    EXPECT_FLOAT_EQ(engine::Director::instance().sound().musicVolume(), 0);
    playTo(3);
    EXPECT_TRUE(h.played("cut it with the help of a cutter.mp3")) << "voice-overs are effects";
    // Only the menu button shows in the experiment (at x 875 of a panel shrunk to 0.9).
    h.trace().clear();
    h.tap({838.7f, 700});
    EXPECT_EQ(lab->stepCounter, 3) << "a touch on the settings is not a step";
    EXPECT_FALSE(h.events("effects-stop").empty());
    // The scene change takes effect with the next frame, so one step is played before asking for
    // the running scene.
    h.step();
    EXPECT_EQ(runningSceneClass(), "LevelScreen");
    for (const std::string& w : h.events("store"))
        EXPECT_EQ(w.rfind("levelNoSeq", 0), std::string::npos);
}

namespace {
struct ProgressCase {
    int before;
    int after;
};
class Progress09 : public Experiment09, public ::testing::WithParamInterface<ProgressCase> {};
} // namespace

TEST_P(Progress09, FinishingOpensExperimentTenButNeverLowersProgress) {
    engine::Director::instance().store().setInt("levelNoSeq", GetParam().before);
    enter();
    playTo(20);
    pressFiveTimes();
    h.advance(0.7);
    EXPECT_EQ(engine::Director::instance().store().getInt("levelNoSeq"), GetParam().after);
}

// The result is the larger of the old number and 10: 1 and 9 become 10, while 12 stays 12.
INSTANTIATE_TEST_SUITE_P(Stored, Progress09,
                         ::testing::Values(ProgressCase{1, 10}, ProgressCase{9, 10}, ProgressCase{12, 12}));
