// The paper flashlight played through touches at design coordinates: the cells, the tape, the
// LED, the two wires from one icon, the wrap, the three tapes and the torch pressed in the dark.
#include "experiment_test_support.h"

#include "ConclusionPopup.h"
#include "Flash_Light.h"
#include "HintAnimation.h"
#include "PlayAreaBG.h"
#include "SettingPanal.h"

#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/Store.h"

using engine::Vec2;

namespace {
// The icons sit at (135, 95) in their slots: on screen, 129 across and these heights.
constexpr Vec2 kIcon1{129, 677}, kIcon2{129, 512}, kIcon3{129, 347}, kIcon4{129, 182};
// The table place of the paper, and a point on the torch that comes up at the end.
constexpr Vec2 kPaper{540, 300}, kTorch{450, 300};
// Far from the drop points, for releases that must fail.
constexpr Vec2 kAway{300, 120};

// Compared as a whole with what was played, so both the order and the single occurrence of each
// name matter.
const std::vector<std::string> kVoiceOvers = {
    "StartInstructionSound_7.mp3",
    "take a sheet of paper.mp3",
    "take 2 pencil cells and put them together.mp3",
    "join them with the tap.mp3",
    "take a LED  bulb.mp3",
    "attach a piece of wire to the anode of the LED bulb.mp3",
    "connect the cathode of the LED bulb to the negative charge.mp3",
    "wrap the sheet of paper.mp3",
    "stick it with the tap.mp3",
    "stick the sheet of paper with the tap.mp3",
    "now connect the open end of wire to the positive charge.mp3"};

// Each carry: the waiting step, its icon on screen and where the finger takes the item (held
// items sit 50 above the finger, so the finger stops 50 below the drop point).
struct Step {
    int step;
    Vec2 icon, to;
};
// The tests pick rows by index, so the order must stay. Step 12 has no row because it is a tap,
// and the row for 10 uses the same icon as the row for 8. The first target, (400, 315), holds its
// item at (400, 365).
const Step kCarries[] = {{0, kIcon1, {400, 315}},  {2, kIcon2, {570, 315}},  {4, kIcon3, {485, 265}},
                         {6, kIcon4, {700, 265}},  {8, kIcon1, {700, 260}},  {10, kIcon1, {700, 270}},
                         {13, kIcon2, {550, 265}}, {15, kIcon2, {720, 265}}, {17, kIcon2, {350, 265}}};

class Experiment07 : public ExperimentTest<Flash_Light> {
protected:
    void enter() { ExperimentTest::enter(7); }
    // Carries one item and gives the time its drop is accepted, seen as the counter standing two
    // past the waiting step, as from 4 to 6. Callers take a result above 0 as success.
    double carry(const Step& s) {
        const int next = s.step == 10 ? 12 : s.step + 2;
        return dragUntil(s.icon, s.to, [this, next] { return lab->stepCounter == next; });
    }
    // Plays from creation until the experiment waits at `step`.
    void playTo(int step) {
        // By then the sheet of paper lies at its place, (540, 300), and the first item can be
        // taken.
        h.advance(2.6);
        for (const Step& s : kCarries) {
            // The roll comes before the return below so that both neighbours work: playTo(12)
            // skips the tap and stops with the paper flat, while playTo(13) taps, waits and then
            // stops with the roll ready for its tape.
            if (s.step == 13 && step >= 13) { // the paper is rolled by a tap, between the carries
                h.tap(kPaper);
                h.advance(1.1);
            }
            if (s.step >= step) return;
            ASSERT_GT(carry(s), 0) << "step " << s.step;
            // Otherwise 1.1 s outlasts both the half second without touches and the voice at 1 s.
            // After the LED the voice comes at 4 s and the panel is back by 4.55 s.
            h.advance(s.step == 6 ? 4.6 : 1.1); // the LED's drop takes the panel out and back
        }
        if (step > 17) h.advance(1.3); // the torch comes up
    }
};
} // namespace

