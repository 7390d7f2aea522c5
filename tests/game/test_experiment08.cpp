// The solar cooker played through real touches at design coordinates: the box opened, glued,
// lined and closed, the flap cut, glued, covered and propped, then the pizza cooked in the sun;
// with the releases that send an item home, the locks after a lift and during the cut, and the
// ways out in the middle of an animation.
#include "experiment_test_support.h"

#include "ConclusionPopup.h"
#include "GameApplication.h"
#include "HintAnimation.h"
#include "Phase8_SolarCoocker.h"
#include "PlayAreaBG.h"

#include "engine/Sprite.h"
#include "engine/Store.h"

#include <functional>

using engine::Sprite;
using engine::Vec2;

namespace {
// Where each item is taken (its invisible home copy) and where the finger lays it on its mark.
constexpr Vec2 kGlueHome{125, 672}, kFoilHome{127, 529}, kPaperHome{126, 346}, kCutterHome{126, 181};
constexpr Vec2 kOnGlueTarget1{460, 690}, kOnTheBottom{566, 250}, kOnTheLid{564, 480};
constexpr Vec2 kOnCutterTarget{391, 330}, kOnGlueTarget2{414, 428}, kOnTheStraw{731, 400};

// Each recording stands here once, in step order. Two of them are heard again later in the
// experiment, so the full run inserts these repeats into a copy, counting from the end; adding a
// name among the last entries shifts those places.
const std::vector<std::string> kVoiceOvers = {
    "StartInstructionSound_8.mp3",
    "take a pizza box.mp3",
    "open the lid.mp3",
    "place glue on both the sides.mp3",
    "stick an aluminium foil at the bottom of the pizza box.mp3",
    "take another aluminium foil piece and stick it to the lid.mp3",
    "take a black construction paper and stick at the bottom of the pizza box.mp3",
    "close the pizza box.mp3",
    "with the help of a paper cutter cut the lid.mp3",
    "open the part of the lid which is cut.mp3",
    "take some glue and apply on all the sides of the pizza box.mp3",
    "place a plastic sheet on the box.mp3",
    "take a stick and place it between the lid and the pizza box.mp3",
    "you can take a pizza place it in the oven and put it in the open place.mp3",
    "let's sun raise fall on the pizza box .mp3",
    "you can see your pizza is ready now.mp3",
};

// The fixture drives one lab through the steps. stepsPlayed is the test's own count and is not
// read back from the lab, so a test that performs a step by hand must set it before calling playTo
// again.
class Experiment08 : public ExperimentTest<Phase8_SolarCoocker> {
protected:
    void enter() { ExperimentTest::enter(8); }
    // Drags from `from` towards `to` until `flag` becomes 1; returns when (or -1).
    double dragUntilSet(Vec2 from, Vec2 to, const int Phase8_SolarCoocker::*flag, double seconds = 0.5) {
        return dragUntil(
            from, to, [this, flag] { return lab->*flag == 1; }, seconds);
    }
    void stroke(Vec2 from, Vec2 to) { h.drag(from, to, 0.3); }

