// The candle and vinegar played through real touches at design coordinates: the glass, the dish
// and the candle; the vinegar, the baking soda, the lighter and the candle tipped over the glass,
// twice; with the releases that send an item back, the lighter's flame tip, and the ways out.
#include "experiment_test_support.h"

#include "Candle_experiment_12.h"
#include "ConclusionPopup.h"
#include "GameApplication.h"
#include "PlayAreaBG.h"

#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/Store.h"

#include <cmath>
#include <functional>

using engine::Sprite;
using engine::Vec2;

namespace {
// Both panels use the same three slots, 165 apart, so slot 1 gives the glass first and the vinegar
// later.
constexpr Vec2 kSlot1{105, 665}, kSlot2{105, 500}, kSlot3{105, 335};
// These are finger positions, not marker centres: the glass is brought to (450, 250) while its
// marker stands at (450, 260).
constexpr Vec2 kOnTable{450, 250}, kOnDish{720, 255}, kOnPlate{730, 280}, kIntoGlass{550, 420};
// The lighter's flame tip is 40 left of and 100 above the finger: this puts it on the wick.
constexpr Vec2 kFlameOnWick{758, 325};
constexpr Vec2 kOnCandle{730, 330}, kCandleToGlass{510, 380};

const std::vector<std::string> kVoiceOvers = {
    "StartInstructionSound_12.mp3",
    "take an empty glass.mp3",
    "take a small dish.mp3",
    "now take a candle and place it on the dish.mp3",
    "take some vineger and pore it in the glass.mp3",
    "now add some baking powder to it.mp3",
    "ignite the candle.mp3",
    "take the candle near to the glass.mp3",
};

// Plays the experiment stage by stage. An even stepCounter waits for an item and the odd one after
// it means that the item is held, so a finished drag raises it by 2, for example 4, 5, 6. The
// first extinction is the exception: it leads back to step 10.
class Experiment12 : public ExperimentTest<Candle_experiment_12> {
protected:
    void enter() { ExperimentTest::enter(12); }
    // Drags until the lab itself reports the step, so a drop that fires before the end of the path
    // counts. A result above 0 is the moment the step was reached: the pouring test subtracts it
    // from a trace time.
    double dragToStep(Vec2 from, Vec2 to, int step) {
        return dragUntil(from, to, [this, step] { return lab->stepCounter == step; });
    }
    // Kept between calls so that playTo() resumes: playTo(2) and then playTo(6) runs stages 3 to
    // 6. A drag made directly by a test does not raise it.
    int stagesPlayed = 0;
    // Plays on until `stages` stages are done, each waiting for the next step's set-up.
    void playTo(int stages) {
        // The stages must run in this order, as each one starts from the step that the one before
        // it left. A failed ASSERT_GT leaves just its own lambda, and the loop goes on to the next
        // stage.
        const std::vector<std::function<void()>> all = {
            [&] {
                waitUntilIn(1.1);
                ASSERT_GT(dragToStep(kSlot1, kOnTable, 2), 0);
                h.advance(0.6);
            },
            [&] {
                ASSERT_GT(dragToStep(kSlot2, kOnDish, 4), 0);
                h.advance(0.6);
            },
            [&] {
                ASSERT_GT(dragToStep(kSlot3, kOnPlate, 6), 0);
                // The candle is the last item of the first panel. The second panel is built about
                // 1.5 s after this drop and still has to slide in, hence the longer wait.
                h.advance(2.7);
            },
            [&] {
                ASSERT_GT(dragToStep(kSlot1, kIntoGlass, 8), 0);
                h.advance(3.7);
            },
            [&] {
                ASSERT_GT(dragToStep(kSlot2, kIntoGlass, 10), 0);
                h.advance(3.3);
            },
            [&] {
                ASSERT_GT(dragToStep(kSlot3, kFlameOnWick, 12), 0);
                h.advance(0.9);
            },
            [&] {
                ASSERT_GT(dragToStep(kOnCandle, kCandleToGlass, 14), 0);
                // After this first extinction the lab goes back to step 10 and waits for the
                // lighter again, so the next stage drags to step 12 a second time.
                h.advance(3.7);
            },
            [&] {
                ASSERT_GT(dragToStep(kSlot3, kFlameOnWick, 12), 0);
                h.advance(0.9);
            },
            [&] { ASSERT_GT(dragToStep(kOnCandle, kCandleToGlass, 14), 0); },
        };
        for (; stagesPlayed < stages && stagesPlayed < int(all.size()); ++stagesPlayed)
            all[std::size_t(stagesPlayed)]();
    }
    [[nodiscard]] int timesPlayed(const std::string& effect) const { return countOf("effect", effect); }
};
} // namespace

