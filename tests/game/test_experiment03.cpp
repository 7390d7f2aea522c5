// The potato battery played through touches at design coordinates: nails and coins into the
// potatoes, the pause while the panel reloads, the wires and the calculator, and the clip taps.
#include "experiment_test_support.h"

#include "ConclusionPopup.h"
#include "Electricity_from_potato.h"
#include "HintAnimation.h"
#include "PlayAreaBG.h"

#include "engine/Sprite.h"
#include "engine/Store.h"

using engine::Vec2;

namespace {
// Entry 0 is a filler so that the index is the slot's number, 1 to 4 from the top, with 165
// between neighbours.
constexpr Vec2 kSlot[5] = {{}, {105, 665}, {105, 500}, {105, 335}, {105, 170}};
// Where the Part puts each waiting step's target (steps 0, 2, ... 14).
constexpr Vec2 kTarget[8] = {{410, 350}, {610, 350}, {472, 337}, {672, 337},
                             {542, 379}, {710, 300}, {410, 300}, {550, 250}};
// kElsewhere touches neither clip: such a tap counts only while both clips are on.
constexpr Vec2 kGreenClip{405, 290}, kBlueClip{700, 270}, kElsewhere{800, 500};
constexpr Vec2 kAway{300, 120};

// Each voice is heard once, so this list is both the filter and the expected sequence; its order
// must be the order of play.
const std::vector<std::string> kVoiceOvers = {
    "StartInstructionSound_3.mp3",
    "take 2 potatos.mp3",
    "take a nail and insert in the first potato.mp3",
    "take another nail and insert in the second potato.mp3",
    "take a coin and insert in the 1st potato.mp3",
    "take a coin and insert in the 2nd potato.mp3",
    "take a wire and join it from the coin of 1 potato to nail of the another potato.mp3",
    "take a wire and connect to the coin.mp3",
    "take another wire and connect to the nail.mp3",
    "take a calculator and attch both the wires.mp3",
    "you'll see the calculator working properly.mp3"};

class Experiment03 : public ExperimentTest<Electricity_from_potato> {
protected:
    void enter() { ExperimentTest::enter(3); }
    // The carry of waiting step `step`, from its slot to its target; returns the drop's time.
    double carry(int step) {
        // The four slots are used twice: step 6 gives 3 % 4 + 1 = slot 4, and step 8 gives 4 % 4 +
        // 1 = slot 1 again, now with the reloaded panel.
        const int slot = (step / 2) % 4 + 1;
        // stepCounter is odd while an item is held and even while the experiment waits. Picking up
        // at step 0 makes it 1 and the drop makes it 2, so step + 2 marks a drop and not a
        // pick-up.
        return dragUntil(kSlot[slot], kTarget[step / 2],
                         [this, step] { return lab->stepCounter == step + 2; });
    }
    // Plays from creation until the experiment waits at `step` (an even step up to 16).
    void playTo(int step) {
        h.advance(2.6); // all four slots are in
        // Eight carries at the even steps 0 to 14; the bound on 14 keeps step / 2 inside kTarget.
        // playTo(16) does them all and stops before the clip taps.
        for (int s = 0; s < step && s <= 14; s += 2) {
            ASSERT_GT(carry(s), 0) << "step " << s;
            // Step 6 drops the last coin. The new icons come 2 s later and the slots need about
            // 1.2 s more to move in; after the other steps touches are accepted again within 0.6
            // s.
            h.advance(s == 6 ? 3.2 : 0.6); // after the coins the panel reloads
        }
    }
    // A clip ignores a tap within 0.6 s of the last clip move, so 0.65 s lets the next tap
    // through.
    void tapAndWait(Vec2 p) {
        h.tap(p);
        h.advance(0.65);
    }
};
} // namespace

