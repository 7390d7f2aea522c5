// Experiment 7, the paper flashlight: two pencil cells taped end to end, an LED and two wires on
// them, a sheet of paper rolled round them and taped; pressed, the torch shines in the dark.
#pragma once

#include "ExperimentLayer.h"

namespace engine {
class Scene;
}

class Flash_Light : public ExperimentLayer {
public:
    static Flash_Light* create();
    static engine::Scene* scene();
    bool init() override;

    /// Stops all effects and plays the voice for `stepCounter` (none for most steps).
    void sound_call(float dt = 0);
    /// Touches on again after a drop.
    void touchEnable(float dt = 0);
    /// The panel slides out.
    void penal_out(float dt = 0);
    /// The second panel load: the wire and the tape.
    void penal_in(float dt = 0);
    /// Completion: progress to 8 and the conclusion.
    void call_con(float dt = 0);

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    /// The scene objects, in the order they are built.
    engine::Sprite* panelCells1 = nullptr;
    engine::Sprite* panelCells2 = nullptr;
    engine::Sprite* panelTape = nullptr;
    engine::Sprite* panelLed = nullptr;
    engine::Sprite* panelWire = nullptr;
    engine::Sprite* panelTape2 = nullptr;
    engine::Sprite* cellsInHand = nullptr;
    engine::Sprite* tapeInHand = nullptr;
    engine::Sprite* paper = nullptr;
    engine::Sprite* led = nullptr;
    engine::Sprite* ledInHand = nullptr;
    engine::Sprite* anodeWire = nullptr;
    engine::Sprite* cathodeWire = nullptr;
    engine::Sprite* shortWireInHand = nullptr;
    engine::Sprite* cell1 = nullptr;
    engine::Sprite* cell2 = nullptr;
    engine::Sprite* tapeOnCell = nullptr;
    engine::Sprite* tape1 = nullptr;
    engine::Sprite* tape2 = nullptr;
    engine::Sprite* tape3 = nullptr;
    engine::Sprite* paperRoll = nullptr;
    engine::Sprite* torchPopup = nullptr;
    engine::Sprite* nightScreen = nullptr;
    engine::Sprite* torchBeam = nullptr;

protected:
    void onStepTouchBegan() override;
    void onStepTouchEnded() override;
    void buildTables() override;

private:
    /// What every drop does after the common landing: touches off for 0.5 s, the placed
    /// picture in with its pop, the next voice and the next icon.
    void dropped(engine::Node* inHand, engine::Node* placed, engine::Node* nextIcon);
    void wanted(engine::Node* icon);
    void wrapThePaper();
    void torchReady();
};
