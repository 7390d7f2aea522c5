// The pencil-line circuit played through touches at design coordinates: the battery, the line
// rubbed onto the paper, the two wires, the LED, and the legs connected and released.
#include "experiment_test_support.h"

#include "ConclusionPopup.h"
#include "HintAnimation.h"
#include "Phase4_Paper.h"
#include "PlayAreaBG.h"

#include "engine/Sprite.h"
#include "engine/Store.h"

using engine::Vec2;

namespace {
constexpr Vec2 kSlot1{105, 665}, kSlot2{105, 500}, kSlot3{105, 335}, kSlot4{105, 170};
// Where the Part shows each item's ring: a finger there holds the item on its place.
constexpr Vec2 kBattery{765, 295}, kRedLead{750, 345}, kGreenLead{778, 345}, kLed{560, 260};
constexpr Vec2 kOnTheLine{560, 250}; // held 40 higher, the pencil's tip is on the line
constexpr Vec2 kRedPlug{705, 268}, kGreenPlug{670, 320};
constexpr Vec2 kAway{300, 120};

const std::vector<std::string> kVoiceOvers = {
    "StartInstructionSound_4.mp3",
    "take a bettery.mp3",
    "take a pencil.mp3",
    "take a wire.mp3",
    "take another wire and connect to the bettery and another pencil mark.mp3",
    "take an LED bulb.mp3",
    "connect both ends to the tube pencil marks.mp3",
    "release the connection and see what happens.mp3"};

enum Stage { Start, Battery, Pencil, RedWire, GreenWire, Led };

class Experiment04 : public ExperimentTest<Phase4_Paper> {
protected:
    void enter() { ExperimentTest::enter(4); }
    // Carries the item of `slot` to `to`; returns when `placed` became 1 (or -1).
    double carry(Vec2 slot, Vec2 to, const int& placed) {
        const double at = dragUntil(slot, to, [&placed] { return placed == 1; });
        h.advance(0.6); // past the dead time after the touch-end
        return at;
    }
    // With the pencil in the finger: `strokes` moves to and fro of `width` along the line.
    void rub(int strokes, float width = 40) {
        for (int i = 0; i < strokes; ++i) {
            h.step(3);
            h.move(kOnTheLine + Vec2{i % 2 == 0 ? width : 0, 0});
        }
    }
    void drawTheLine() {
        h.down(kSlot2);
        h.move(kOnTheLine); // the stroke in from the panel counts too
        rub(60);
        h.up(kOnTheLine);
        h.advance(0.6);
    }
    void playTo(Stage stage) {
        h.advance(2.6);
        if (stage >= Battery) {
            ASSERT_GT(carry(kSlot1, kBattery, lab->batteryPlaced), 0);
        }
        if (stage >= Pencil) drawTheLine();
        if (stage >= RedWire) {
            ASSERT_GT(carry(kSlot3, kRedLead, lab->redWirePlaced), 0);
        }
        if (stage >= GreenWire) {
            ASSERT_GT(carry(kSlot4, kGreenLead, lab->greenWirePlaced), 0);
            h.advance(2.5); // the LED's slot comes back in
        }
        if (stage >= Led) {
            ASSERT_GT(carry(kSlot1, kLed, lab->ledPlaced), 0);
        }
    }
    void tapAndWait(Vec2 p, double seconds = 0.3) {
        h.tap(p);
        h.advance(seconds);
    }
};
} // namespace

TEST_F(Experiment04, FromTheInstructionToTheListTheLightGoesOutAfterThePrompt) {
    runningView = 4;
    engine::Director::instance().runWithScene(ConclusionPopup::scene());
    h.advance(6.05);
    ASSERT_EQ(runningSceneClass(), "Phase4_Paper");
    adopt();
    EXPECT_EQ(countOf("analytics", "Quorvex_Phase4_Paper"), 1);
    h.advance(5.1); // the first voice at 5.05 s; a pick-up cuts the voice playing short
    playTo(Led);
    h.advance(1.6);
    tapAndWait(kRedPlug);
    tapAndWait(kGreenPlug);
    EXPECT_EQ(lab->led->pictureName(), "P4_light_on.png");
    h.advance(3.0);
    tapAndWait(lab->redLedPlug->position());
    const double broken = now() - 0.3;
    EXPECT_EQ(lab->led->pictureName(), "P4_light_off.png");
    h.advance(2.6);

    EXPECT_EQ(played(kVoiceOvers), kVoiceOvers);
    EXPECT_NEAR(expectConclusion(4, 705032704, 12) - broken, 2.0 + 0.5, 0.03);
}