    // The steps in order, each waiting for its voice-over to have been given; plays on from
    // the steps already played until `steps` are done.
    int stepsPlayed = 0;
    // An ASSERT in a stage returns only from that lambda, so after a failure the loop still counts
    // the stage and goes on; later failures may just follow from the first. Each stage but the
    // last waits out its own animation, so the next one can start at once.
    void playTo(int steps) {
        using P = Phase8_SolarCoocker;
        const std::vector<std::function<void()>> stages = {
            [&] {
                // The lid's marker does not take taps in the first seconds; its voice-over comes
                // at 2.5 s, and 2.6 s is just after it.
                waitUntilIn(2.6);
                h.tap({567, 277});
                h.advance(1.0);
            },
            [&] {
                ASSERT_GT(dragUntilSet(kGlueHome, kOnGlueTarget1, &P::glue1Done), 0);
                // The foil is refused while the bottle still moves over the box, so the wait has
                // to outlast the gluing.
                h.advance(5.3);
            },
            [&] {
                ASSERT_GT(dragUntilSet(kFoilHome, kOnTheBottom, &P::foil1Done), 0);
                // 0.6 s covers both the 0.2 s touch lock after the lift and the 0.5 s until the
                // next voice-over; taking the next item sooner would drop that voice-over.
                h.advance(0.6);
            },
            [&] {
                ASSERT_GT(dragUntilSet(kFoilHome, kOnTheLid, &P::foil2Done), 0);
                h.advance(0.6);
            },
            [&] {
                ASSERT_GT(dragUntilSet(kPaperHome, kOnTheBottom, &P::blackPaperDone), 0);
                h.advance(0.6);
            },
            [&] {
                stroke({568, 600}, {568, 680});
                h.advance(0.6);
            },
            [&] {
                ASSERT_GT(dragUntilSet(kCutterHome, kOnCutterTarget, &P::lidCut), 0);
                h.advance(2.8);
            },
            [&] {
                stroke({567, 200}, {567, 300});
                h.advance(1.8);
            },
            [&] {
                ASSERT_GT(dragUntilSet(kGlueHome, kOnGlueTarget2, &P::glue2Done), 0);
                h.advance(4.7);
            },
            [&] {
                // Opening the flap has turned the foil's slot into the plastic sheet's, so the
                // sheet is taken from kFoilHome and laid on the same mark as the first foil. The
                // straw likewise comes from the black paper's slot.
                ASSERT_GT(dragUntilSet(kFoilHome, kOnTheBottom, &P::plasticDone), 0);
                h.advance(0.6);
            },
            [&] {
                ASSERT_GT(dragUntilSet(kPaperHome, kOnTheStraw, &P::strawDone, 0.6), 0);
                h.advance(2.2);
            },
            [&] {
                h.tap({562, 449});
                h.advance(0.8);
            },
            [&] {
                h.tap({512, 565});
                // By 6.0 s after closing, the fourth pizza picture is up and the lid's voice-over
                // is due; a tap on the lid after only 3 s is refused.
                h.advance(6.0);
            },
            [&] {
                // No wait follows, so the caller can take now() as the moment the box was opened.
                h.tap({512, 274});
            },
        };
        // Stages are numbered from 0: playTo(6) on a fresh lab runs stages 0 to 5 and leaves
        // stepsPlayed at 6. Asking for steps already played does nothing, and a number above 14
        // stops at the last stage.
        for (; stepsPlayed < steps && stepsPlayed < int(stages.size()); ++stepsPlayed)
            stages[std::size_t(stepsPlayed)]();
    }
    [[nodiscard]] std::vector<std::string> voiceOvers() const { return played(kVoiceOvers); }
};
} // namespace

TEST_F(Experiment08, FromTheInstructionToTheListWithTheVoiceOversInStepOrder) {
    runningView = 8;
    engine::Director::instance().runWithScene(ConclusionPopup::scene());
    h.advance(10.05);
    ASSERT_EQ(runningSceneClass(), "Phase8_SolarCoocker");
    // The popup opened the lab here, not enter(), so the fixture has to pick it up before playTo
    // can use it.
    adopt();
    playTo(14);
    const double opened = now();
    h.advance(3.6);

    std::vector<std::string> inOrder = kVoiceOvers;
    // With 16 names, end() - 2 puts the first repeat before "let's sun raise..."; the list then
    // has 17, and end() - 1 puts the second repeat before the last name. The order of the two
    // inserts matters, since each counts from the current end.
    inOrder.insert(inOrder.end() - 2, "close the pizza box.mp3"); // once more outdoors
    inOrder.insert(inOrder.end() - 1, "open the lid.mp3");        // and once more in the sun
    EXPECT_EQ(voiceOvers(), inOrder);
    EXPECT_EQ(lab->sunBoxOpened, 1);
    EXPECT_EQ(lab->pizzaInBox->pictureName(), "Phase8_AREA_pazza full 2.png") << "the cooked pizza";

    const auto stored = timeOf("store", "levelNoSeq 9");
    ASSERT_TRUE(stored.has_value());
    EXPECT_NEAR(*stored - opened, 3.5, 0.03);
    ASSERT_NE(con8, nullptr);
    EXPECT_EQ(con8->parent(), lab);
    EXPECT_EQ(con8->zOrder(), 1410065408);
    // An absolute target, 11.1 s after the store event, whatever time has passed since; the list
    // opens at 8 + 3 = 11 s.
    h.advance(*stored + 11.1 - now());
    EXPECT_NEAR(*timeOf("music", "ConclusionSound_8.mp3 once") - *stored, 1.8, 0.03);
    EXPECT_EQ(scenes(), (std::vector<std::string>{"ConclusionPopup", "Phase8_SolarCoocker", "LevelScreen"}));
    EXPECT_NEAR(*timeOf("scene", "LevelScreen") - *stored, 8.0 + 3.0, 0.03);
}

