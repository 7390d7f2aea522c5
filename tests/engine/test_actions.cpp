// Actions and easings at chosen times, on the virtual clock.
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Composite.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/Harness.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

// Actions are run on a sprite in a live scene, the virtual clock is moved on, and the node's
// properties are compared with values worked out by hand. Stage supplies the scene: its harness is
// declared first and so is built before any node, and the scene is already running when a test
// adds an action, so time counts from there. The large tests are tables whose rows carry functions
// for preparing the node, making the action and reading the result. Each row gets a Stage of its
// own, so no action or property leaks into the next.
struct Stage {
    Harness harness{{}};
    Scene* scene;
    Sprite* sprite;
    Stage() {
        scene = Scene::create();
        sprite = Sprite::create();
        scene->addChild(sprite);
        Director::instance().runWithScene(scene);
    }
};

struct TimedCase {
    const char* what;
    // A factory rather than a finished action, so the action is made after the row's Stage exists.
    std::function<ActionPtr()> action;
    // Runs before the action is added, since relative and absolute actions alike work from the
    // node's value at their start: move-by 10 from x = 5 ends at 15.
    std::function<void(Node*)> prepare;
    // Seconds of virtual time after the action was added.
    double at;
    // Brings the property down to one float, so positions, flags and opacity share a single
    // comparison.
    std::function<float(Node*)> read;
    float expected;
};

} // namespace