TEST_F(Experiment07, FromTheInstructionToTheListTheTorchShinesWhilePressed) {
    runningView = 7;
    engine::Director::instance().runWithScene(ConclusionPopup::scene());
    h.advance(7.05);
    ASSERT_EQ(runningSceneClass(), "Flash_Light");
    // The popup opened the experiment, so the fixture takes over the running lab instead of
    // creating its own with enter().
    adopt();
    // The experiment's own name goes first, then the lab's.
    const std::vector<std::string> names = h.events("analytics");
    // Needed before the next line: with fewer than two names, size() - 2 would wrap round to a
    // huge index.
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[names.size() - 2], "Quorvex_Flash_Light");
    EXPECT_EQ(names.back(), "Quorvex_PlayAreaBG");
    playTo(19);
    EXPECT_EQ(lab->stepCounter, 19);
    EXPECT_EQ(lab->nightScreen->scaleX(), 1.0f);

    h.down(kTorch);
    // The conclusion is timed from the press, not from the release. The light is held for 1 s, and
    // the last wait fills up what remains of the 3.05 s.
    const double pressed = now();
    EXPECT_TRUE(lab->torchBeam->isVisible());
    EXPECT_EQ(lab->torchPopup->pictureName(), "popup_on_p7.png");
    EXPECT_FALSE(lab->settingPanel->menuButton->isVisible());
    h.advance(1.0);
    h.up(kTorch);
    EXPECT_FALSE(lab->torchBeam->isVisible());
    EXPECT_EQ(lab->torchPopup->pictureName(), "popup_off_p7.png");
    h.advance(pressed + 3.05 - now());

    EXPECT_EQ(played(kVoiceOvers), kVoiceOvers);
    EXPECT_FALSE(lab->isTouchEnabled());
    EXPECT_NEAR(expectConclusion(7, 500000000, 12) - pressed, 3.0, 0.03);
}

TEST_F(Experiment07, EachDropRestsTouchesHalfASecondAndTheVoiceComesASecondLater) {
    enter();
    EXPECT_TRUE(h.played("take a sheet of paper.mp3"));
    h.advance(2.6);
    EXPECT_EQ(lab->paper->position(), (Vec2{540, 300}));
    ASSERT_GT(carry(kCarries[0]), 0);
    const double first = now();
    EXPECT_FALSE(lab->isTouchEnabled());
    EXPECT_EQ(lab->cell1->scaleX(), 1.0f);
    // Items are hidden by scaling them to 0, so scaleX tells whether one is shown. The placed cell
    // takes over from the one in hand, and the next icon turns fully opaque.
    EXPECT_EQ(lab->cellsInHand->scaleX(), 0);
    EXPECT_EQ(lab->panelCells2->opacity(), 255);
    h.advance(0.55);
    EXPECT_TRUE(lab->isTouchEnabled());
    // There is no voice for step 2: the effects only stop.
    h.advance(0.55);
    EXPECT_EQ(countOf("effect", "take 2 pencil cells and put them together.mp3"), 1);
    ASSERT_GT(carry(kCarries[1]), 0);
    const double second = now();
    h.advance(1.05);
    EXPECT_NEAR(*timeOf("effect", "join them with the tap.mp3") - second, 1.0, 0.03);
    EXPECT_GT(second - first, 0.5);
}

TEST_F(Experiment07, TheLedMakesTheAnodeVoiceWaitWhileThePanelGoesOutAndBack) {
    enter();
    playTo(6);
    ASSERT_GT(carry(kCarries[3]), 0);
    const double dropped = now();
    h.advance(2.7); // the panel's first slot leaves last, 2.1 to 2.6 s after the drop
    EXPECT_EQ(lab->playArea->panelSlots[1]->position().x, -100) << "out";
    // Each wait runs to a fixed time after the drop, so the earlier waits do not add up. The
    // wire's icon is still hidden at 3.45 s and shown by 3.55 s, while the panel is on its way
    // back.
    h.advance(dropped + 3.45 - now());
    EXPECT_EQ(lab->panelWire->scaleX(), 0);
    h.advance(0.1);
    EXPECT_EQ(lab->panelWire->opacity(), 255);
    EXPECT_EQ(lab->panelTape2->scaleX(), 1.0f);
    h.advance(dropped + 4.05 - now());
    EXPECT_NEAR(*timeOf("effect", "attach a piece of wire to the anode of the LED bulb.mp3") - dropped, 4.0,
                0.03);
    h.advance(dropped + 4.55 - now());
    // 105 is the slot's place in view; -100 above was beyond the left edge.
    EXPECT_EQ(lab->playArea->panelSlots[1]->position().x, 105) << "and back in";
}