TEST_F(Experiment12, FromTheInstructionThroughTwoExtinctionsToTheListWithEveryExperimentOpen) {
    runningView = 12;
    engine::Director::instance().runWithScene(ConclusionPopup::scene());
    h.advance(8.05);
    ASSERT_EQ(runningSceneClass(), "Candle_experiment_12");
    // The popup opened this lab, not enter(), so it has to be adopted before playTo() reads lab.
    adopt();
    playTo(9);
    // The ninth stage has no wait after its drag, so this is the moment of the last drop. The
    // progress is stored 3.0 s later.
    const double lastOut = now();
    h.advance(3.1);

    std::vector<std::string> inOrder = kVoiceOvers;
    inOrder.insert(inOrder.end(), {"ignite the candle.mp3", "take the candle near to the glass.mp3"});
    EXPECT_EQ(played(kVoiceOvers), inOrder) << "lit again once, after the first extinction only";
    EXPECT_EQ(timesPlayed("blow off the candle.mp3"), 2);
    EXPECT_EQ(timesPlayed("you'll see the flame of the candle is blown out.mp3") +
                  timesPlayed("you'll see the candle is blown out.mp3"),
              2);
    EXPECT_EQ(lab->blowOutCount, 3);
    EXPECT_EQ(lab->candle->pictureName(), "off-candle.png");

    const auto stored = timeOf("store", "levelNoSeq 13");
    ASSERT_TRUE(stored.has_value());
    EXPECT_NEAR(*stored - lastOut, 3.0, 0.03);
    ASSERT_NE(con12, nullptr);
    EXPECT_EQ(con12->parent(), lab);
    EXPECT_EQ(con12->zOrder(), 500000000);
    // Advances to a fixed moment, 13.1 s after the store, just past the 10 + 3 s at which the list
    // opens.
    h.advance(*stored + 13.1 - now());
    EXPECT_NEAR(*timeOf("music", "ConclusionSound_12.mp3 once") - *stored, 1.8, 0.03);
    EXPECT_EQ(scenes(), (std::vector<std::string>{"ConclusionPopup", "Candle_experiment_12", "LevelScreen"}));
    EXPECT_NEAR(*timeOf("scene", "LevelScreen") - *stored, 10.0 + 3.0, 0.03);
}

TEST_F(Experiment12, TheSecondPanelIsBuiltWhileItsFirstSlotIsStillLeaving) {
    enter();
    EXPECT_EQ(h.events("analytics"),
              (std::vector<std::string>{"Quorvex_PlayAreaBG", "Quorvex_Candle_experiment_12"}));
    EXPECT_NEAR(lab->glassIcon->position().x, 133.33, 0.01);
    EXPECT_NEAR(lab->candleIcon->position().y, 95.71, 0.01);
    EXPECT_EQ(lab->targetMarker->position(), (Vec2{450, 260}));
    playTo(2);
    // Dragged by hand because stage 3 of playTo() would also wait 2.7 s and run past the moment
    // when the new icons are made.
    ASSERT_GT(dragToStep(kSlot3, kOnPlate, 6), 0);
    EXPECT_EQ(lab->phase, 2);
    h.advance(1.45);
    EXPECT_EQ(lab->vinegarIcon, nullptr);
    h.advance(0.1);
    ASSERT_NE(lab->vinegarIcon, nullptr);
    // 105 / 6 + 120 is 137.5, against 133.33 for the icon next to it; the tolerance of 0.5 tells
    // the two apart.
    EXPECT_NEAR(lab->vinegarIcon->position().x, 105.0f / 6 + 120, 0.5) << "slot 1 is still in";
    EXPECT_NEAR(lab->bakingSodaIcon->position().x, 133.33, 0.01);
    EXPECT_EQ(lab->glassIcon->opacity(), 0) << "the first phase's icons stay, emptied";
    EXPECT_TRUE(h.played("take some vineger and pore it in the glass.mp3"));
    EXPECT_EQ(lab->targetMarker->position(), (Vec2{550, 440}));
}

