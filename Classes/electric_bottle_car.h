// Experiment 1, the electric bottle car: a plastic bottle drilled, given straw axles with
// sticks, trimmed and glued, fitted with four drilled tyres, a motor, a battery and a glued
// propeller, wired up, and driven off along a road.
#pragma once

#include "ExperimentLayer.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class Scene;
class Sprite;
} // namespace engine

class electric_bottle_car : public ExperimentLayer {
public:
    static electric_bottle_car* create();
    static engine::Scene* scene();
    bool init() override;

    /// Turns the layer's touches back on after an animation.
    void touchEnable(float dt = 0);
    /// Stops all effects, then plays the voice-over of the current step (if it has one).
    void sound_call(float dt = 0);
    /// Rings the next target of the drilling, cutting and gluing steps (2, 12, 14, 32).
    void hintIndication(float dt = 0);
    /// Brings the next load of icons into the panel and slides the slots in.
    void penal_in(float dt = 0);
    /// Slides the four panel slots out.
    void penal_out(float dt = 0);
    /// Completion: progress to 2 and the conclusion.
    void call_con(float dt = 0);
    /// The framework's handlers, with this experiment's touch logs around them.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;

    // Bench objects, in the order of the member table.
    engine::Sprite* bottle = nullptr;
    engine::Sprite* bottleTop = nullptr;
    std::array<engine::Sprite*, 4> bottleHoles{};
    std::array<engine::Sprite*, 4> dropMarkers{};
    engine::Sprite* straw1 = nullptr;
    engine::Sprite* straw2 = nullptr;
    engine::Sprite* stick1 = nullptr;
    engine::Sprite* stick2 = nullptr;
    engine::Sprite* cutter = nullptr;
    engine::Sprite* glueBottle = nullptr;
    /// Rear tyres 0 and 1, front tyres 2 and 3; the right-side ones (1, 3) drawn flipped.
    std::array<engine::Sprite*, 4> wheels{};
    /// The four stick ends; after the tyres, [0] and [1] are the glue marks on the bottle.
    std::array<engine::Sprite*, 4> glueSpots{};
    engine::Sprite* motor = nullptr;
    engine::Sprite* battery = nullptr;
    engine::Sprite* propeller = nullptr;
    engine::Sprite* wire1 = nullptr;
    engine::Sprite* wire2 = nullptr;

    /// The close-up that slides in from the right over the bench, and its children.
    engine::Layer* closeUpLayer = nullptr;
    engine::Sprite* closeUpBackdrop = nullptr;
    engine::Sprite* closeUpFrame = nullptr;
    engine::Sprite* closeUpBottle = nullptr;
    engine::Sprite* driller = nullptr;
    /// The drill bit's hit box.
    engine::Sprite* drillTip = nullptr;
    /// Holes in the close-up bottle: 0, 2 on the left side, 1, 3 on the right.
    std::array<engine::Sprite*, 4> closeUpHoles{};
    engine::Sprite* closeUpTyre = nullptr;
    engine::Sprite* tyreHole = nullptr;
    engine::Sprite* closeUpPropeller = nullptr;
    engine::Sprite* glueTube = nullptr;
    engine::Sprite* propellerGlue = nullptr;
    engine::Sprite* roadBackdrop = nullptr;
    engine::Sprite* car = nullptr;
    engine::Sprite* carFan = nullptr;

    // Panel icons, by load.
    engine::Sprite* strawIcon1 = nullptr;
    engine::Sprite* strawIcon2 = nullptr;
    engine::Sprite* stickIcon1 = nullptr;
    engine::Sprite* stickIcon2 = nullptr;
    engine::Sprite* cutterIcon = nullptr;
    engine::Sprite* glueIcon1 = nullptr;
    std::array<engine::Sprite*, 4> tyreIcons{};
    engine::Sprite* glueIcon2 = nullptr;
    engine::Sprite* motorIcon = nullptr;
    engine::Sprite* batteryIcon = nullptr;
    engine::Sprite* propellerIcon = nullptr;
    engine::Sprite* wireIcon1 = nullptr;
    engine::Sprite* wireIcon2 = nullptr;

protected:
    void onStepTouchBegan() override;
    void onStepTouchMoved() override;
    void onStepTouchEnded() override;

private:
    void buildTables() override;
    void buildBench();
    void buildCloseUp();
    void buildPanelIcons();

    // The shared moves of this experiment.
    void touchesOffFor(float seconds);
    void soundCallAfter(float seconds);
    void benchPulse(engine::Node* node);
    void benchPulseAfter(engine::Node* node, float delay);
    void popOnce(engine::Node* node);
    void cueIcon(engine::Sprite* icon, bool withPulse = true);
    /// A tool put back after one stroke: to its slot and gone, its icon back 1.5 s later.
    void toolBackToSlot(engine::Sprite* tool, engine::Sprite* icon, engine::Vec2 slotPlace);
    void closeUpIn();
    void closeUpOut();
    void benchOff();
    void benchOn();
    void burstOf(const char* definition, engine::Vec2 at, engine::Node* parent);
    /// Whether a close-up member's box, in the close-up's own space, contains the touch point
    /// (the close-up may not be in view).
    [[nodiscard]] bool onBox(const engine::Node* node) const;
    [[nodiscard]] bool probeMeets(engine::Vec2 origin, engine::Size size, const engine::Node* node) const;

    // Steps of their own.
    void tapBottle();
    void takeDriller();
    void drillBottle();
    void cutStraws();
    void glueStickEnds();
    void tyreWaitStep(int tyre);
    void drillTyre(int tyre);
    void glueBottleMiddle();
    void tapPropeller();
    void glueThePropeller();
    void finaleSetUp();
    void drive();
};
