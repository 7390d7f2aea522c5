// Bursts and the celebration are added to the overlay and left there: a finished burst
// removes itself, and the scene takes the rest with it.
#include "ParticleSetup.h"

#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/SoundPlayer.h"
#include "engine/Touch.h"

using namespace engine;

ParticleSetup* ParticleSetup::create() {
    return createAndInit<ParticleSetup>();
}

bool ParticleSetup::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

void ParticleSetup::ResetParticle(bool full, Vec2 point, float delay) {
    fullScreen = full;
    burstPoint = point;
    scheduleOnce(&ParticleSetup::ShowParticle, delay);
}

void ParticleSetup::ShowParticle(float) {
    Director& director = Director::instance();
    if (fullScreen) {
        director.sound().playEffect("Sparkling.m4a");
        if (auto* effect = ParticleSystem::create("Complete_Particle.plist")) {
            effect->setName("celebration");
            effect->setScale(1.0f);
            effect->setPosition({384, 768});
            addChild(effect, 9990);
            effect->resetSystem();
        }
        return;
    }
    // The pick is only logged: every burst uses the same definition.
    const int pick = director.random().range(0, 6);
    if (auto* effect = ParticleSystem::create("pop.plist")) {
        effect->setName("burst");
        effect->setScale(1.0f);
        effect->setPosition(burstPoint);
        addChild(effect, 10000);
        effect->resetSystem();
    }
    director.sound().playEffect("Sparkling.m4a");
    engine::log("Particle No : %d", pick + 1);
}
