// The lab room behind every experiment: the background, the animated machines and bottles,
// the side panel whose slots hold the items to take, and the idle timer experiments arm.
#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

#include <array>

namespace engine {
class ParticleSystem;
class Sprite;
} // namespace engine

class PlayAreaBG : public engine::Layer {
public:
    /// A play area already built (`set_bg` ran) that marks the audio as an experiment's
    /// (`var_which_class` = 10); the instruction popup uses it.
    static PlayAreaBG* create();
    /// A play area not built yet: the experiment adds it and then calls `set_bg` itself.
    static PlayAreaBG* createUnbuilt();
    bool init() override;

    /// Builds the room and starts its animations; sends the screen name "Quorvex_PlayAreaBG".
    /// Call once.
    void set_bg();
    /// Slides slots 1 ... n in (slot i after i x 0.5 s).
    void panel_selection_in(int n);
    /// Slides slots n ... 1 out (the lowest slot leaves first).
    void panel_selection_out(int n);
    /// Arms the idle timer; rearming while it is pending keeps the first delay.
    void idealSound(int seconds);
    /// Cancels the idle timer.
    void idealSound_stop();
    /// The idle timer's handler; it has no effect.
    void idealSound_call(float dt);

    /// Starts the machine's lights and lightning (0.5 s after set_bg).
    void machine_animation_meth(float dt);
    /// Lights the beaker's burner and boils its liquid (0.5 s after set_bg).
    void Beaker_set_animation_meth(float dt);
    /// Lights the green flask's burner and starts its looped bubbling sound (0.5 s after set_bg).
    void green_beaker_animation_meth(float dt);
    /// Adds a new fuel-overload puff above the green beaker (every 2.5 s).
    void part_call(float dt);
    /// A bottle bubbles on its own, every 3.5 to 6.5 s (the interval is drawn per schedule).
    void Blue_right_Bottle_animation_meth(float dt);
    void Pink_Right_Bottle_animation_meth(float dt);
    /// Makes both bottles tappable again.
    void var_replace(float dt);

    /// Taps on the bottles; moved and ended only record the touch point.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    static constexpr int kSlotCount = 21;

    /// The room's pictures, built by set_bg (null before).
    engine::Sprite* background = nullptr;
    engine::Sprite* machine = nullptr;
    engine::Sprite* rightLight = nullptr;
    engine::Sprite* leftLight = nullptr;
    engine::Sprite* lightning = nullptr;
    engine::Sprite* beakerSet = nullptr;
    engine::Sprite* beakerFlame = nullptr;
    engine::Sprite* hotLiquid = nullptr;
    engine::Sprite* greenBeaker = nullptr;
    engine::Sprite* pipe = nullptr;
    engine::Sprite* greenBeakerFlame = nullptr;
    engine::Sprite* testTubeSet = nullptr;
    /// Yellow, blue, pink and sky-blue bubbles rising from the test tubes.
    std::array<engine::Sprite*, 4> bubbles{};
    /// Base, scheduled-animation and touch-animation sprites, stacked.
    std::array<engine::Sprite*, 3> blueBottles{};
    std::array<engine::Sprite*, 3> pinkBottles{};
    /// The side panel's item boxes; slots 1-4 are used, the others stay parked.
    std::array<engine::Sprite*, kSlotCount> panelSlots{};
    /// 1 when the bottle may be tapped.
    int blueReady = 0;
    int pinkReady = 0;
    /// The last touch in the layer's space.
    engine::Vec2 touchPoint;
    /// The most recent puff of the periodic fuel effect (null until the first).
    engine::ParticleSystem* lastFuelParticle = nullptr;

private:
    void readTouch(const std::vector<engine::Touch*>& touches);
    float bottleInterval();
    bool built_ = false;
};
