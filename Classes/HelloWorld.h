// The title screen: an animated lab whose lamp starts the game and whose title speaks the
// game's name when touched.
#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

#include <vector>

namespace engine {
class Menu;
class MenuItem;
class MenuItemImage;
class ParticleSystem;
class Sprite;
class Touch;
} // namespace engine

class HelloWorld : public engine::Layer {
public:
    static HelloWorld* create() { return engine::createAndInit<HelloWorld>(); }
    /// A new scene holding a new title layer.
    static engine::Scene* scene();
    bool init() override;

    /// Speaks the game's title ("Quorvex.mp3"), 2 s after creation.
    void title_sound(float dt);
    /// The sound button: toggles `Music`, the bees and the music volume.
    void Call_Sound(engine::MenuItem* sender);
    /// Leaves for the selection screen (1 s after the lamp was touched).
    void Call_PlayAction(float dt);
    /// Lets the title be shaken again (2 s after a shake began).
    void EnableTitleFlag(float dt);
    /// Adds a puff of smoke over the left test tube (every 5 s).
    void Particle_LeftTestTube(float dt);
    /// Adds a puff of smoke over the right test tube (every 3 s).
    void Particle_RightTestTube(float dt);

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    /// Pokes the host and stays: the back key never leaves the title.
    void keyBackClicked() override;

    /// 1 until play was touched, then 0 (play is accepted once).
    int playEnabled = 1;
    /// 1 while the title shakes (2 s), else 0.
    int titleBusy = 0;

private:
    /// The touch in this layer's space.
    [[nodiscard]] engine::Vec2 locationOf(const std::vector<engine::Touch*>& touches) const;

    engine::Sprite* background = nullptr;
    engine::Sprite* leftStick = nullptr;
    engine::Sprite* rightStick = nullptr;
    engine::Sprite* yellowLens = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* light = nullptr;
    engine::Sprite* leftTestTube = nullptr;
    engine::Sprite* rightTestTube = nullptr;
    engine::Sprite* lampSprite = nullptr;
    engine::MenuItemImage* titleSoundButton = nullptr;
    engine::Menu* titleSoundMenu = nullptr;
    engine::ParticleSystem* soundParticle = nullptr;
    engine::Vec2 touchPoint;
};