namespace {
// One item that can be let go. After stagesBefore stages the lab waits at step `waiting`, which is
// twice that number. slot and onTarget are finger points, while slotPlace is where the hidden item
// itself goes back to.
struct ReleaseCase {
    const char* name;
    int stagesBefore;
    int waiting;
    Vec2 slot;
    // Pointers to members, since the cases are built before there is a lab; the test applies them
    // to its own one.
    Sprite* Candle_experiment_12::*item;
    Sprite* Candle_experiment_12::*icon;
    Vec2 slotPlace;
    Vec2 onTarget;
};
class Release12 : public Experiment12, public ::testing::WithParamInterface<ReleaseCase> {};
} // namespace

TEST_P(Release12, LetGoItGoesBackToItsSlotAndCanBeTakenAgainAtOnce) {
    const ReleaseCase& c = GetParam();
    enter();
    // The glass case plays no stage, so the wait inside stage 1 does not happen and has to be made
    // here.
    waitUntilIn(1.1);
    playTo(c.stagesBefore);
    ASSERT_EQ(lab->stepCounter, c.waiting);
    Sprite* item = lab->*c.item;
    Sprite* icon = lab->*c.icon;
    h.drag(c.slot, {600, 650}, 0.3);
    EXPECT_EQ(lab->stepCounter, c.waiting);
    h.advance(0.25);
    EXPECT_EQ(item->position(), c.slotPlace);
    EXPECT_EQ(item->opacity(), 0);
    EXPECT_EQ(icon->opacity(), 255);
    EXPECT_GT(dragToStep(c.slot, c.onTarget, c.waiting + 2), 0);
}

