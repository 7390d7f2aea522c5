// Experiment 3, the potato battery: a nail and a coin in each of two potatoes, wires joining
// them, and a calculator that works once both free clips are on its terminals.
#pragma once

#include "ExperimentLayer.h"

namespace engine {
class Scene;
}

class Electricity_from_potato : public ExperimentLayer {
public:
    static Electricity_from_potato* create();
    static engine::Scene* scene();
    bool init() override;

    /// Touches on, the panel in, and the current phase's icons and scene objects.
    void Phase_call(float dt = 0) override;
    /// The first voice of phase 1.
    void call_sound(float dt = 0);
    /// The calculator shows whether both clips are on its terminals.
    void cal_on_off(float dt = 0);
    /// Clip taps may be handled again.
    void touch_on_button_meth(float dt = 0);
    /// Completion: progress to 4 and the conclusion.
    void call_con(float dt = 0);

    /// 1 while nails and coins go in (steps 0-7), 2 for the wires and the calculator.
    int phase = 1;
    /// 1 = the wire's free clip rests, 2 = it is on the calculator.
    int greenClip = 1;
    int blueClip = 1;
    /// 1 = a clip tap may be handled; 2 for 0.6 s after a tap.
    int tapReady = 1;
    /// Accepted taps that found both clips on the calculator.
    int circuitCheckCount = 0;
    /// 1 until the calculator's voice has played once, then 2.
    int calculatorVoicePending = 1;

    /// The scene objects, in the order they are built.
    engine::Sprite* panelNail1 = nullptr;
    engine::Sprite* panelNail2 = nullptr;
    engine::Sprite* panelCoin1 = nullptr;
    engine::Sprite* panelCoin2 = nullptr;
    engine::Sprite* nailInHand = nullptr;
    engine::Sprite* nail1 = nullptr;
    engine::Sprite* nail2 = nullptr;
    engine::Sprite* coinInHand = nullptr;
    engine::Sprite* coin1 = nullptr;
    engine::Sprite* coin2 = nullptr;
    engine::Sprite* potato1 = nullptr;
    engine::Sprite* potato2 = nullptr;
    // Phase 2.
    engine::Sprite* panelRedWire = nullptr;
    engine::Sprite* panelBlueWire = nullptr;
    engine::Sprite* panelGreenWire = nullptr;
    engine::Sprite* panelCalculator = nullptr;
    engine::Sprite* redWire = nullptr;
    engine::Sprite* blueWire = nullptr;
    engine::Sprite* blueCoinClip = nullptr;
    engine::Sprite* blueFreeClip = nullptr;
    engine::Sprite* greenWire = nullptr;
    engine::Sprite* greenNailClip = nullptr;
    engine::Sprite* greenFreeClip = nullptr;
    engine::Sprite* redWireInHand = nullptr;
    engine::Sprite* blueWireInHand = nullptr;
    engine::Sprite* greenWireInHand = nullptr;
    engine::Sprite* calculator = nullptr;

protected:
    void onStepTouchBegan() override;
    void onStepTouchEnded() override;
    void buildTables() override;

private:
    void buildPhase1();
    void buildPhase2();
    /// A tap at step 16: clips on or off the calculator, and the check of the circuit.
    void tapAtTheCalculator();
};
