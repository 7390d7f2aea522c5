// The skeleton every experiment is built on: the shared overlays, the step counter, the touch
// prologue, the waiting-step table read by `check_Phases`, and the choreography that recurs in
// all twelve experiments (pulse, pop, pick-up from a panel slot, follow the finger, drop test
// against `targetMarker`, return to the panel, the way back to the list and `call_con`).
//
//   class my_experiment : public ExperimentLayer {
//       bool init() override;                 // add the overlays, build members, fill stepTable
//       void onStepTouchBegan() override {    // one switch on the step, a few named calls
//           switch (stepCounter) {
//           case 0: if (slotHit(1)) pickUp({glass}, glassIcon, {140, 650}, 0.3f, 0.5f, {524, 320});
//                   break;
//           }
//       }
//   };
#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}
class ConclusionPopup;
class HintAnimation;
class ParticleSetup;
class PlayAreaBG;
class SettingPanal;

class ExperimentLayer : public engine::Layer {
public:
    /// An opacity a waiting step gives a node.
    struct Opacity {
        engine::Node* node;
        std::uint8_t value;
    };
    /// A node that pulses forever between `scale` and `rest`, 0.5 s each way.
    struct Pulse {
        engine::Node* node;
        float scale;
        float rest = 1.0f;
    };
    /// One row of an experiment's waiting-step table: what is shown or dimmed, what pulses,
    /// where the drop zone goes (when it moves), the step's hint (when it has one) and the
    /// voice-over, played once without stopping the previous one (none when empty).
    struct WaitingStep {
        int step;
        std::vector<Opacity> opacities;
        std::vector<Pulse> pulses;
        std::optional<engine::Vec2> marker;
        std::function<void()> hint;
        std::string voice;
    };
    /// How a member is placed when it is created, in the order of the member tables.
    struct Placement {
        engine::Vec2 position;
        engine::Vec2 scale{1, 1};
        int z = 0;
        engine::Vec2 anchor{0.5f, 0.5f};
        std::uint8_t opacity = 255;
    };
    /// The usual place to keep an object off screen until it is used.
    static constexpr engine::Vec2 kParked{10000, 10000};

    /// The global that keeps level n's conclusion popup (`con1` ... `con12`); n is 1 ... 12.
    static ConclusionPopup*& conclusionOf(int level);

    /// Turns touches on and, while `touchAllowed` is 1, sets up the waiting step of the table
    /// for `stepCounter` (a step the table does not list does nothing).
    virtual void check_Phases(float dt = 0);

    /// The touch prologue (touch point, idle timer, `touchAllowed`), then the step's hook.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    /// Straight back to the experiment list; progress is not changed.
    void keyBackClicked() override;

    SettingPanal* settingPanel = nullptr;
    ParticleSetup* particleOverlay = nullptr;
    HintAnimation* hintOverlay = nullptr;
    PlayAreaBG* playArea = nullptr;
    /// The step machine: even waiting, odd in hand; 0 at creation.
    int stepCounter = 0;
    /// 1 while the experiment accepts touches.
    int touchAllowed = 1;
    /// Which of several draggable things the current touch holds (0 none).
    int dragMode = 0;
    /// The last touch in the layer's own space.
    engine::Vec2 touchPoint;
    /// The invisible drop zone; its bounding box is what a held object must touch.
    engine::Sprite* targetMarker = nullptr;

protected:
    /// The step hooks, called after the prologue while `touchAllowed` is 1. Default: nothing.
    virtual void onStepTouchBegan() {}
    virtual void onStepTouchMoved() {}
    virtual void onStepTouchEnded() {}