TEST_F(Experiment03, FromTheInstructionToTheListTheVoicesFollowTheSteps) {
    runningView = 3;
    engine::Director::instance().runWithScene(ConclusionPopup::scene());
    h.advance(9.05);
    ASSERT_EQ(runningSceneClass(), "Electricity_from_potato");
    adopt();
    EXPECT_EQ(h.events("analytics").back(), "Quorvex_PlayAreaBG");
    playTo(16);
    // Three counted taps finish the experiment: the blue clip's tap, which closes the circuit, and
    // the two elsewhere. The green clip's tap comes while the circuit is still open.
    tapAndWait(kGreenClip);
    tapAndWait(kBlueClip);
    tapAndWait(kElsewhere);
    // Tapped without the wait, so that now() on the next line is the moment of completion.
    h.tap(kElsewhere);
    const double completed = now();
    EXPECT_FALSE(lab->isTouchEnabled());
    h.advance(0.55);

    EXPECT_EQ(played(kVoiceOvers), kVoiceOvers);
    EXPECT_EQ(countOf("effect", "calculator on.mp3"), 3);
    EXPECT_NEAR(expectConclusion(3, 500000000, 7) - completed, 0.5, 0.03);
}

TEST_F(Experiment03, CreationFadesThePotatoesInAndWaitsForTheFirstNail) {
    enter();
    EXPECT_LT(lab->potato1->opacity(), 5) << "one frame into its fade";
    EXPECT_EQ(lab->panelNail1->parent(), lab->playArea->panelSlots[1]);
    EXPECT_NEAR(lab->panelNail1->position().x, 133.33, 0.01);
    EXPECT_NEAR(lab->panelNail1->position().y, 90.83, 0.01);
    EXPECT_NEAR(lab->panelCoin2->position().y, 94.44, 0.01);
    EXPECT_EQ(lab->panelNail2->opacity(), 150);
    EXPECT_EQ(lab->nailInHand->rotation(), -25);
    EXPECT_EQ(lab->nailInHand->anchorPoint(), (Vec2{0.5f, 0}));
    EXPECT_EQ(h.events("analytics"),
              (std::vector<std::string>{"Quorvex_Electricity_from_potato", "Quorvex_PlayAreaBG"}));
    // The fade has ended by 1.55 s, and 0.5 s later the nail's voice, due at 2.0 s, is in the
    // trace.
    h.advance(1.55);
    EXPECT_EQ(lab->potato1->opacity(), 255);
    EXPECT_EQ(lab->potato2->scaleX(), 1.0f);
    h.advance(0.5);
    EXPECT_NEAR(*timeOf("effect", "take a nail and insert in the first potato.mp3"), 2.0, 0.03);
}

TEST_F(Experiment03, TheNailDropsByItsOwnBoxAndThePlacedNailAppearsOnlyThen) {
    enter();
    h.advance(2.6);
    h.down(kSlot[1]);
    EXPECT_EQ(lab->stepCounter, 1);
    EXPECT_EQ(lab->nailInHand->position(), (Vec2{140, 650}));
    EXPECT_EQ(lab->panelNail1->opacity(), 0);
    h.move({200, 500});
    // Two sprites share the job: nail1 follows the finger unseen, at opacity 0, and shows only
    // once it is placed, when nailInHand disappears.
    EXPECT_EQ(lab->nail1->position(), (Vec2{200, 500})) << "it follows the finger";
    EXPECT_EQ(lab->nail1->opacity(), 0);
    h.move({410, 330}); // the nail stands on the finger: its box reaches the marker from below
    EXPECT_EQ(lab->stepCounter, 2);
    // Touches are off while the nail settles. It is in place by 0.45 s and touches are back by
    // 0.55 s, so the next item cannot be taken in between.
    EXPECT_FALSE(lab->isTouchEnabled());
    h.up({410, 330});
    h.advance(0.45);
    EXPECT_EQ(lab->nail1->position(), (Vec2{410, 350}));
    EXPECT_EQ(lab->nail1->opacity(), 255);
    EXPECT_EQ(lab->nailInHand->opacity(), 0);
    h.advance(0.1);
    EXPECT_TRUE(lab->isTouchEnabled());
    EXPECT_EQ(lab->targetMarker->position(), (Vec2{610, 350}));
}