TEST(Actions, ValuesAtChosenTimes) {
    const auto x = [](Node* n) { return n->position().x; };
    const auto y = [](Node* n) { return n->position().y; };
    const auto rot = [](Node* n) { return n->rotation(); };
    const auto sx = [](Node* n) { return n->scaleX(); };
    const auto opacity = [](Node* n) { return float(n->opacity()); };
    const auto visible = [](Node* n) { return n->isVisible() ? 1.0f : 0.0f; };
    const auto none = [](Node*) {};
    // Rotate-to corrects the turn by 360 once at most: 170 to -170 is -340, corrected to +20, so
    // half way is 180; 0 to 720 is corrected to 360, a full turn and not none. A start of -370
    // counts as -10. Opacity is a whole number, so half of 255 reads 128. Two hops in one second
    // peak at 0.25 and land at 0.5. The repeat of three half-second moves is over at 1.5, and the
    // time left to 2.0 adds nothing to 30.
    const std::vector<TimedCase> cases = {
        {"move-to half way",
         [] {
             return MoveTo::create(1, {100, 0});
         },
         none, 0.5, x, 50},
        {"move-to done",
         [] {
             return MoveTo::create(1, {100, 0});
         },
         none, 1.0, x, 100},
        {"move-by adds",
         [] {
             return MoveBy::create(1, {10, 0});
         },
         [](Node* n) { n->setPosition(5, 0); }, 1.0, x, 15},
        {"scale-to", [] { return ScaleTo::create(0.5f, 2); }, none, 0.25, sx, 1.5f},
        {"rotate-to 720 from 0 is one turn", [] { return RotateTo::create(1, 720); }, none, 1.0, rot, 360},
        {"rotate-to 720 half way", [] { return RotateTo::create(1, 720); }, none, 0.5, rot, 180},
        {"rotate-to -720 from 0", [] { return RotateTo::create(1, -720); }, none, 1.0, rot, -360},
        {"rotate-to 10 from -10 turns 20", [] { return RotateTo::create(1, 10); },
         [](Node* n) { n->setRotation(-10); }, 1.0, rot, 10},
        {"rotate-to across 180 goes the short way", [] { return RotateTo::create(1, -170); },
         [](Node* n) { n->setRotation(170); }, 0.5, rot, 180},
        {"rotate-to keeps the start's sign modulo 360", [] { return RotateTo::create(1, 0); },
         [](Node* n) { n->setRotation(-370); }, 1.0, rot, 0},
        {"rotate-by", [] { return RotateBy::create(1, -360); }, none, 0.5, rot, -180},
        {"fade-out half", [] { return FadeOut::create(1); }, none, 0.5, opacity, 128},
        {"fade-in from 0", [] { return FadeIn::create(2); }, [](Node* n) { n->setOpacity(0); }, 2.0, opacity,
         255},
        {"fade-to", [] { return FadeTo::create(1, 150); }, none, 1.0, opacity, 150},
        {"jump height at the top of a hop",
         [] {
             return JumpBy::create(1, {0, 0}, 30, 2);
         },
         none, 0.25, y, 30},
        {"jump lands between hops",
         [] {
             return JumpBy::create(1, {0, 0}, 30, 2);
         },
         none, 0.5, y, 0},
        {"jump-to ends at the target",
         [] {
             return JumpTo::create(1, {40, 20}, 30, 3);
         },
         none, 1.0, y, 20},
        {"blink hidden in the first half of a blink", [] { return Blink::create(0.4f, 1); }, none, 0.1,
         visible, 0},
        {"blink shown in the second half", [] { return Blink::create(0.4f, 1); }, none, 0.3, visible, 1},
        {"blink returns the original visibility", [] { return Blink::create(0.4f, 3); },
         [](Node* n) { n->setVisible(false); }, 0.5, visible, 0},
        {"sequence runs parts in turn",
         [] {
             return Sequence::create(MoveTo::create(0.5f, {10, 0}), MoveTo::create(0.5f, {10, 10}));
         },
         none, 0.75, y, 5},
        {"spawn runs parts together",
         [] {
             return Spawn::create(MoveTo::create(1, {10, 0}), ScaleTo::create(0.5f, 3));
         },
         none, 0.5, sx, 3},
        {"repeat counts",
         [] {
             return Repeat::create(Sequence::create(MoveBy::create(0.5f, {10, 0})), 3);
         },
         none, 2.0, x, 30},
        {"repeat-forever pulse ends a round at 1.0",
         [] {
             return RepeatForever::create(
                 Sequence::create(ScaleTo::create(0.5f, 1.05f), ScaleTo::create(0.5f, 1)));
         },
         none, 1.5, sx, 1.05f},
        {"easing around a sequence in a repeat",
         [] {
             return Repeat::create(
                 Ease::create(Easing::SineOut,
                              Sequence::create(MoveBy::create(0.5f, {10, 0}), DelayTime::create(0.5f))),
                 2);
         },
         none, 2.0, x, 20},
        {"hide then show",
         [] { return Sequence::create(Hide::create(), DelayTime::create(1), Show::create()); }, none, 0.5,
         visible, 0},
    };
    for (const TimedCase& c : cases) {
        Stage stage;
        c.prepare(stage.sprite);
        stage.sprite->runAction(c.action());
        stage.harness.advance(c.at);
        // The margin allows for rounding over many small steps, yet is far too small to hide an
        // opacity that is off by one.
        EXPECT_NEAR(c.read(stage.sprite), c.expected, 0.02f) << c.what;
    }
}

TEST(Actions, EveryEasingAtZeroHalfAndOne) {
    struct Row {
        Easing e;
        float atHalf;
    };
    // In and Out versions mirror each other, so their values at half way add up to 1: 0.29289 +
    // 0.70711, or -0.08770 + 1.08770. Back and elastic curves leave the range 0 to 1 on purpose,
    // so the eased value must not be clamped.
    const std::vector<Row> rows = {
        {Easing::Linear, 0.5f},         {Easing::SineIn, 0.29289f},
        {Easing::SineOut, 0.70711f},    {Easing::ExponentialOut, 0.96875f},
        {Easing::BackIn, -0.08770f},    {Easing::BackOut, 1.08770f},
        {Easing::BackInOut, 0.5f},      {Easing::Bounce, 0.5f},
        {Easing::BounceIn, 0.23438f},   {Easing::BounceOut, 0.76563f},
        {Easing::Elastic, 0.5f},        {Easing::ElasticIn, -0.01562f},
        {Easing::ElasticOut, 1.01562f}, {Easing::ElasticInOut, 0.5f},
    };
    for (const Row& r : rows) {
        EXPECT_NEAR(ease(r.e, 0), 0, 1e-4) << int(r.e);
        // The exponential curve needs its end treated apart: 1 - 2^-10 is 0.99902, which would
        // miss this margin.
        EXPECT_NEAR(ease(r.e, 1), 1, 1e-4) << int(r.e);
        EXPECT_NEAR(ease(r.e, 0.5f), r.atHalf, 1e-3) << int(r.e);
    }
}

