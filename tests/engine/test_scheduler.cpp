// Timers on the virtual clock: delays, intervals, repeat counts, the pending-once rule, and
// timers that die with their node or scene.
#include "engine/Director.h"
#include "engine/Harness.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Steps virtual time in frames of 1/60 s and checks on which frames timers fire. A Clock notes the
// director's time at each call, and a Stage puts one Clock into a running scene, so a test
// schedules, advances the harness and then reads the recorded list. Lambdas given to keyed timers
// count calls where times don't matter. The later tests check that timers stand still or vanish
// along with the scene, node or director they depend on.
class Clock : public Layer {
public:
    static Clock* create() { return createAndInit<Clock>(); }
    std::vector<double> fired;
    std::vector<double> other;
    std::function<void()> onFire;
    // The time is stored before the hook runs, so a hook that looks at fired.size() already counts
    // the current call.
    void tick(float) {
        fired.push_back(Director::instance().time());
        if (onFire) onFire();
    }
    void tock(float) { other.push_back(Director::instance().time()); }
};

// Members are initialised in declaration order, so the harness is up before the scene and clock
// are created, and it is destroyed after them. The two raw pointers own nothing.
struct Stage {
    Harness harness{{}};
    Scene* scene = Scene::create();
    Clock* clock = Clock::create();
    Stage() {
        scene->addChild(clock);
        Director::instance().runWithScene(scene);
    }
};

} // namespace

TEST(Scheduler, DelaysIntervalsAndRepeats) {
    struct Row {
        const char* what;
        float interval;
        unsigned repeat;
        float delay;
        double runFor;
        std::vector<int> frames; // frames at which the timer fires
    };
    // Without a delay the first call waits one interval: interval 1 with repeat 3 gives frames 60,
    // 120, 180 and 240. A delay replaces only that first wait, so 0.5 s and then 2 s gives 30 and
    // 150.
    const std::vector<Row> rows = {
        {"once after 1 s", 0, 0, 1.0f, 3, {60}},
        {"once with no delay fires next frame", 0, 0, 0, 1, {1}},
        {"every 0.1 s is every sixth frame", 0.1f, kRepeatForever, 0, 0.35, {6, 12, 18}},
        {"every 0.01 s is every frame", 0.01f, kRepeatForever, 0, 0.05, {1, 2, 3}},
        {"interval 2 s, one repeat, first after 0.5 s", 2, 1, 0.5f, 10, {30, 150}},
        {"repeat 3 means four calls", 1, 3, 0, 10, {60, 120, 180, 240}},
    };
    for (const Row& r : rows) {
        Stage s;
        s.clock->schedule(&Clock::tick, r.interval, r.repeat, r.delay);
        s.harness.advance(r.runFor);
        std::vector<int> frames;
        // Rounding t * 60 absorbs floating-point error, so 0.1 s counts as frame 6.
        for (double t : s.clock->fired)
            frames.push_back(int(std::lround(t * 60)));
        EXPECT_EQ(frames, r.frames) << r.what;
    }
}

TEST(Scheduler, PendingOnceIsNeitherRestartedNorDuplicated) {
    Stage s;
    s.clock->scheduleOnce(&Clock::tick, 1.0f);
    s.harness.advance(0.5);
    s.clock->scheduleOnce(&Clock::tick, 1.0f); // still pending: the first delay stands
    s.harness.advance(2);
    ASSERT_EQ(s.clock->fired.size(), 1u);
    EXPECT_NEAR(s.clock->fired[0], 1.0, 1e-9);

    // Unscheduling first restarts it.
    s.clock->scheduleOnce(&Clock::tick, 1.0f);
    s.harness.advance(0.5);
    // The clock reads 3.0 s here. The dropped timer was due at 3.5 and the new one at 4.0, so the
    // checks at 3.6 and 4.1 tell them apart.
    s.clock->unschedule(&Clock::tick);
    s.clock->scheduleOnce(&Clock::tick, 1.0f);
    s.harness.advance(0.6);
    EXPECT_EQ(s.clock->fired.size(), 1u);
    s.harness.advance(0.5);
    EXPECT_EQ(s.clock->fired.size(), 2u);
}