TEST_F(Experiment03, CoinsLandBesideTheirMarker) {
    enter();
    playTo(6);
    // The coin rests 10 to the left of its marker, which stood at x = 472.
    EXPECT_EQ(lab->coin1->position(), (Vec2{462, 337}));
    EXPECT_EQ(lab->coin1->opacity(), 255);
    EXPECT_EQ(lab->targetMarker->position(), (Vec2{672, 337}));
}

TEST_F(Experiment03, AfterTheCoinsThePanelReloadsInTwoSeconds) {
    enter();
    playTo(6);
    const double dropped = carry(6);
    ASSERT_GT(dropped, 0);
    // The phase changes at the drop itself, while the new icons do not exist until 2 s later, so
    // phase 2 alone does not mean the panel is ready.
    EXPECT_EQ(lab->phase, 2);
    EXPECT_EQ(lab->stepCounter, 8);
    // The looks at 1.95 s and 2.05 s after the drop enclose the reload, when the icons are created
    // and touches come back together.
    h.advance(dropped + 1.95 - now());
    EXPECT_EQ(lab->panelRedWire, nullptr);
    EXPECT_FALSE(lab->isTouchEnabled());
    h.advance(0.1);
    ASSERT_NE(lab->panelRedWire, nullptr);
    EXPECT_TRUE(lab->isTouchEnabled());
    EXPECT_NEAR(
        *timeOf("effect",
                "take a wire and join it from the coin of 1 potato to nail of the another potato.mp3") -
            dropped,
        2.0, 0.03);
    // Slot 1 was still in when its icon was made; slots 2-4 had gone out.
    EXPECT_NEAR(lab->panelRedWire->position().x, 105.0 / 6 + 130, 1.0);
    // Works out to 133.33: -100 is the x of a slot that has gone out. The first slot, still at
    // 105, gives 147.5 instead.
    EXPECT_NEAR(lab->panelBlueWire->position().x, -100.0 / 6 + 150, 0.01);
    EXPECT_EQ(lab->calculator->opacity(), 0);
    EXPECT_EQ(lab->panelCalculator->opacity(), 150);
    h.advance(1.2);
    EXPECT_GT(carry(8), 0);
}

namespace {
struct ReleaseCase {
    int step;
    // Where the item in the hand ends after its return. It differs from the slot's touch point:
    // (140, 650) against (105, 665) for slot 1.
    Vec2 slotPlace;
};
class Releases03 : public Experiment03, public ::testing::WithParamInterface<ReleaseCase> {
protected:
    // The default stands for step 14, the calculator. A new step in the cases needs its own branch
    // here and in icon(), or it would be checked against the calculator.
    [[nodiscard]] engine::Sprite* held() const {
        switch (GetParam().step) {
        case 0:
            return lab->nailInHand;
        case 4:
            return lab->coinInHand;
        case 8:
            return lab->redWireInHand;
        default:
            return lab->calculator;
        }
    }
    [[nodiscard]] engine::Sprite* icon() const {
        switch (GetParam().step) {
        case 0:
            return lab->panelNail1;
        case 4:
            return lab->panelCoin1;
        case 8:
            return lab->panelRedWire;
        default:
            return lab->panelCalculator;
        }
    }
};
} // namespace

TEST_P(Releases03, ALetGoItemGoesBackToItsSlotAndCanBeTakenAgain) {
    const int step = GetParam().step;
    enter();
    playTo(step);
    const Vec2 slot = kSlot[(step / 2) % 4 + 1];
    h.drag(slot, kAway, 0.3);
    // Letting go takes the counter back from the odd value of a held item to the waiting step, so
    // the same carry can be tried again.
    EXPECT_EQ(lab->stepCounter, step);
    // At 0.15 s the item is still on its way and the icon hidden; by 0.25 s the item is home and
    // the icon is back.
    h.advance(0.15);
    EXPECT_EQ(icon()->opacity(), 0);
    h.advance(0.1);
    EXPECT_EQ(held()->position(), GetParam().slotPlace);
    EXPECT_EQ(held()->opacity(), 0);
    EXPECT_EQ(icon()->opacity(), 255);
    EXPECT_EQ(lab->hintOverlay->ringSprite->opacity(), 0);
    EXPECT_GT(carry(step), 0) << "taken again, it drops";
}