TEST(Actions, ZeroDurationFinishesOnFirstStepAndCallsRunOnce) {
    Stage stage;
    int calls = 0;
    // The call has no length but its partner lasts a second, so the spawn keeps stepping long
    // after the call was made; it must not fire again.
    stage.sprite->runAction(Spawn::create(CallFunc::create([&] { ++calls; }), DelayTime::create(1)));
    stage.sprite->runAction(MoveTo::create(0, {7, 7}));
    stage.harness.step();
    EXPECT_EQ(stage.sprite->position(), (Vec2{7, 7}));
    // Runs past the one-second delay, so both actions have ended and must have left the sprite.
    stage.harness.advance(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(stage.sprite->numberOfRunningActions(), 0);
}

TEST(Actions, FrameAnimationKeepsItsLastFrame) {
    Stage stage;
    stage.sprite->runAction(Animate::create(Animation::numbered("frame-%d.png", 1, 3, 0.1f)));
    // At 0.1 seconds a frame, the checks fall at 0.05, 0.15 and 1.15: inside the first frame,
    // inside the second, and well past the end at 0.3.
    stage.harness.advance(0.05);
    EXPECT_EQ(stage.sprite->picture(), "frame-1.png");
    stage.harness.advance(0.1);
    EXPECT_EQ(stage.sprite->picture(), "frame-2.png");
    stage.harness.advance(1);
    EXPECT_EQ(stage.sprite->picture(), "frame-3.png");
}

TEST(Actions, ProgressToAndStopAll) {
    Stage stage;
    auto* bar = ProgressTimer::create(Sprite::create());
    stage.scene->addChild(bar);
    bar->runAction(ProgressTo::create(1, 100));
    // Never ends by itself, so only the stop below can bring the count to zero.
    bar->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    stage.harness.advance(0.5);
    EXPECT_NEAR(bar->percentage(), 50, 0.5);
    EXPECT_EQ(bar->numberOfRunningActions(), 2);
    bar->stopAllActions();
    EXPECT_EQ(bar->numberOfRunningActions(), 0);
    // Left running, the progress would have reached 100 by now.
    stage.harness.advance(1);
    EXPECT_NEAR(bar->percentage(), 50, 0.5);
}

TEST(Actions, ProgressBarGrowsFromTheBottom) {
    Stage stage;
    auto* bar = ProgressTimer::create(Sprite::create());
    bar->setMidpoint({1, 0});
    // Only the height follows the percentage; the width stays whole, so the midpoint's x of 1 has
    // no effect. With the midpoint's y at 0, 75 percent shows the lower 0.75.
    bar->setBarChangeRate({0, 1});
    bar->setPercentage(75);
    EXPECT_EQ(bar->shownFraction(), (Rect{0, 0, 1, 0.75f}));
}

TEST(Actions, NodeRemovedFromItsOwnActionIsNotTouchedAgain) {
    Stage stage;
    Sprite* doomed = Sprite::create();
    stage.scene->addChild(doomed);
    int after = 0;
    // The second part removes the node while its own sequence is being stepped. The parts behind
    // it must be dropped, even though a call takes no time and would otherwise run in the same
    // step.
    doomed->runAction(Sequence::create(DelayTime::create(0.1f),
                                       CallFunc::create([doomed] { doomed->removeFromParent(); }),
                                       CallFunc::create([&] { ++after; }), MoveBy::create(1, {1, 1})));
    stage.harness.advance(2);
    EXPECT_EQ(after, 0);
    // Just the Stage's own sprite is left. The removed node is not asked, as the scene no longer
    // keeps it alive.
    EXPECT_TRUE(stage.scene->children().size() == 1);
}

TEST(Actions, StartCountingWhenTheNodeEntersTheScene) {
    // No Stage here, because its scene would already be running when the action is added.
    Harness harness{{}};
    Scene* scene = Scene::create();
    Sprite* s = Sprite::create();
    s->runAction(MoveTo::create(1, {100, 0}));
    scene->addChild(s);
    // The test holds the scene itself until the director has taken it over; the matching release
    // follows runWithScene.
    scene->retain();
    harness.advance(0.5); // nothing runs yet
    Director::instance().runWithScene(scene);
    scene->release();
    EXPECT_EQ(s->position().x, 0);
    harness.advance(0.5);
    // Had the half second before the scene ran been counted, x would be 100 here.
    EXPECT_NEAR(s->position().x, 50, 0.01);
}

// Far-apart start and end values, plain and eased: the last step lands exactly on the end
// value, so a later "already there?" test compares equal.
TEST(Actions, EveryIntervalActionEndsExactlyOnItsEndValue) {
    struct Row {
        const char* what;
        std::function<void(Node*)> prepare;
        std::function<ActionPtr()> action;
        // Compares with == and no margin, since the exact end value is the point.
        std::function<bool(Node*)> ended;
    };
    // Start plus difference can miss the end in floats: going from 10000 to 140.3, the difference
    // of about 9860 is held in steps of roughly 0.001, while values near 140 are far finer.
    // Rotate-by has no given end, so its row expects the float sum of start and turn.
    const std::vector<Row> rows = {
        {"scale-to", [](Node* n) { n->setScale(0.91f); }, [] { return ScaleTo::create(0.5f, 1.0f, 0.02f); },
         [](Node* n) { return n->scaleY() == 0.02f && n->scaleX() == 1.0f; }},
        {"eased scale-to", [](Node* n) { n->setScale(1.0f); },
         [] { return Ease::create(Easing::BounceOut, ScaleTo::create(0.4f, 0.3f)); },
         [](Node* n) { return n->scaleX() == 0.3f; }},
        {"move-to",
         [](Node* n) {
             n->setPosition({10000, 10000});
         },
         [] {
             return MoveTo::create(0.2f, {140.3f, 650.7f});
         },
         [](Node* n) {
             return n->position() == Vec2{140.3f, 650.7f};
         }},
        {"eased move-to",
         [](Node* n) {
             n->setPosition({0.1f, 0.7f});
         },
         [] {
             return Ease::create(Easing::ElasticOut, MoveTo::create(0.4f, {555.3f, 225.1f}), 0.2f);
         },
         [](Node* n) {
             return n->position() == Vec2{555.3f, 225.1f};
         }},
        {"rotate-to", [](Node* n) { n->setRotation(0.3f); }, [] { return RotateTo::create(0.3f, -65.1f); },
         [](Node* n) { return n->rotation() == -65.1f; }},
        {"rotate-by", [](Node* n) { n->setRotation(0.1f); }, [] { return RotateBy::create(2.0f, 360); },
         [](Node* n) { return n->rotation() == 0.1f + 360.0f; }},
        {"fade-to", [](Node* n) { n->setOpacity(3); }, [] { return FadeTo::create(0.4f, 250); },
         [](Node* n) { return n->opacity() == 250; }},
    };
    for (const Row& r : rows) {
        Stage s;
        r.prepare(s.sprite);
        s.sprite->runAction(r.action());
        // Longer than the slowest row, the rotate-by of 2.0 seconds.
        s.harness.advance(2.1);
        EXPECT_TRUE(r.ended(s.sprite)) << r.what;
    }
}
