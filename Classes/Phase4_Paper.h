// Experiment 4, the pencil-line circuit: a thick pencil line on paper conducts, so an LED whose
// legs touch the line's two marks, wired to a battery, lights up.
#pragma once

#include "ExperimentLayer.h"

namespace engine {
class Scene;
}

class Phase4_Paper : public ExperimentLayer {
public:
    static Phase4_Paper* create();
    static engine::Scene* scene();
    bool init() override;

    /// Re-arms the idle hook, then the voice of `voiceIndex`.
    void setAudioSound(float dt = 0) override;
    /// The idle hook; this experiment has no idle reminder.
    void idealSound(float dt = 0);
    void setTouchON(float dt = 0);
    void setSoundON(float dt = 0);
    /// The second panel load: the LED.
    void show2NDpanel(float dt = 0);
    /// The LED lights while both its legs touch the pencil marks.
    void checkLight();
    /// The voice asks the child to break the circuit.
    void soundOther1(float dt = 0);
    void LevelComplate(float dt = 0);
    /// Completion: progress to 5 and the conclusion.
    void call_con(float dt = 0);

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    /// 1 = "pencil drag.mp3" may start again.
    int pencilSoundReady = 1;
    /// 1 = battery, pencil and wires in the panel, 2 = the LED, 0 = nothing left.
    int panelPhase = 1;
    /// Where the last counted pencil stroke ended.
    engine::Vec2 strokeAnchor;
    int batteryPlaced = 0, pencilDone = 0, redWirePlaced = 0, greenWirePlaced = 0, ledPlaced = 0,
        redLegConnected = 0, greenLegConnected = 0;
    /// The release prompt's sound id once it has started (0 before).
    unsigned releasePrompted = 0;
    int completionScheduled = 0;

    /// The scene objects, in the order they are built.
    engine::Sprite* paper = nullptr;
    engine::Sprite* pencilLine = nullptr;
    engine::Sprite* battery = nullptr;
    engine::Sprite* greenLead = nullptr;
    engine::Sprite* redLead = nullptr;
    engine::Sprite* redBatteryPlug = nullptr;
    engine::Sprite* greenBatteryPlug = nullptr;
    engine::Sprite* redLedPlug = nullptr;
    engine::Sprite* greenLedPlug = nullptr;
    engine::Sprite* led = nullptr;
    engine::Sprite* batteryInHand = nullptr;
    engine::Sprite* pencilInHand = nullptr;
    engine::Sprite* redWireInHand = nullptr;
    engine::Sprite* greenWireInHand = nullptr;
    engine::Sprite* ledInHand = nullptr;
    /// Panel icons (the LED's comes with the second load).
    engine::Sprite* panelBattery = nullptr;
    engine::Sprite* panelPencil = nullptr;
    engine::Sprite* panelRedWire = nullptr;
    engine::Sprite* panelGreenWire = nullptr;
    engine::Sprite* panelLed = nullptr;

protected:
    void onStepTouchBegan() override;
    void buildTables() override;

private:
    engine::Sprite* addPanelPicture(const char* name, const std::string& picture, int slot, float rotation,
                                    std::uint8_t opacity);
    /// The touch point 40 above the finger, where the item in hand is held.
    [[nodiscard]] engine::Vec2 raised() const;
    [[nodiscard]] bool raisedIn(const engine::Node* placed) const;
    /// A pick-up from a panel slot: the voice cut short, the item at the finger with its pop.
    void pickedUp(int mode, engine::Sprite* inHand, engine::Sprite* icon);
    /// A release before the drop: the item back to its slot and the icon back.
    void letGo(engine::Sprite* inHand, engine::Sprite* icon, int slot);
    /// A placed item: the picture in hand is put away and the placed ones appear with a pop.
    void placed(engine::Sprite* inHand, std::initializer_list<engine::Sprite*> shown);
    /// A panel icon becomes the item to take.
    void wanted(engine::Sprite* icon);
    void drawWithPencil();
    void batteryPlacedOnBench();
    void redWireLaid();
    void greenWireLaid();
    void ledPlacedOnPaper();
    void tapRedLedPlug();
    void tapGreenLedPlug();
};