TEST_F(Experiment08, TheBoxArrivesAndItsLidOpensOnlyAfterTheFirstSecondsAndAHint) {
    enter();
    EXPECT_EQ(h.events("analytics"),
              (std::vector<std::string>{"Quorvex_Phase8_SolarCoocker", "Quorvex_PlayAreaBG"}));
    for (Sprite* icon :
         {lab->gluePanelIcon, lab->foilPanelIcon, lab->blackPaperPanelIcon, lab->cutterPanelIcon}) {
        EXPECT_EQ(icon->opacity(), 150);
        EXPECT_NEAR(icon->position().x, 0.6 * 222, 0.01);
    }
    EXPECT_NEAR(lab->foilPanelIcon->position().y, 0.65 * 165, 0.01);
    EXPECT_EQ(lab->sunLayer->position(), (Vec2{-2000, 0}));

    h.advance(1.5);
    h.tap({567, 277}); // the lid's marker has no size yet
    EXPECT_EQ(lab->boxOpened, 0);
    waitUntilIn(2.55);
    EXPECT_EQ(lab->box->position(), (Vec2{562, 449}));
    EXPECT_NEAR(*timeOf("effect", "take a pizza box.mp3") - entered, 0.5, 0.02);
    EXPECT_NEAR(*timeOf("effect", "open the lid.mp3") - entered, 2.5, 0.02);
    EXPECT_EQ(lab->hintOverlay->ringSprite->position(), (Vec2{567, 277}));
    h.tap({567, 277});
    EXPECT_EQ(lab->boxOpened, 1);
    EXPECT_TRUE(h.played("box open.mp3"));
}

namespace {
// An item taken from its home and let go away from its mark.
struct ReleaseCase {
    const char* name;
    // Given to playTo, so the item's own step must be the next one: 6 for the cutter runs stages 0
    // to 5, ending with the lid closed.
    int stepsBefore;
    Vec2 home;
    Sprite* Phase8_SolarCoocker::*inAir;
    Sprite* Phase8_SolarCoocker::*icon;
    Vec2 onTarget;
    int Phase8_SolarCoocker::*done;
};
class Release08 : public Experiment08, public ::testing::WithParamInterface<ReleaseCase> {};
} // namespace

TEST_P(Release08, LetGoItGlidesHomeIsPutAwayAndCanBeTakenAgain) {
    const ReleaseCase& c = GetParam();
    enter();
    playTo(c.stepsBefore);
    Sprite* inAir = lab->*c.inAir;
    Sprite* icon = lab->*c.icon;
    // The release point and the path to it must stay clear of the item's mark, since an item lands
    // as soon as it touches the mark, not when the finger lifts.
    h.drag(c.home, {300, 100}, 0.3);
    EXPECT_EQ(lab->*c.done, 0);
    EXPECT_TRUE(inAir->isVisible());
    // 0.25 s is just past the moment the item is hidden and its icon shown; with the further 0.3 s
    // below, 0.55 s have passed when the position is compared.
    h.advance(0.25);
    EXPECT_TRUE(h.played("put tap.mp3"));
    EXPECT_FALSE(inAir->isVisible()) << "put away 0.2 s after the release";
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->opacity(), 255);
    h.advance(0.3);
    EXPECT_EQ(inAir->position(), c.home) << "back where it was taken";
    EXPECT_GT(dragUntilSet(c.home, c.onTarget, c.done), 0) << "taken again, it lands";
}

