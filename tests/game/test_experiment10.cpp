// The paper bridge played through real touches at design coordinates: two glasses, the flat note
// that drops the small glass, the fold in the close-up and the folded note that holds it; with
// the releases that send a picture back, the dead time after each lift, and the ways out.
#include "experiment_test_support.h"

#include "ConclusionPopup.h"
#include "GameApplication.h"
#include "Phase10_Bridge.h"
#include "PlayAreaBG.h"

#include "engine/Sprite.h"
#include "engine/Store.h"

#include <functional>

using engine::Sprite;
using engine::Vec2;

namespace {
constexpr Vec2 kSlot1{105, 665}, kSlot2{105, 500}, kSlot3{105, 335}, kSlot4{105, 170};
constexpr Vec2 kGlass1{424, 337}, kGlass2{702, 337}, kNote{564, 423}, kOnNote{565, 465};
// Positions once the flat note has sagged: playTo drags the small glass from kFallen to kAside,
// taps the note at kSaggedNote, then taps kFoldNote twice.
constexpr Vec2 kFallen{565, 290}, kAside{220, 340}, kSaggedNote{564, 330}, kFoldNote{512, 384};

const std::vector<std::string> kVoiceOvers = {
    "StartInstructionSound_10.mp3",
    "take a glass.mp3",
    "take another glass.mp3",
    "take a currency note.mp3",
    "take a small glass.mp3",
    "you'll see that the glass falls down.mp3",
    "now take a small glass.mp3",
    "now take that currency note.mp3",
    "you need to fold the currency note.mp3",
    "now place the currency note again on the glasses.mp3",
    "place the small glass on the currency note.mp3",
    "you'll observe that the glass does not fall.mp3",
};

class Experiment10 : public ExperimentTest<Phase10_Bridge> {
protected:
    void enter() { ExperimentTest::enter(10); }
    // Each stage waits out the dead time after its lift (and the voice-over it starts).
    int stagesPlayed = 0;
    // Plays on from stagesPlayed up to the given stage, so a later call adds only what is left:
    // playTo(3) followed by playTo(6) runs stages 4 to 6. A number above the nine stages stops at
    // the last one.
    void playTo(int stages) {
        using P = Phase10_Bridge;
        // Drags until the lab's flag has the wanted value, then waits 1 s for touches to come
        // back. The ASSERT inside returns from this lambda alone, so after a drag that fails the
        // wait is skipped but the loop goes on to the next stage.
        const auto placedBy = [this](Vec2 from, Vec2 to, const int P::*flag, int value) {
            ASSERT_GT(dragUntil(from, to, [this, flag, value] { return lab->*flag == value; }), 0);
            h.advance(1.0);
        };
        const std::vector<std::function<void()>> all = {
            [&] {
                // The first voice-over is due 7.0 s after entering; 7.2 s lets it start before the
                // glass is taken.
                waitUntilIn(7.2);
                placedBy(kSlot1, kGlass1, &P::glass1Placed, 1);
            },
            [&] { placedBy(kSlot2, kGlass2, &P::glass2Placed, 1); },
            [&] { placedBy(kSlot3, kNote, &P::noteState, 1); },
            [&] {
                placedBy(kSlot4, kOnNote, &P::smallGlassState, 1);
                // The small glass falls 1.5 s after it lands. With the 1.0 s in placedBy this
                // makes 3.5 s, so the glass lies at kFallen when the next stage reaches for it.
                h.advance(2.5);
            },
            [&] { placedBy(kFallen, kAside, &P::smallGlassState, 3); },
            [&] {
                h.tap(kSaggedNote);
                h.advance(1.2);
            },
            [&] {
                h.tap(kFoldNote);
                h.advance(1.8);
            },
            [&] {
                h.tap(kFoldNote);
                h.advance(1.0);
            },
            [&] { ASSERT_GT(dragUntil(kAside, kOnNote, [this] { return lab->smallGlassState == 4; }), 0); },
        };
        for (; stagesPlayed < stages && stagesPlayed < int(all.size()); ++stagesPlayed)
            all[std::size_t(stagesPlayed)]();
    }
};
} // namespace

TEST_F(Experiment10, FromTheInstructionToTheListWithTheVoiceOversInStepOrder) {
    // runningView is set first; the popup then opens Phase10_Bridge by itself 9.0 s later, and
    // 9.05 s lands just past the change.
    runningView = 10;
    engine::Director::instance().runWithScene(ConclusionPopup::scene());
    h.advance(9.05);
    ASSERT_EQ(runningSceneClass(), "Phase10_Bridge");
    // The popup led to this lab, not enter(), so the fixture has to take it over before playTo can
    // read lab.
    adopt();
    playTo(9);
    // The last stage has no wait after its drag, so this is the moment the glass stands, and the
    // times below count from it.
    const double stood = now();
    h.advance(2.6);

    EXPECT_EQ(played(kVoiceOvers), kVoiceOvers);
    EXPECT_EQ(lab->smallGlassOnNote->opacity(), 255);
    EXPECT_EQ(lab->smallGlassOnNote->position(), kOnNote) << "the glass stays up on the folded note";
    const auto stored = timeOf("store", "levelNoSeq 11");
    ASSERT_TRUE(stored.has_value());
    EXPECT_NEAR(*stored - stood, 2.0 + 0.5, 0.03);
    ASSERT_NE(con10, nullptr);
    EXPECT_EQ(con10->parent(), lab);
    EXPECT_EQ(con10->zOrder(), 500000000);
    // Runs to a fixed point on the trace clock, 0.1 s after the list is due at stored + 11.0,
    // however much time has already passed.
    h.advance(*stored + 11.1 - now());
    EXPECT_NEAR(*timeOf("music", "ConclusionSound_10.mp3 once") - *stored, 1.8, 0.03);
    EXPECT_EQ(scenes(), (std::vector<std::string>{"ConclusionPopup", "Phase10_Bridge", "LevelScreen"}));
    EXPECT_NEAR(*timeOf("scene", "LevelScreen") - *stored, 8.0 + 3.0, 0.03);
}