INSTANTIATE_TEST_SUITE_P(Items, Releases03,
                         ::testing::Values(ReleaseCase{0, {140, 650}}, ReleaseCase{4, {120, 302}},
                                           ReleaseCase{8, {140, 650}}, ReleaseCase{14, {140, 145}}),
                         [](const auto& info) { return "Step" + std::to_string(info.param.step); });

TEST_F(Experiment03, TheCalculatorIsCarriedAboveTheFinger) {
    enter();
    playTo(14);
    h.down(kSlot[4]);
    h.move({300, 150});
    // Held 70 above the touch: a finger at y = 150 puts the calculator at y = 220.
    EXPECT_EQ(lab->calculator->position(), (Vec2{300, 220}));
    h.up({300, 150});
}

TEST_F(Experiment03, ClipTapsAreSpacedAndOnlyCountWithBothClipsOn) {
    enter();
    playTo(16);
    EXPECT_EQ(lab->hintOverlay->ringSprite->position(), (Vec2{395, 295}));

    h.tap(kGreenClip);
    // A clip's state is 2 when it is on and 1 when it is off.
    EXPECT_EQ(lab->greenClip, 2);
    h.advance(0.3);
    h.tap(kBlueClip); // within 0.6 s of the last clip move: ignored
    EXPECT_EQ(lab->blueClip, 1);
    // With the 0.3 s above this makes 0.65 s since the green clip moved, so the next tap on the
    // blue clip is accepted.
    h.advance(0.35);
    EXPECT_EQ(lab->hintOverlay->ringSprite->position(), (Vec2{700, 270}));
    tapAndWait(kBlueClip);
    EXPECT_EQ(lab->calculator->pictureName(), "calculator-on.png");
    // The tap that closes the circuit is itself the first of the three that count.
    EXPECT_EQ(lab->circuitCheckCount, 1);
    EXPECT_EQ(lab->greenFreeClip->position(), (Vec2{450, 260}));
    EXPECT_EQ(lab->greenWire->rotation(), -15);

    // One clip off: dark again 0.1 s later, and the tap does not count.
    h.tap(lab->blueFreeClip->position());
    h.advance(0.15);
    EXPECT_EQ(lab->calculator->pictureName(), "calculater_new.png");
    // Altogether 0.65 s since the clip moved, so the next tap fails to count because the circuit
    // is open and not because it came too soon.
    h.advance(0.5);
    tapAndWait(kElsewhere);
    EXPECT_EQ(lab->circuitCheckCount, 1);

    // Back on: it lights again without its voice a second time, and taps anywhere count.
    tapAndWait(lab->blueFreeClip->position());
    EXPECT_EQ(lab->calculator->pictureName(), "calculator-on.png");
    EXPECT_EQ(lab->circuitCheckCount, 2);
    EXPECT_EQ(countOf("effect", "you'll see the calculator working properly.mp3"), 1);
    EXPECT_EQ(countOf("effect", "calculator on.mp3"), 2);
    // Two taps have counted and nothing is stored yet; the third, below, writes 4 about half a
    // second later.
    EXPECT_EQ(engine::Director::instance().store().getInt("levelNoSeq"), 0);
    h.tap(kElsewhere);
    h.advance(0.55);
    EXPECT_EQ(engine::Director::instance().store().getInt("levelNoSeq"), 4);
    EXPECT_NE(con3, nullptr);
}

TEST_F(Experiment03, TheBackKeyInThePanelPauseLeavesWithoutProgress) {
    enter();
    playTo(6);
    carry(6);
    // The middle of the 2 s pause after the last coin, while touches are off and the new icons do
    // not exist yet.
    h.advance(1.0);
    pressBackKey();
    EXPECT_EQ(h.trace().events().front().event, "effects-stop");
}