TEST(Scheduler, ReschedulingFromInsideTheLastCallMakesAFreshTimer) {
    Stage s;
    // The hook asks again while the last call of the old timer is still running, and the
    // pending-once rule must not swallow that. It sees sizes 1, 2 and 3, so it reschedules twice
    // and calls come at 0.5, 1.0 and 1.5 s.
    s.clock->onFire = [&] {
        if (s.clock->fired.size() < 3) s.clock->scheduleOnce(&Clock::tick, 0.5f);
    };
    s.clock->scheduleOnce(&Clock::tick, 0.5f);
    s.harness.advance(3);
    EXPECT_EQ(s.clock->fired.size(), 3u);
}

TEST(Scheduler, TimersFireInTheOrderScheduled) {
    Stage s;
    std::vector<std::string> order;
    // Both timers fall due on the same frame, and "b" goes first so that sorting by name would
    // fail the test.
    s.clock->scheduleKeyed(
        TimerKey::named("b"), [&](float) { order.push_back("b"); }, 0, 0, 0.5f);
    s.clock->scheduleKeyed(
        TimerKey::named("a"), [&](float) { order.push_back("a"); }, 0, 0, 0.5f);
    s.harness.advance(1);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
}

TEST(Scheduler, TimerOfANodeCreatedBeforeItsSceneRunsCountsFromEntry) {
    Harness harness{{}};
    Scene* scene = Scene::create();
    Clock* clock = Clock::create();
    scene->addChild(clock);
    clock->scheduleOnce(&Clock::tick, 1.0f);
    // The director does not hold the scene yet, so the test keeps its own reference until
    // runWithScene has taken over.
    scene->retain();
    harness.advance(2); // not running: the clock stands still
    EXPECT_TRUE(clock->fired.empty());
    Director::instance().runWithScene(scene);
    scene->release();
    harness.advance(0.9);
    EXPECT_TRUE(clock->fired.empty());
    harness.advance(0.2);
    EXPECT_EQ(clock->fired.size(), 1u);
}

TEST(Scheduler, SceneReplacedFromItsOwnTimerReleasesEverything) {
    Stage s;
    Clock* first = s.clock;
    int survivors = 0;
    first->schedule(&Clock::tock, 0.1f); // must die with the scene
    first->onFire = [&] {
        auto* next = Scene::create();
        auto* c = Clock::create();
        c->scheduleKeyed(
            TimerKey::named("alive"), [&](float) { ++survivors; }, 0.5f, kRepeatForever, 0);
        next->addChild(c);
        Director::instance().replaceScene(next);
    };
    first->scheduleOnce(&Clock::tick, 0.5f);
    s.harness.advance(0.5);
    // The old scene is gone after that frame: its every-0.1 s timer never fires again.
    EXPECT_NE(Director::instance().runningScene(), s.scene);
    // The one timer left is "alive" in the new scene; at every 0.5 s it fires twice in the next
    // second.
    EXPECT_EQ(Director::instance().scheduler().timerCount(), 1u);
    s.harness.advance(1.0);
    EXPECT_EQ(survivors, 2);
}

TEST(Scheduler, TimersDieWithTheirNode) {
    Stage s;
    Clock* child = Clock::create();
    s.clock->addChild(child);
    int calls = 0;
    // Interval 0 fires every frame. Scheduled before the removal timer, it still gets its call on
    // frame 30, when the child goes, hence 30 calls.
    child->scheduleKeyed(
        TimerKey::named("x"), [&](float) { ++calls; }, 0, kRepeatForever, 0);
    child->scheduleKeyed(
        TimerKey::named("self-removal"), [child](float) { child->removeFromParent(); }, 0, 0, 0.5f);
    s.harness.advance(1.0);
    EXPECT_EQ(calls, 30);
    EXPECT_EQ(Director::instance().scheduler().timerCount(), 0u);
}

TEST(Scheduler, PausedDirectorStopsClocks) {
    Stage s;
    s.clock->scheduleOnce(&Clock::tick, 1.0f);
    s.harness.advance(0.5);
    Director::instance().pause();
    s.harness.advance(5);
    EXPECT_TRUE(s.clock->fired.empty());
    Director::instance().resume();
    // Half a second before the pause and half after make up the full delay, so the 5 s between
    // must count for nothing.
    s.harness.advance(0.5);
    EXPECT_EQ(s.clock->fired.size(), 1u);
}