TEST_F(Experiment10, TheFirstGlassPulsesAtOnceButItsVoiceOverWaitsSevenSeconds) {
    enter();
    EXPECT_EQ(h.events("analytics"),
              (std::vector<std::string>{"Quorvex_Phase10_Bridge", "Quorvex_PlayAreaBG"}));
    EXPECT_EQ(lab->glass1Icon->opacity(), 255);
    EXPECT_GT(lab->glass1Icon->numberOfRunningActions(), 0);
    for (Sprite* icon : {lab->glass2Icon, lab->noteIcon, lab->smallGlassIcon})
        EXPECT_EQ(icon->opacity(), 150);
    for (Sprite* s : {lab->glass1, lab->note, lab->smallGlassOnNote, lab->glassInAir})
        EXPECT_EQ(s->opacity(), 0);
    h.advance(6.9);
    EXPECT_FALSE(h.played("take a glass.mp3"));
    h.advance(0.15);
    EXPECT_NEAR(*timeOf("effect", "take a glass.mp3") - entered, 7.0, 0.02);
}

TEST_F(Experiment10, OnlyTheFingerInsideTheTargetDropsNotThePictureItCarries) {
    enter();
    waitUntilIn(1.1);
    h.down(kSlot1);
    // The glass hangs above the finger (anchor at its foot): over the target, the finger below.
    h.move({424, 200});
    // Makes sure the pictures overlap although the finger, at y 200, is 137 below the target;
    // without the overlap the check that nothing is placed would prove nothing.
    ASSERT_TRUE(lab->glassInAir->boundingBox().intersects(lab->glass1->boundingBox()));
    EXPECT_EQ(lab->glass1Placed, 0);
    h.move(kGlass1);
    EXPECT_EQ(lab->glass1Placed, 1);
    EXPECT_EQ(lab->dragMode, 0);
    EXPECT_EQ(lab->glassInAir->position(), (Vec2{10000, 10000}));
    EXPECT_EQ(lab->glass1->opacity(), 255);
    EXPECT_GT(lab->glass1->numberOfRunningActions(), 0) << "it hops into place";
    h.up(kGlass1);
}

namespace {
// One picture let go away from its target. The member pointers let one test body read a different
// pair of sprites for each case: source is what shows at rest, inAir what follows the finger.
struct ReleaseCase {
    const char* name;
    int stagesBefore;
    Vec2 from;
    Sprite* Phase10_Bridge::*source;
    Sprite* Phase10_Bridge::*inAir;
    Vec2 home;
    Vec2 onTarget;
};
class Release10 : public Experiment10, public ::testing::WithParamInterface<ReleaseCase> {};
} // namespace

