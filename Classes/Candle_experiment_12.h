// Experiment 12, the candle and vinegar: vinegar and baking soda fizz in a glass, and the gas they
// give puts out a burning candle tipped over the glass's mouth, twice.
#pragma once

#include "ExperimentLayer.h"

namespace engine {
class ProgressTimer;
class Scene;
} // namespace engine

class Candle_experiment_12 : public ExperimentLayer {
public:
    static Candle_experiment_12* create();
    static engine::Scene* scene();
    bool init() override;

    /// Builds the panel items and bench objects of the current phase (1: glass, dish and
    /// candle; 2: vinegar, baking soda and lighter).
    void Phase_call(float dt = 0) override;
    /// The vinegar rises, one percent a call.
    void progressAction(float dt);
    /// The fizz of the baking soda.
    void bakingSodaSound(float dt);
    /// The candle goes out over the glass.
    void off_candle(float dt);
    /// Completion: progress to 13 (every experiment open) and the conclusion.
    void call_con(float dt = 0);

    /// 1 while the table is set up, 2 for the reaction.
    int phase = 1;
    /// How many times the candle has gone out, plus one.
    int blowOutCount = 1;
    /// The voice-over that asks to light the candle again plays only while this is 1.
    int igniteVoiceOnce = 1;

    /// Follows the lighter's flame tip while the lighter is carried; its box is what lights the wick.
    engine::Sprite* ignitionMarker = nullptr;

    // Phase 1.
    engine::Sprite* glassIcon = nullptr;
    engine::Sprite* plateIcon = nullptr;
    engine::Sprite* candleIcon = nullptr;
    engine::Sprite* glassShadow = nullptr;
    engine::Sprite* glassBack = nullptr;
    engine::ProgressTimer* vinegarFill = nullptr;
    engine::Sprite* fizzFill = nullptr;
    engine::Sprite* pourStream = nullptr;
    engine::Sprite* vinegarTop = nullptr;
    engine::Sprite* glassFront = nullptr;
    engine::Sprite* plate = nullptr;
    engine::Sprite* candleShadow = nullptr;
    engine::Sprite* candle = nullptr;
    engine::Sprite* candleFlame = nullptr;
    // Phase 2.
    engine::Sprite* vinegarIcon = nullptr;
    engine::Sprite* bakingSodaIcon = nullptr;
    engine::Sprite* lighterIcon = nullptr;
    engine::Sprite* vinegarBottle = nullptr;
    engine::Sprite* bakingSoda = nullptr;
    engine::Sprite* lighter = nullptr;
    engine::Sprite* lighterFlame = nullptr;

protected:
    void onStepTouchBegan() override;
    void onStepTouchMoved() override;
    void onStepTouchEnded() override;

    void buildTables() override;

private:
    void buildPhase1();
    void buildPhase2();
    void litCandlePulses();
    void candleSetDown();
    void pourVinegar();
    void addBakingSoda();
    void lightTheCandle();
    void tipTheCandleOverTheGlass();
};