TEST_F(Experiment04, TheDropIsDecidedByTheRaisedPointNotThePicture) {
    enter();
    h.advance(2.6);
    h.down(kSlot1);
    EXPECT_EQ(lab->dragMode, 1);
    EXPECT_EQ(lab->panelBattery->opacity(), 0);
    // The battery in hand overlaps the placed one, but the raised point is above its box.
    h.move({765, 340});
    EXPECT_EQ(lab->batteryInHand->position(), (Vec2{765, 380}));
    EXPECT_TRUE(lab->batteryInHand->boundingBox().intersects(lab->battery->boundingBox()));
    EXPECT_EQ(lab->batteryPlaced, 0);
    h.move({765, 300});
    EXPECT_EQ(lab->batteryPlaced, 1);
    EXPECT_EQ(lab->batteryInHand->position(), ExperimentLayer::kParked);
    h.up({765, 300});
    h.advance(0.1);
    EXPECT_EQ(lab->battery->opacity(), 255);
    EXPECT_EQ(lab->panelPencil->opacity(), 255);
}

TEST_F(Experiment04, ALetGoItemGoesBackToItsSlotAndTouchesWaitBriefly) {
    enter();
    playTo(Battery);
    h.down(kSlot2);
    h.move(kAway);
    h.up(kAway);
    EXPECT_EQ(lab->dragMode, 0);
    EXPECT_EQ(lab->touchAllowed, 0);
    h.step();
    h.tap(kSlot2); // within the 0.55 s after a touch-end: ignored
    EXPECT_EQ(lab->dragMode, 0);
    h.advance(0.5);
    EXPECT_EQ(lab->pencilInHand->position(), lab->playArea->panelSlots[2]->position());
    EXPECT_EQ(lab->pencilInHand->anchorPoint(), (Vec2{0.5f, 0.5f}));
    h.advance(0.05);
    EXPECT_EQ(lab->pencilInHand->opacity(), 0);
    EXPECT_EQ(lab->panelPencil->opacity(), 255);
    EXPECT_EQ(lab->touchAllowed, 1);
    h.down(kSlot2);
    EXPECT_EQ(lab->dragMode, 2) << "taken again";
    EXPECT_EQ(lab->pencilInHand->anchorPoint(), (Vec2{0.5f, 0}));
    h.up(kSlot2);
}

TEST_F(Experiment04, RubbingDarkensTheLineStrokeByStrokeAndItsSoundAtMostTwiceASecond) {
    enter();
    playTo(Battery);
    h.trace().clear();
    h.down(kSlot2);
    h.move(kOnTheLine);
    EXPECT_EQ(lab->pencilLine->opacity(), 5) << "the stroke in from the panel";
    rub(10, 8); // strokes shorter than 10 do not count
    EXPECT_EQ(lab->pencilLine->opacity(), 5);
    rub(21);
    EXPECT_EQ(lab->pencilLine->opacity(), 110);
    h.up(kOnTheLine);
    EXPECT_EQ(lab->pencilDone, 0);
    h.advance(0.6);

    // Taken again, the same line goes on darkening: 48 counted strokes make 240 (the first
    // move of a rub lands where the last stroke ended, and does not count).
    h.down(kSlot2);
    h.move(kOnTheLine + Vec2{40, 0});
    rub(26);
    EXPECT_EQ(lab->pencilLine->opacity(), 240);
    EXPECT_EQ(lab->pencilDone, 0);
    rub(1);
    EXPECT_EQ(lab->pencilDone, 1) << "the 49th stroke finishes it";
    EXPECT_EQ(lab->pencilLine->opacity(), 255);
    EXPECT_EQ(lab->pencilInHand->opacity(), 0);
    EXPECT_EQ(lab->panelRedWire->opacity(), 255);
    rub(4);
    EXPECT_EQ(lab->pencilLine->opacity(), 255);
    h.up(kOnTheLine);

    // 3 frames a stroke: the drag sound restarts every 0.5 s, not on every stroke.
    const std::vector<double> starts = [&] {
        std::vector<double> out;
        for (const engine::TraceEvent& e : h.trace().events())
            if (e.event == "effect" && e.words == "pencil drag.mp3") out.push_back(e.time);
        return out;
    }();
    ASSERT_GT(starts.size(), 2u);
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_GE(starts[i] - starts[i - 1], 0.49);
    h.advance(0.6);
    EXPECT_TRUE(h.played("take a wire.mp3"));
}

