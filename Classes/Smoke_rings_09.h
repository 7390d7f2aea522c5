// Experiment 9, smoke rings: a plastic bottle laid down and cut open, a balloon cut and fitted
// over the cut end, the bottle filled with smoke, and five taps on the balloon that each send a
// growing ring of smoke up and away.
#pragma once

#include "ExperimentLayer.h"

#include <vector>

namespace engine {
class ParticleSystem;
class Scene;
} // namespace engine

class Smoke_rings_09 : public ExperimentLayer {
public:
    static Smoke_rings_09* create();
    static engine::Scene* scene();
    bool init() override;

    /// Slides the four panel slots in and builds the icons and the bench objects, once.
    void Phase_call(float dt = 0) override;
    /// The smoke swirls inside the bottle, forever.
    void smoke_in_bottle_ani(float dt);
    /// Completion: progress to 10 and the conclusion.
    void call_con(float dt = 0);

    /// The members, in the order they are built (icons in panel slots 1-4).
    engine::Sprite* bottleIcon = nullptr;
    engine::Sprite* cutterIcon = nullptr;
    engine::Sprite* balloonIcon = nullptr;
    engine::Sprite* smokeGunIcon = nullptr;
    engine::Sprite* standingBottle = nullptr;
    engine::Sprite* lyingBottle = nullptr;
    engine::Sprite* cutBottle = nullptr;
    /// The rings the last step launches, first to last.
    std::vector<engine::Sprite*> ringPool;
    engine::Sprite* balloonBottle = nullptr;
    engine::Sprite* smokeInBottle = nullptr;
    engine::Sprite* bottleEnd = nullptr;
    engine::Sprite* balloon = nullptr;
    engine::Sprite* cutBalloon = nullptr;
    engine::Sprite* balloonEnd = nullptr;
    engine::Sprite* cutter = nullptr;
    engine::Sprite* smokeGun = nullptr;
    /// Stands for the cutter's blade while the cutter is carried: the drop is its box's.
    engine::Sprite* bladeMarker = nullptr;
    engine::ParticleSystem* smokeStream = nullptr;
    /// Which ring of the pool the next tap launches (1 = the first).
    int ringCounter = 1;

protected:
    void onStepTouchBegan() override;
    void onStepTouchMoved() override;
    void onStepTouchEnded() override;

    void buildTables() override;

private:
    // The cuts, run when the cutter's blade reaches its mark.
    void cutTheBottle();
    void cutTheBalloon();
    // The taps on the bench, by step.
    void layTheBottleDown();
    void removeTheBottleEnd();
    void dropTheBalloonEnd();
    void takeTheCutBalloon();
    void startTheSmoke();
    void fillTheBottle();
    void putTheGunAway();
    void takeTheBottle();
    void launchRing();
    // The drops of the two objects carried on the bench.
    void fitTheBalloon();
    void tiltTheBottle();
};