// Foil and plastic share sprites, home and mark; what separates them is stepsBefore, 2 against 9,
// and the flag that must change.
INSTANTIATE_TEST_SUITE_P(
    Items, Release08,
    ::testing::Values(
        ReleaseCase{"glue", 1, kGlueHome, &Phase8_SolarCoocker::glueInAir,
                    &Phase8_SolarCoocker::gluePanelIcon, kOnGlueTarget1, &Phase8_SolarCoocker::glue1Done},
        ReleaseCase{"foil", 2, kFoilHome, &Phase8_SolarCoocker::foilInAir,
                    &Phase8_SolarCoocker::foilPanelIcon, kOnTheBottom, &Phase8_SolarCoocker::foil1Done},
        ReleaseCase{"blackPaper", 4, kPaperHome, &Phase8_SolarCoocker::blackPaperInAir,
                    &Phase8_SolarCoocker::blackPaperPanelIcon, kOnTheBottom,
                    &Phase8_SolarCoocker::blackPaperDone},
        ReleaseCase{"cutter", 6, kCutterHome, &Phase8_SolarCoocker::cutterInAir,
                    &Phase8_SolarCoocker::cutterPanelIcon, kOnCutterTarget, &Phase8_SolarCoocker::lidCut},
        ReleaseCase{"plastic", 9, kFoilHome, &Phase8_SolarCoocker::foilInAir,
                    &Phase8_SolarCoocker::foilPanelIcon, kOnTheBottom, &Phase8_SolarCoocker::plasticDone}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

TEST_F(Experiment08, TheFoilGoesFirstOnTheBottomThenOnTheLidAndItsIconStaysForTheSecondPiece) {
    enter();
    playTo(2);
    h.down(kFoilHome);
    EXPECT_TRUE(lab->foilPanelIcon->isVisible());
    EXPECT_EQ(lab->foilPanelIcon->opacity(), 150) << "a second piece remains in the panel";
    // The foil is held over the lid first: passing the wrong mark must neither land it nor end the
    // drag, so the same hold can still reach the bottom.
    h.move(kOnTheLid);
    EXPECT_EQ(lab->foil1Done, 0) << "the lid takes only the second piece";
    h.move(kOnTheBottom);
    EXPECT_EQ(lab->foil1Done, 1);
    EXPECT_EQ(lab->box->pictureName(), "Phase8_AREA_box-open-with-silver-foil-1.png");
    h.up(kOnTheBottom);
    h.advance(0.6);
    h.down(kFoilHome);
    EXPECT_FALSE(lab->foilPanelIcon->isVisible()) << "the last piece leaves the panel";
    h.move(kOnTheBottom);
    EXPECT_EQ(lab->foil2Done, 0);
    h.move(kOnTheLid);
    EXPECT_EQ(lab->foil2Done, 1);
    EXPECT_EQ(lab->box->pictureName(), "Phase8_AREA_box-open-with-silver-foil-2.png");
}

TEST_F(Experiment08, TheGlueSticksAsSoonAsItCrossesItsMarkAndTheFoilWaitsForTheGluingToEnd) {
    enter();
    playTo(1);
    h.down(kGlueHome);
    // 30 short of kOnGlueTarget1, yet already touching the mark, so the step is done before the
    // finger lifts.
    h.move({430, 690}); // over the mark, the finger still down and moving on
    EXPECT_EQ(lab->glue1Done, 1);
    h.move({700, 500});
    h.up({700, 500});
    EXPECT_GT(lab->glueInAir->numberOfRunningActions(), 0) << "the bottle zig-zags over the box";
    h.advance(2.0);
    h.drag(kFoilHome, kOnTheBottom, 0.5);
    EXPECT_FALSE(lab->dragFoil);
    EXPECT_EQ(lab->foil1Done, 0) << "refused while the gluing runs";
    h.advance(3.1);
    EXPECT_EQ(lab->glueInAir->numberOfRunningActions(), 0);
    EXPECT_GT(dragUntilSet(kFoilHome, kOnTheBottom, &Phase8_SolarCoocker::foil1Done), 0);
}

TEST_F(Experiment08, TheLidClosesAndTheFlapOpensForAStrokeNotForATap) {
    enter();
    playTo(5);
    h.tap({568, 664});
    EXPECT_EQ(lab->boxClosed, 0);
    h.advance(0.3);
    stroke({568, 640}, {568, 680});
    EXPECT_EQ(lab->boxClosed, 1);
    EXPECT_TRUE(lab->cutterDottedLine->isVisible());
    // The stroke by hand replaced stage 5; without this line playTo(7) would run that stage again
    // before the cut.
    stepsPlayed = 6;
    h.advance(0.6);
    playTo(7);
    h.tap({567, 277});
    EXPECT_EQ(lab->flapOpened, 0);
    h.advance(0.3);
    stroke({567, 250}, {567, 300});
    EXPECT_EQ(lab->flapOpened, 1);
    // The panel comes back as plastic and straw.
    EXPECT_EQ(lab->foilPanelIcon->opacity(), 150);
    h.advance(0.2);
    EXPECT_EQ(lab->foilPanelIcon->pictureName(), "Phase8_PNL_plastic-paper.png");
    EXPECT_EQ(lab->blackPaperPanelIcon->pictureName(), "Phase8_PNL_strow.png");
}

TEST_F(Experiment08, TouchesWaitAFifthOfASecondAfterEachLiftAndTwoAndAHalfDuringTheCut) {
    enter();
    playTo(1);
    h.tap({300, 100}); // nothing there, but the lift locks touches for 0.2 s
    h.step();
    // One frame and a 0.1 s drag stay within the 0.2 s lock, so the whole gesture is ignored.
    h.drag(kGlueHome, kOnGlueTarget1, 0.1);
    EXPECT_EQ(lab->glue1Done, 0) << "ignored right after a lift";
    h.advance(0.25);
    EXPECT_GT(dragUntilSet(kGlueHome, kOnGlueTarget1, &Phase8_SolarCoocker::glue1Done), 0);
    stepsPlayed = 2;
    h.advance(5.3);
    playTo(6);

    h.down(kCutterHome);
    h.move({300, 300});
    EXPECT_TRUE(lab->cutterPanelIcon->isVisible()) << "the cutter's icon stays while it is in the air";
    h.move(kOnCutterTarget);
    ASSERT_EQ(lab->lidCut, 1);
    const double cut = now();
    h.up(kOnCutterTarget);
    h.advance(1.0);
    stroke({567, 250}, {567, 300});
    EXPECT_EQ(lab->flapOpened, 0) << "ignored while the cutter goes round the flap";
    // Measured from the cut, not from the last call: the 1.0 s wait and the 0.3 s stroke have
    // already used up part of the 2.55 s, which end just after the 2.5 s lock.
    h.advance(cut + 2.55 - now());
    stroke({567, 250}, {567, 300});
    EXPECT_EQ(lab->flapOpened, 1);
}

TEST_F(Experiment08, TakingAnItemDropsTheVoiceOverThatWasStillToCome) {
    enter();
    playTo(2);
    // The first foil lands; its step's voice-over is due 0.5 s later, but the second piece is
    // taken before that.
    ASSERT_GT(dragUntilSet(kFoilHome, kOnTheBottom, &Phase8_SolarCoocker::foil1Done), 0);
    // After the 0.2 s touch lock and before the 0.5 s at which the voice-over is due: the second
    // piece has to be taken in this gap to drop it.
    h.advance(0.25);
    h.down(kFoilHome);
    ASSERT_TRUE(lab->dragFoil);
    h.advance(1.0);
    h.up(kFoilHome);
    EXPECT_FALSE(h.played("take another aluminium foil piece and stick it to the lid.mp3"));
}

TEST_F(Experiment08, TheOpenTapWaitsForTheFourPizzaFramesAndTheLidVoiceFollowsFiveSecondsLater) {
    enter();
    playTo(12);
    h.tap({512, 565});
    ASSERT_EQ(lab->sunBoxClosed, 1);
    const double closed = now();
    EXPECT_EQ(lab->sunBox->pictureName(), "Phase8_AREA_box-close.png");
    h.advance(3.0);
    h.tap({512, 274});
    EXPECT_EQ(lab->sunBoxOpened, 0) << "refused while the pizza cooks";
    EXPECT_EQ(lab->pizzaCooking->pictureName(), "Phase8_AREA_pizza 2.png");
    h.advance(closed + 5.6 - now());
    EXPECT_EQ(lab->pizzaCooking->pictureName(), "Phase8_AREA_pizza 4.png");
    EXPECT_EQ(lab->sunLight->opacity(), 255);
    const auto sunVoice = timeOf("effect", "let's sun raise fall on the pizza box .mp3");
    ASSERT_TRUE(sunVoice.has_value());
    EXPECT_NEAR(*sunVoice - closed, 1.0, 0.03);
    // Brings the time to 6.1 s after closing; the lid's voice-over is due at 1 + 5 = 6 s.
    h.advance(0.5);
    // The same recording was already given when the box was first opened, so all its times are
    // collected and the last one is compared.
    std::vector<double> lidVoices;
    for (const engine::TraceEvent& e : h.trace().events())
        if (e.event == "effect" && e.words == "open the lid.mp3") lidVoices.push_back(e.time);
    ASSERT_FALSE(lidVoices.empty());
    EXPECT_NEAR(lidVoices.back() - *sunVoice, 5.0, 0.03);
    h.tap({512, 274});
    EXPECT_EQ(lab->sunBoxOpened, 1);
}

TEST_F(Experiment08, TheBackKeyWhileTheGlueSpreadsLeavesAtOnceWithoutProgress) {
    enter();
    playTo(1);
    ASSERT_GT(dragUntilSet(kGlueHome, kOnGlueTarget1, &Phase8_SolarCoocker::glue1Done), 0);
    h.advance(1.0);
    // What was recorded before is dropped, so the effects-stop and store events checked below can
    // only come from leaving.
    h.trace().clear();
    h.back();
    EXPECT_EQ(h.events("effects-stop").size(), 2u)
        << "the glue's loop stops, then the list stops effects too";
    h.step();
    EXPECT_EQ(runningSceneClass(), "LevelScreen");
    // rfind with position 0 matches only at the start of the text, so other values may be stored
    // on leaving, but not levelNoSeq.
    for (const std::string& w : h.events("store"))
        EXPECT_EQ(w.rfind("levelNoSeq", 0), std::string::npos);
}

TEST_F(Experiment08, ThePizzaCooksOnlyWhileTheAppIsInTheForeground) {
    GameApplication app;
    engine::Director::instance().setApplication(&app);
    enter();
    playTo(12);
    h.tap({512, 565});
    h.advance(2.0);
    h.background();
    h.advance(20.0);
    EXPECT_EQ(lab->pizzaCooking->pictureName(), "Phase8_AREA_pizza 1.png");
    h.foreground();
    // 2.0 s before the background and 3.6 s after it make 5.6 s of cooking, by which the fourth
    // picture is up; the 20 s between do not count.
    h.advance(3.6);
    EXPECT_EQ(lab->pizzaCooking->pictureName(), "Phase8_AREA_pizza 4.png");
    h.tap({512, 274});
    EXPECT_EQ(lab->sunBoxOpened, 1);
    // app is a local object, so the Director's pointer to it is cleared before the test returns.
    engine::Director::instance().setApplication(nullptr);
}

namespace {
struct ProgressCase {
    int before;
    int after;
};
class Progress08 : public Experiment08, public ::testing::WithParamInterface<ProgressCase> {};
} // namespace

TEST_P(Progress08, FinishingOpensExperimentNineButNeverLowersProgress) {
    engine::Director::instance().store().setInt("levelNoSeq", GetParam().before);
    enter();
    playTo(14);
    h.advance(3.6);
    EXPECT_EQ(engine::Director::instance().store().getInt("levelNoSeq"), GetParam().after);
}

// The stored number ends as the larger of the old one and 9: 1 and 8 become 9, while 11 stays 11.
INSTANTIATE_TEST_SUITE_P(Stored, Progress08,
                         ::testing::Values(ProgressCase{1, 9}, ProgressCase{8, 9}, ProgressCase{11, 11}));
