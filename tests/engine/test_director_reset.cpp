// The director's reset starts every run alike: nothing an earlier run did in the same process
// (particle systems made, pictures reported missing) changes what the next run draws or logs.
#include "engine/Director.h"
#include "engine/Harness.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderTarget.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using engine::Director;
using engine::Vec2;

// Keeps where the particles were drawn.
class ParticleRecorder : public engine::RenderTarget {
public:
    void drawPicture(const std::string&, const engine::Rect&, const engine::Rect&, const engine::Transform&,
                     engine::Color3, std::uint8_t, bool) override {}
    void drawText(const engine::TextBlock&, const engine::Transform&) override {}
    void drawParticles(const std::string&, const std::vector<engine::ParticleQuad>& particles, bool,
                       const engine::Transform&, std::uint8_t) override {
        for (const engine::ParticleQuad& q : particles)
            positions.push_back(q.position);
    }
    std::vector<Vec2> positions;
};

engine::ParticleSettings sparks() {
    engine::ParticleSettings s;
    s.texture = "white.png";
    s.maxParticles = 30;
    s.emissionRate = 300;
    s.life = 2;
    s.speed = 40;
    s.speedVar = 30;
    s.angleVar = 180;
    s.sourceVar = {20, 20};
    return s;
}

// A run that makes `earlier` systems first, then the one whose particles are recorded.
std::vector<Vec2> drawnAfter(int earlier) {
    engine::Harness h({.seed = 1});
    engine::Scene* scene = engine::Scene::create();
    Director::instance().runWithScene(scene);
    for (int i = 0; i < earlier; ++i)
        scene->addChild(engine::ParticleSystem::create(sparks()));
    auto* watched = engine::ParticleSystem::create(sparks());
    scene->addChild(watched);
    h.step(20);
    ParticleRecorder recorder;
    watched->draw(recorder, engine::Transform::translation(0, 0));
    return recorder.positions;
}
} // namespace

TEST(DirectorReset, ParticlesMadeInAnEarlierRunDoNotChangeTheNextRunsDraws) {
    const std::vector<Vec2> alone = drawnAfter(0);
    ASSERT_FALSE(alone.empty());
    drawnAfter(3);
    EXPECT_EQ(drawnAfter(0), alone);
}

TEST(DirectorReset, AMissingPictureIsReportedOnceInEveryRun) {
    for (int run = 0; run < 2; ++run) {
        engine::Harness h({.seed = 1});
        EXPECT_TRUE(Director::instance().firstReport("picture nowhere.png")) << run;
        EXPECT_FALSE(Director::instance().firstReport("picture nowhere.png")) << run;
    }
}