TEST_F(Experiment04, TheSecondWireTakesThePanelAwayAndBringsTheLed) {
    enter();
    playTo(RedWire);
    const double laid = carry(kSlot4, kGreenLead, lab->greenWirePlaced);
    ASSERT_GT(laid, 0);
    EXPECT_EQ(lab->greenLedPlug->opacity(), 255);
    h.advance(laid + 1.95 - now());
    EXPECT_EQ(lab->panelLed, nullptr);
    h.advance(0.1);
    ASSERT_NE(lab->panelLed, nullptr);
    EXPECT_EQ(lab->panelPhase, 2);
    EXPECT_EQ(lab->panelLed->parent(), lab->playArea->panelSlots[1]);
    h.advance(1.1);
    EXPECT_NEAR(*timeOf("effect", "take an LED bulb.mp3") - laid, 2.0 + 1.05, 0.03);
}

namespace {
// Taps on the LED's legs after it is placed, and what they lead to.
struct LegCase {
    const char* what;
    std::vector<std::pair<double, int>> taps; // seconds after the LED's voice, 1 red / 2 green
    bool completes;
};
class Legs04 : public Experiment04, public ::testing::WithParamInterface<LegCase> {};
} // namespace

TEST_P(Legs04, TheLightMustGoOutAfterThePromptToComplete) {
    enter();
    playTo(Led);
    h.advance(1.6);
    const double start = now();
    for (const auto& [at, plug] : GetParam().taps) {
        h.advance(start + at - now());
        h.tap(plug == 1 ? lab->redLedPlug->position() : lab->greenLedPlug->position());
    }
    h.advance(2.6);
    EXPECT_EQ(lab->completionScheduled == 1, GetParam().completes) << GetParam().what;
    EXPECT_EQ(con4 != nullptr, GetParam().completes) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Taps, Legs04,
    ::testing::Values(LegCase{"both legs, then nothing", {{0.0, 1}, {0.4, 2}}, false},
                      LegCase{"broken before the prompt", {{0.0, 1}, {0.4, 2}, {1.0, 1}}, false},
                      LegCase{"broken after the prompt", {{0.0, 1}, {0.4, 2}, {3.8, 2}}, true},
                      // The prompt still plays at 3 s though the circuit is open by then.
                      LegCase{"opened early, broken again after the prompt",
                              {{0.0, 1}, {0.4, 2}, {1.0, 1}, {1.5, 1}, {3.8, 1}},
                              true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(Experiment04, ThePromptComesThreeSecondsAfterTheCircuitFirstClosed) {
    enter();
    playTo(Led);
    h.advance(1.6);
    tapAndWait(kRedPlug);
    h.tap(kGreenPlug);
    const double closed = now();
    h.advance(1.0);
    tapAndWait(lab->redLedPlug->position());
    tapAndWait(lab->redLedPlug->position()); // closed again: the prompt is not put off
    h.advance(closed + 3.05 - now());
    const auto prompt = timeOf("effect", "release the connection and see what happens.mp3");
    ASSERT_TRUE(prompt.has_value());
    EXPECT_NEAR(*prompt - closed, 3.0, 0.03);
    EXPECT_NE(lab->releasePrompted, 0u);
    EXPECT_EQ(lab->hintOverlay->ringSprite->position(), (Vec2{670, 275}));
}

TEST_F(Experiment04, TheBackKeyWhileDrawingLeavesWithoutProgress) {
    enter();
    playTo(Battery);
    h.down(kSlot2);
    h.move(kOnTheLine);
    rub(6);
    pressBackKey();
    EXPECT_EQ(h.trace().events().front().event, "effects-stop");
}