    // --- building ----------------------------------------------------------------------------
    void addSettingPanel(int z);
    void addParticleOverlay(int z);
    void addHintOverlay(int z);
    /// The lab at z 0, built with `set_bg`.
    void addPlayArea();
    /// The invisible drop zone "_0001_pink-bubble.png".
    engine::Sprite* addMarker(const char* name, engine::Vec2 position, float scale, int z);
    /// Names a new node, places it as `p` says and adds it to `parent` (the layer when null).
    template <class N>
    N* addMember(const char* name, N* node, const Placement& p, engine::Node* parent = nullptr) {
        place(name, node, p, parent);
        return node;
    }
    /// A sprite member in one call: picture, position, scale, z, anchor, opacity.
    engine::Sprite* addSprite(const char* name, const std::string& picture, const Placement& p,
                              engine::Node* parent = nullptr);
    /// A panel icon: a child (z 2) of panel slot `slot`, at `inSlot` in the slot's own space.
    engine::Sprite* addPanelIcon(const char* name, const std::string& picture, int slot, engine::Vec2 inSlot);

    // --- the waiting-step table ----------------------------------------------------------------
    /// Sets up the table's row for `stepCounter`, if there is one.
    void showWaitingStep();
    /// One row a waiting step; filled by the experiment once its members exist.
    std::vector<WaitingStep> stepTable;

    // --- choreography ------------------------------------------------------------------------
    /// Pulses forever: scale-to `scale`, scale-to `rest`, 0.5 s each.
    void pulse(engine::Node* node, float scale, float rest = 1.0f);
    /// A short pop: scale-to `first`, then `second`, 0.2 s each.
    void pop(engine::Node* node, float first, float second);
    /// Whether panel slot `slot`'s box contains the touch point.
    [[nodiscard]] bool slotHit(int slot) const;
    /// Whether the node's box contains the touch point.
    [[nodiscard]] bool hits(const engine::Node* node) const;
    /// Takes an item out of the panel: settings hidden, "Tap.mp3", the held sprites opaque at
    /// `place` with a pop, the icon gone, the ring at `dropZone` after 0.1 s, step + 1.
    void pickUp(std::initializer_list<engine::Node*> held, engine::Node* icon, engine::Vec2 place,
                float popFirst, float popSecond, engine::Vec2 dropZone);
    /// The held sprites go to the touch point.
    void follow(std::initializer_list<engine::Node*> held);
    /// Whether every held sprite's box meets the marker's (default `targetMarker`).
    [[nodiscard]] bool meetsTarget(std::initializer_list<engine::Node*> held,
                                   const engine::Node* marker = nullptr) const;
    /// A release away from the drop zone: the held sprites back to `place` in 0.2 s and gone,
    /// the icon back after 0.2 s, the ring hidden, step - 1.
    void returnToPanel(std::initializer_list<engine::Node*> held, engine::Node* icon, engine::Vec2 place);
    /// Snaps a dropped object into place: move-to 0.4 s bounce-out with scale-to 1.0 in 0.4 s.
    void snapInto(engine::Node* node, engine::Vec2 place);
    /// A pushed object slides back to where it rests, sine-out.
    void slideBack(engine::Node* node, engine::Vec2 rest, float seconds);
    /// After a drop: settings shown again and the ring hidden.
    void landed();
    /// A particle burst at a point after a delay.
    void burst(engine::Vec2 point, float delay);
    /// Ends a step: the next even value, touches off, `check_Phases` after `checkDelay`.
    void advanceTo(int step, float checkDelay = 0.5f);
    /// Leaves for the experiment list, stopping the effects first when `backKeyStopsEffects`.
    void leaveToLevelScreen();
    /// The common part of `call_con` for `level`: progress to level + 1 unless already
    /// beyond, the conclusion popup kept in its `con` global at z `popupZ`, settings hidden,
    /// the conclusion started.
    void openConclusion(int level, int popupZ);

    /// Whether the back key stops the sound effects (default true; levels 6 and 7 do not).
    bool backKeyStopsEffects = true;

private:
    void readTouchPoint(const std::vector<engine::Touch*>& touches);
    void place(const char* name, engine::Node* node, const Placement& p, engine::Node* parent);
};