TEST_P(Release10, LetGoItGoesBackItsSourceShowsAgainAndItCanBeTakenAfterTheDeadTime) {
    const ReleaseCase& c = GetParam();
    enter();
    waitUntilIn(1.1 + 0.5 * 4); // the four slots are in
    playTo(c.stagesBefore);
    Sprite* source = lab->*c.source;
    Sprite* inAir = lab->*c.inAir;
    h.down(c.from);
    ASSERT_NE(lab->dragMode, 0);
    EXPECT_EQ(source->opacity(), 0);
    h.move({850, 650});
    h.up({850, 650});
    EXPECT_EQ(lab->dragMode, 0);
    EXPECT_TRUE(h.played("put tap.mp3"));
    // The way back ends between 0.45 s and 0.55 s after the release: the source is still hidden at
    // the first check and shown at the second.
    h.advance(0.45);
    EXPECT_EQ(source->opacity(), 0);
    h.down(c.from); // within the dead time after the lift: ignored
    EXPECT_EQ(lab->dragMode, 0);
    h.up(c.from);
    h.advance(0.1);
    EXPECT_EQ(inAir->position(), c.home);
    EXPECT_EQ(inAir->opacity(), 0);
    EXPECT_EQ(source->opacity(), 255);
    h.advance(0.6);
    // The sum rises whichever picture is placed: glass1Placed goes from 0 to 1 for the first
    // glass, smallGlassState from 2 to 3 for the fallen one. One condition thus serves the three
    // cases.
    const int before = lab->smallGlassState + lab->noteState + lab->glass1Placed;
    EXPECT_GT(dragUntil(c.from, c.onTarget,
                        [&] { return lab->smallGlassState + lab->noteState + lab->glass1Placed > before; }),
              0);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, Release10,
    ::testing::Values(ReleaseCase{"firstGlass", 0, kSlot1, &Phase10_Bridge::glass1Icon,
                                  &Phase10_Bridge::glassInAir, kSlot1, kGlass1},
                      ReleaseCase{"note", 2, kSlot3, &Phase10_Bridge::noteIcon, &Phase10_Bridge::noteInAir,
                                  kSlot3, kNote},
                      ReleaseCase{"fallenGlass", 4, kFallen, &Phase10_Bridge::smallGlassOnNote,
                                  &Phase10_Bridge::smallGlassInAir, kFallen, kAside}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

TEST_F(Experiment10, TheFallLocksTouchesForAMomentAndTheFlatNoteSags) {
    enter();
    playTo(3);
    // Dragged here and not through playTo(4), whose waits add up to 3.5 s and would run past the
    // fall at 1.5 s.
    ASSERT_GT(dragUntil(kSlot4, kOnNote, [this] { return lab->smallGlassState == 1; }), 0);
    const double stood = now();
    EXPECT_EQ(lab->panelActive, 0);
    h.advance(stood + 1.5 + 0.05 - now());
    EXPECT_EQ(lab->smallGlassState, 2);
    EXPECT_EQ(lab->touchAllowed, 0);
    h.down(kFallen);
    EXPECT_EQ(lab->dragMode, 0) << "the fall's dead time";
    h.up(kFallen);
    h.advance(0.6);
    EXPECT_EQ(lab->smallGlassOnNote->position(), kFallen);
    EXPECT_EQ(lab->note->position(), (Vec2{564, 298}));
    EXPECT_EQ(lab->note->pictureName(), "P10_T_note-4.png");
    h.down(kFallen);
    EXPECT_EQ(lab->dragMode, 5);
    h.up(kFallen);
}

TEST_F(Experiment10, TheLastVoiceOverIsCutThreeSecondsAfterTheGlassStands) {
    enter();
    playTo(9);
    const double stood = now();
    h.advance(3.1);
    EXPECT_NEAR(*timeOf("effect", "you'll observe that the glass does not fall.mp3") - stood, 0.1, 0.03);
    // Stays at -1 when nothing was stopped, which fails the check; the loop keeps the last stop
    // because earlier ones may be in the trace.
    double lastStop = -1;
    for (const engine::TraceEvent& e : h.trace().events())
        if (e.event == "effects-stop") lastStop = e.time;
    EXPECT_NEAR(lastStop - stood, 3.0, 0.03);
}

TEST_F(Experiment10, TheBackKeyWhileTheGlassFallsLeavesAtOnceWithoutProgress) {
    enter();
    playTo(3);
    ASSERT_GT(dragUntil(kSlot4, kOnNote, [this] { return lab->smallGlassState == 1; }), 0);
    h.advance(1.6);
    // Drops the events so far, so the stops and stores checked below can only come from leaving.
    h.trace().clear();
    h.back();
    EXPECT_FALSE(h.events("effects-stop").empty());
    h.step();
    EXPECT_EQ(runningSceneClass(), "LevelScreen");
    for (const std::string& w : h.events("store"))
        EXPECT_EQ(w.rfind("levelNoSeq", 0), std::string::npos);
}

TEST_F(Experiment10, TheNoteFoldsOnlyWhileTheAppIsInTheForeground) {
    GameApplication app;
    engine::Director::instance().setApplication(&app);
    enter();
    playTo(6);
    h.tap(kFoldNote);
    ASSERT_EQ(lab->noteFolded, 1);
    h.advance(0.15);
    // The fold has run 0.15 s and shows picture 3. The 10 s away must not move it; 0.3 s after the
    // return it is at picture 5.
    h.background();
    h.advance(10.0);
    EXPECT_EQ(lab->foldNote->pictureName(), "P10_anim_note-3.png");
    h.foreground();
    h.advance(0.3);
    EXPECT_EQ(lab->foldNote->pictureName(), "P10_anim_note-5.png");
    engine::Director::instance().setApplication(nullptr);
}

namespace {
struct ProgressCase {
    int before;
    int after;
};
class Progress10 : public Experiment10, public ::testing::WithParamInterface<ProgressCase> {};
} // namespace

TEST_P(Progress10, FinishingOpensExperimentElevenButNeverLowersProgress) {
    engine::Director::instance().store().setInt("levelNoSeq", GetParam().before);
    enter();
    playTo(9);
    h.advance(2.6);
    EXPECT_EQ(engine::Director::instance().store().getInt("levelNoSeq"), GetParam().after);
}

// The result is the larger of the old value and 11: 1 and 10 rise to 11, 12 stays.
INSTANTIATE_TEST_SUITE_P(Stored, Progress10,
                         ::testing::Values(ProgressCase{1, 11}, ProgressCase{10, 11}, ProgressCase{12, 12}));
