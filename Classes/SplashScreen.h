// The maker's picture, shown for one second before the title.
#pragma once

#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class SplashScreen : public engine::Layer {
public:
    static SplashScreen* create() { return engine::createAndInit<SplashScreen>(); }
    /// A new scene holding a new splash layer.
    static engine::Scene* scene();
    bool init() override;

    /// Starts the title music and replaces the scene with the title (1 s after creation).
    void RunMyScene(float dt);

private:
    engine::Sprite* splash = nullptr;
};
