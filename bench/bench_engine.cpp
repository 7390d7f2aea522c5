// How many simulated seconds the engine runs per wall-clock second, for the two loads that
// bound the game: many pulsing sprites, and a scene full of timers.
#include "engine/Actions.h"
#include "engine/Composite.h"
#include "engine/Director.h"
#include "engine/Harness.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace engine;

namespace {

// Reports simulated seconds per wall second as "realtime_x" (the target ratio).
template <class Setup> void runSimulated(benchmark::State& state, Setup setup) {
    Harness harness{{}};
    setup();
    harness.step(); // the first frame starts every clock
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        harness.step(60);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += 1.0;
    }
    state.counters["realtime_x"] = simulated / wall;
}

class Timers : public Layer {
public:
    static Timers* create() { return createAndInit<Timers>(); }
    int calls = 0;
    void tick(float) { ++calls; }
};

} // namespace

static void BM_ThousandPulsingSprites(benchmark::State& state) {
    runSimulated(state, [] {
        Scene* scene = Scene::create();
        for (int i = 0; i < 1000; ++i) {
            Sprite* s = Sprite::create();
            s->setPosition({float(i % 40) * 25, float(i / 40) * 30});
            s->runAction(RepeatForever::create(
                Sequence::create(ScaleTo::create(0.5f, 1.05f), ScaleTo::create(0.5f, 1.0f))));
            scene->addChild(s);
        }
        Director::instance().runWithScene(scene);
    });
}
BENCHMARK(BM_ThousandPulsingSprites)->Unit(benchmark::kMillisecond);

static void BM_EmptySceneWithHundredTimers(benchmark::State& state) {
    runSimulated(state, [] {
        Scene* scene = Scene::create();
        for (int i = 0; i < 100; ++i) {
            Timers* t = Timers::create();
            t->schedule(&Timers::tick, 0.01f * float(i % 10 + 1));
            scene->addChild(t);
        }
        Director::instance().runWithScene(scene);
    });
}
BENCHMARK(BM_EmptySceneWithHundredTimers)->Unit(benchmark::kMillisecond);
