// Experiment 11, the homopolar motor: a battery and a disc magnet laid on the bench, the
// battery stood upright on the magnet, and a bent copper wire set on top that spins slowly,
// then faster and faster.
#pragma once

#include "ExperimentLayer.h"

namespace engine {
class Scene;
} // namespace engine

class homopolar_motor : public ExperimentLayer {
public:
    static homopolar_motor* create();
    static engine::Scene* scene();
    bool init() override;

    /// Stops all effects and plays the voice-over of the current step.
    void sound_call(float dt = 0);
    /// Touches back on after a drop; once the wire spins, also the celebration and the end.
    void touchEnable(float dt = 0);
    /// Completion: progress to 12 and the conclusion.
    void call_con(float dt = 0);

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    // The panel icons (slots 1-3), then the scene objects, in the order they are built.
    engine::Sprite* batteryIcon = nullptr;
    engine::Sprite* magnetIcon = nullptr;
    engine::Sprite* wireIcon = nullptr;
    engine::Sprite* battery = nullptr;
    engine::Sprite* copperWire = nullptr;
    engine::Sprite* magnet = nullptr;
    engine::Sprite* standingCell = nullptr;
    engine::Sprite* spinningWire = nullptr;
    /// The drop zone, moved per step (also `targetMarker`).
    engine::Sprite* dropMarker = nullptr;

protected:
    void buildTables() override;
    void onStepTouchBegan() override;

private:
    /// What every drop shares: touches off for 0.5 s, the next voice-over 1 s later.
    void dropped();
    void standTheBatteryUp();
    void spin();
};