TEST_F(Experiment07, BothWiresComeFromTheOneIconWhichStaysInSight) {
    enter();
    playTo(8);
    h.down(kIcon1);
    EXPECT_EQ(lab->stepCounter, 9);
    EXPECT_GT(lab->panelWire->scaleX(), 0.9f) << "the icon is not taken away";
    // The held wire hangs 50 above the finger, so a finger at y = 420 puts it at 470.
    h.move({500, 420});
    EXPECT_EQ(lab->anodeWire->position(), (Vec2{500, 470}));
    h.move({700, 260});
    ASSERT_EQ(lab->stepCounter, 10);
    h.up({700, 260});
    // The drop was made with the wire at about (700, 310), yet it ends at its fixed place. The
    // same sprite stays on the table, while the second wire needs another.
    EXPECT_EQ(lab->anodeWire->position(), (Vec2{530, 300})) << "the picture in hand is the placed one";
    EXPECT_EQ(lab->anodeWire->scaleX(), 1.0f);
    EXPECT_EQ(lab->anodeWire->zOrder(), 3);
    h.advance(1.1);
    ASSERT_GT(carry(kCarries[5]), 0);
    // The icon is dimmed only now, when both wires have been taken from it.
    EXPECT_EQ(lab->panelWire->opacity(), 100);
    EXPECT_EQ(lab->cathodeWire->scaleX(), 1.0f);
    h.advance(0.6);
    EXPECT_EQ(lab->paper->numberOfRunningActions(), 1) << "the paper pulses to be rolled";
}

namespace {
// The waiting step, where the released item must return, and whether its icon vanishes while it is
// held. The icon stays for the first wire and the first tape because more are still to be taken
// from it, and goes for the last tape.
struct ReleaseCase {
    int step;
    Vec2 back;
    bool iconHides;
};
class Releases07 : public Experiment07, public ::testing::WithParamInterface<ReleaseCase> {};
} // namespace

TEST_P(Releases07, ALetGoItemGoesBackToItsSlotAndItsIconPulsesAgain) {
    const ReleaseCase& c = GetParam();
    enter();
    playTo(c.step);
    // Finds the carry for the tested step. The ASSERT after it stops a case whose step has no row,
    // such as 12.
    const Step* s = nullptr;
    for (const Step& row : kCarries)
        if (row.step == c.step) s = &row;
    ASSERT_NE(s, nullptr);
    // Every step other than 0 and 8 is taken as a tape step, here and for the icon below. A new
    // case for the paper, the LED or the second wire needs a branch of its own in both.
    engine::Sprite* const inHand = c.step == 0   ? lab->cellsInHand
                                   : c.step == 8 ? lab->anodeWire
                                                 : lab->tapeInHand;
    engine::Sprite* const icon = c.step == 0   ? lab->panelCells1
                                 : c.step == 8 ? lab->panelWire
                                               : lab->panelTape2;
    h.down(s->icon);
    EXPECT_EQ(icon->scaleX() == 0, c.iconHides);
    h.move(kAway);
    h.up(kAway);
    EXPECT_EQ(lab->stepCounter, c.step);
    EXPECT_EQ(lab->hintOverlay->ringSprite->opacity(), 0);
    h.advance(0.55);
    EXPECT_EQ(inHand->position(), c.back);
    EXPECT_EQ(inHand->scaleX(), 0);
    // The pulse changes the scale all the time, so the icon is only required to be near full size.
    // Exactly one action shows that the release did not add a second pulse.
    EXPECT_GT(icon->scaleX(), 0.9f);
    EXPECT_EQ(icon->numberOfRunningActions(), 1) << "pulsing";
    EXPECT_GT(carry(*s), 0) << "and it can be taken again";
}

// The names come out as Step0, Step8 and so on. GoogleTest requires them to be unique, so no step
// may be listed twice.
INSTANTIATE_TEST_SUITE_P(Items, Releases07,
                         ::testing::Values(ReleaseCase{0, {130, 665}, true},
                                           ReleaseCase{8, {130, 665}, false},
                                           ReleaseCase{13, {130, 505}, false},
                                           ReleaseCase{17, {130, 505}, true}),
                         [](const auto& info) { return "Step" + std::to_string(info.param.step); });

TEST_F(Experiment07, TheWrapIsATapOnThePaperNotADrag) {
    enter();
    // Stops with the paper still flat; playTo(13) would already have rolled it.
    playTo(12);
    EXPECT_EQ(lab->stepCounter, 12);
    h.tap({900, 600}); // off the paper
    EXPECT_EQ(lab->stepCounter, 12);
    h.tap(kPaper);
    EXPECT_EQ(lab->stepCounter, 13);
    EXPECT_EQ(lab->paper->scaleX(), 0);
    EXPECT_EQ(lab->paperRoll->scaleX(), 1.0f);
    EXPECT_EQ(lab->panelTape2->opacity(), 255);
    EXPECT_TRUE(h.played("paper fold.mp3"));
}

TEST_F(Experiment07, TheBackKeyLeavesWithoutStoppingTheSounds) {
    enter();
    playTo(4);
    // The key is pressed right after this drop, without waiting for touches to come back or for
    // the next voice.
    carry(kCarries[2]);
    pressBackKey();
    // The list stops the effects as it opens; level 7 itself does not.
    EXPECT_EQ(h.events("effects-stop").size(), 1u);
}