INSTANTIATE_TEST_SUITE_P(Items, Release12,
                         ::testing::Values(ReleaseCase{"glass",
                                                       0,
                                                       0,
                                                       kSlot1,
                                                       &Candle_experiment_12::glassFront,
                                                       &Candle_experiment_12::glassIcon,
                                                       {140, 650},
                                                       kOnTable},
                                           ReleaseCase{"candle",
                                                       2,
                                                       4,
                                                       kSlot3,
                                                       &Candle_experiment_12::candle,
                                                       &Candle_experiment_12::candleIcon,
                                                       {140, 302},
                                                       kOnPlate},
                                           ReleaseCase{"vinegar",
                                                       3,
                                                       6,
                                                       kSlot1,
                                                       &Candle_experiment_12::vinegarBottle,
                                                       &Candle_experiment_12::vinegarIcon,
                                                       {140, 650},
                                                       kIntoGlass},
                                           ReleaseCase{"lighter",
                                                       5,
                                                       10,
                                                       kSlot3,
                                                       &Candle_experiment_12::lighter,
                                                       &Candle_experiment_12::lighterIcon,
                                                       {140, 302},
                                                       kFlameOnWick}),
                         [](const ::testing::TestParamInfo<ReleaseCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Experiment12, ACandleLetGoInThePanelKeepsFlickeringUntilItIsTapped) {
    enter();
    playTo(2);
    h.drag(kSlot3, {600, 650}, 0.3);
    ASSERT_EQ(lab->stepCounter, 4);
    ASSERT_GT(dragToStep(kSlot3, kOnPlate, 6), 0);
    // Resumes at stage 3, since the drag above did not count as a stage. Its goal, step 6, is
    // already reached, so what it adds is the 2.7 s wait for the second panel.
    playTo(6);
    ASSERT_EQ(lab->stepCounter, 12);
    EXPECT_GT(lab->candle->numberOfRunningActions(), 0);
    h.down(kOnCandle);
    EXPECT_EQ(lab->stepCounter, 13);
    EXPECT_EQ(lab->candle->numberOfRunningActions(), 0) << "the tap ends the flicker";
    h.move({600, 600});
    h.up({600, 600});
    EXPECT_EQ(lab->stepCounter, 12);
    h.advance(0.25);
    EXPECT_EQ(lab->candle->position(), (Vec2{730, 280}));
    EXPECT_EQ(lab->candleShadow->opacity(), 255);
}

TEST_F(Experiment12, TheLighterLightsTheWickWithItsFlameTipNotWithItsPicture) {
    enter();
    playTo(5);
    h.down(kSlot3);
    // The lighter's picture over the zone, its flame's tip 100 above the finger well above it.
    h.move({730, 425});
    // This guards the point of the test: the picture does meet the marker, yet with the finger at
    // (730, 425) the tip is at (690, 525) and the step stays 11. At kFlameOnWick the tip is at
    // (718, 425).
    ASSERT_TRUE(lab->lighter->boundingBox().intersects(lab->targetMarker->boundingBox()));
    EXPECT_EQ(lab->stepCounter, 11);
    h.move(kFlameOnWick);
    EXPECT_EQ(lab->stepCounter, 12);
    EXPECT_EQ(lab->candle->pictureName(), "on-candle.png");
    EXPECT_EQ(lab->candleFlame->opacity(), 255);
    h.up(kFlameOnWick);
}

TEST_F(Experiment12, TheVinegarSurfaceRisesFromTheTenthTickWithItsSound) {
    enter();
    playTo(3);
    const double poured = dragToStep(kSlot1, kIntoGlass, 8);
    ASSERT_GT(poured, 0);
    // Nine ticks bring no sound yet, and two more go past the tenth, which is 10 / 60 or about
    // 0.167 s after the drop.
    h.advance(9.0 / 60);
    EXPECT_FALSE(h.played("vinegar pour in glass.mp3"));
    EXPECT_EQ(lab->vinegarTop->opacity(), 0);
    h.advance(2.0 / 60);
    EXPECT_NEAR(*timeOf("effect", "vinegar pour in glass.mp3") - poured, 10.0 / 60, 1.5 / 60);
    EXPECT_GT(lab->vinegarTop->numberOfRunningActions(), 0);
    h.advance(2.5);
    EXPECT_EQ(lab->vinegarFill->percentage(), 100);
    EXPECT_EQ(lab->vinegarTop->position(), (Vec2{480, 340}));
}

TEST_F(Experiment12, TheBackKeyWhileTheVinegarPoursLeavesAtOnceWithoutProgress) {
    enter();
    playTo(3);
    ASSERT_GT(dragToStep(kSlot1, kIntoGlass, 8), 0);
    h.advance(1.0);
    // Cleared so that the stop and store events read below come from the back key and what follows
    // it.
    h.trace().clear();
    h.back();
    EXPECT_FALSE(h.events("effects-stop").empty());
    h.step();
    EXPECT_EQ(runningSceneClass(), "LevelScreen");
    for (const std::string& w : h.events("store"))
        EXPECT_EQ(w.rfind("levelNoSeq", 0), std::string::npos);
}

TEST_F(Experiment12, TheCandleGoesOutOnlyWhileTheAppIsInTheForeground) {
    GameApplication app;
    engine::Director::instance().setApplication(&app);
    enter();
    playTo(6);
    ASSERT_GT(dragToStep(kOnCandle, kCandleToGlass, 14), 0);
    h.advance(0.2);
    h.background();
    // These 10 s must not count. The sound comes between 0.2 and 0.45 s of foreground time after
    // the drop, so a timer running on in the background would have played it here.
    h.advance(10.0);
    EXPECT_FALSE(h.played("blow off the candle.mp3"));
    h.foreground();
    h.advance(0.25);
    EXPECT_TRUE(h.played("blow off the candle.mp3"));
    h.advance(3.2);
    EXPECT_EQ(lab->stepCounter, 10) << "back for the lighter";
    // app is local to this test, so the director must let go of it before it is destroyed.
    engine::Director::instance().setApplication(nullptr);
}

namespace {
struct ProgressCase {
    int before;
    int after;
};
class Progress12 : public Experiment12, public ::testing::WithParamInterface<ProgressCase> {};
} // namespace

TEST_P(Progress12, FinishingTheLastExperimentOpensThemAll) {
    engine::Director::instance().store().setInt("levelNoSeq", GetParam().before);
    enter();
    playTo(9);
    h.advance(3.1);
    EXPECT_EQ(engine::Director::instance().store().getInt("levelNoSeq"), GetParam().after);
}

// The end value is 13 in each case: 1 jumps there directly without passing the numbers between,
// and 13 stays as it is.
INSTANTIATE_TEST_SUITE_P(Stored, Progress12,
                         ::testing::Values(ProgressCase{1, 13}, ProgressCase{12, 13}, ProgressCase{13, 13}));
