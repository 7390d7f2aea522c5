// The host's view-scale text, whatever it holds, applied to a scene with pictures and a particle
// effect, which is then drawn: the scale stays sane and the renderer stays within its target.
#include "Globals.h"
#include "demoClass.h"

#include "engine/Director.h"
#include "engine/Harness.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {
struct World {
    engine::Harness harness{{.resources = QUORVEX_FUZZ_ASSETS}};
    std::unique_ptr<engine::SdlRenderer> screen = engine::SdlRenderer::createOffscreen(256, 192);
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    engine::Director& d = engine::Director::instance();
    engine::Scene* scene = engine::Scene::create();
    auto* picture = engine::Sprite::create("Main-BG.png");
    picture->setPosition({512, 384});
    scene->addChild(picture);
    if (auto* sparks = engine::ParticleSystem::create("pop.plist")) {
        sparks->setPosition({300, 300});
        scene->addChild(sparks);
    }
    if (d.runningScene())
        d.replaceScene(scene);
    else
        d.runWithScene(scene);
    world.harness.step();

    const std::string text(reinterpret_cast<const char*>(data), size);
    demoClass::ScaleMyView(text);
    if (!(ScalePixels >= 1 && ScalePixels <= 101)) std::abort();
    world.harness.advance(0.6);
    if (world.screen) d.drawScene(*world.screen);
    return 0;
}
