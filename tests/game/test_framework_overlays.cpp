// The hint hand and ring, the particle overlay, the clock and the image-change action, on the
// virtual clock.
#include "test_framework_support.h"

#include "ClockAnimation.h"
#include "HintAnimation.h"
#include "ImageChangeAction.h"
#include "ParticleSetup.h"

#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"

using engine::Vec2;

namespace {
class Overlays : public GameTest {};

// Compares each coordinate on its own; the tolerance absorbs a moving sprite that is part of a
// frame ahead or behind.
void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1.0f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "at " << actual;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "at " << actual;
}
} // namespace

TEST_F(Overlays, OneWayHandSlidesOneWayAndJumpsBack) {
    HintAnimation* hint = runLayer(HintAnimation::create());
    // The arguments are a delay of 1 s, the start, the end, a repeat count and 2 s per slide. The
    // hand is placed 50 right of the given points, so it runs from x 615 to 540.
    hint->OneWayHintAnimation(1, 565, 370, 490, 360, 10000, 2);
    engine::Sprite* hand = hint->handSprite;

    // `at` is counted from the start of the animation, so the loop advances by the difference from
    // the moment before.
    struct Moment {
        double at;
        Vec2 position;
        bool visible;
    };
    // After 1 s the hand shows 50 right of the start, slides in 2 s, vanishes at the end,
    // is back at the start and shows again 0.2 s later.
    const Moment path[] = {
        {0.5, {615, 370}, true},  {2.0, {577.5, 365}, true}, {2.95, {541.9, 360.1}, true},
        {3.1, {615, 370}, false}, {3.21, {615, 370}, true},  {4.2, {577.5, 365}, true},
    };
    double t = 0;
    // One round takes 2.2 s: 2 s of sliding and 0.2 s hidden. The hand is half way at 2.0 s, at x
    // 615 - 75 / 2 = 577.5, and again at 4.2 s.
    for (const Moment& m : path) {
        h.advance(m.at - t);
        t = m.at;
        SCOPED_TRACE("at " + std::to_string(m.at) + " s");
        expectNear(hand->position(), m.position, 1.5f);
        EXPECT_EQ(hand->isVisible(), m.visible);
    }
    EXPECT_EQ(hand->opacity(), 255);
}

TEST_F(Overlays, HandIsTransparentUntilTheDelayEnds) {
    HintAnimation* hint = runLayer(HintAnimation::create());
    hint->OneWayHintAnimation(1, 565, 370, 490, 360, 3, 2);
    // 0.9 and 1.1 s enclose the 1 s delay, during which the opacity hides the hand.
    h.advance(0.9);
    EXPECT_EQ(hint->handSprite->opacity(), 0);
    h.advance(0.2);
    EXPECT_EQ(hint->handSprite->opacity(), 255);
}

TEST_F(Overlays, TwoWayHandGoesThereAndBack) {
    HintAnimation* hint = runLayer(HintAnimation::create());
    // After 0.5 s each leg takes 1 s, so the hand is at the far end at 1.5 s and home at 2.5 s.
    // The two round trips end at 4.5 s, before the last check at 5.0 s.
    hint->TwoWayHintAnimation(0.5f, 100, 100, 300, 200, 2, 1);
    expectNear(hint->handSprite->position(), {100, 100});
    EXPECT_TRUE(hint->handSprite->isVisible());
    h.advance(1.5);
    expectNear(hint->handSprite->position(), {300, 200}, 4);
    h.advance(1.0);
    expectNear(hint->handSprite->position(), {100, 100}, 4);
    h.advance(2.5); // two round trips, then it rests at the start
    expectNear(hint->handSprite->position(), {100, 100});
    EXPECT_EQ(hint->handSprite->numberOfRunningActions(), 0);
}

TEST_F(Overlays, HideHintOnlyParksTheHandSoABlinkBringsItBack) {
    HintAnimation* hint = runLayer(HintAnimation::create());
    hint->OneWayHintAnimation(0, 565, 370, 490, 360, 10000, 2);
    h.advance(0.5);
    // Hiding stops the actions, clears the opacity and moves the hand far off, but the sprite
    // stays. The next hint therefore has to bring back position, opacity and visibility, which the
    // checks after BlinkHint() look at one by one.
    hint->HideHint();
    EXPECT_EQ(hint->handSprite->position(), (Vec2{10000, 100000}));
    EXPECT_EQ(hint->handSprite->opacity(), 0);
    EXPECT_EQ(hint->handSprite->numberOfRunningActions(), 0);

    hint->BlinkHint({300, 400});
    h.advance(0.55);
    EXPECT_EQ(hint->handSprite->position(), (Vec2{300, 400}));
    EXPECT_TRUE(hint->handSprite->isVisible());
    EXPECT_EQ(hint->handSprite->opacity(), 255);
    h.advance(0.8); // faded out, and it keeps blinking
    EXPECT_EQ(hint->handSprite->opacity(), 0);
    EXPECT_EQ(hint->handSprite->numberOfRunningActions(), 1);
}

TEST_F(Overlays, DelayedBlinkKeepsTheHandAtScaleZeroUntilItsDelay) {
    HintAnimation* hint = runLayer(HintAnimation::create());
    // During the delay the hand is hidden by scale 0, and it has its full size once the 1 s is
    // over.
    hint->BlinkHint({300, 400}, 1.0f);
    h.advance(0.9);
    EXPECT_EQ(hint->handSprite->scaleX(), 0);
    h.advance(0.2);
    EXPECT_EQ(hint->handSprite->scaleX(), 1.0f);
    EXPECT_EQ(hint->handSprite->position(), (Vec2{300, 400}));
}

TEST_F(Overlays, RingPulsesAtItsPointAboveEverythingAndHides) {
    HintAnimation* hint = runLayer(HintAnimation::create());
    hint->RoundHint({524, 320}, 0.1f);
    engine::Sprite* ring = hint->ringSprite;
    EXPECT_EQ(ring->position(), (Vec2{524, 320}));
    EXPECT_EQ(ring->zOrder(), 276447232);
    EXPECT_EQ(ring->opacity(), 0);
    h.advance(0.2);
    EXPECT_EQ(ring->opacity(), 255);
    // Between 0.3 and 0.8, forever (the first half-turn grows from 0).
    h.advance(1.0);
    // Both start outside the expected range of 0.3 to 0.8, so the samples have to replace them.
    // The 180 steps make 3 s, long enough to meet both ends of the pulse.
    float smallest = 1, largest = 0;
    for (int i = 0; i < 180; ++i) {
        h.step();
        smallest = std::min(smallest, ring->scaleX());
        largest = std::max(largest, ring->scaleX());
    }
    EXPECT_NEAR(smallest, 0.3f, 0.02f);
    EXPECT_NEAR(largest, 0.8f, 0.02f);

    hint->HideRoundHint();
    EXPECT_EQ(ring->position(), (Vec2{10000, 100000}));
    EXPECT_EQ(ring->opacity(), 0);
    EXPECT_EQ(ring->numberOfRunningActions(), 0);
}

TEST_F(Overlays, ASecondParticleRequestOverwritesTheFirstButKeepsItsDelay) {
    ParticleSetup* particles = runLayer(ParticleSetup::create());
    // The first request keeps its 0.4 s timer, but its kind and point are replaced by the second.
    // So nothing plays at 0.2 s, and by 0.7 s a single effect has come, of the second kind.
    particles->ResetParticle(false, {100, 100}, 0.4f);
    particles->ResetParticle(true, {200, 200}, 0.1f);
    h.advance(0.2);
    EXPECT_FALSE(h.played("Sparkling.m4a")) << "the first delay stands";
    h.advance(0.5);
    EXPECT_EQ(countOf("effect", "Sparkling.m4a"), 1);
    ASSERT_EQ(particles->children().size(), 1u);
    auto* effect = dynamic_cast<engine::ParticleSystem*>(particles->children().front());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->definitionFile(), "Complete_Particle.plist");
    // With true as the first argument the effect has a place of its own and ignores the (200, 200)
    // asked for.
    EXPECT_EQ(effect->position(), (Vec2{384, 768}));
    EXPECT_EQ(effect->zOrder(), 9990);
}

TEST_F(Overlays, BurstGoesWhereItWasAskedForAndLogsItsPick) {
    ParticleSetup* particles = runLayer(ParticleSetup::create());
    particles->ResetParticle(false, {520, 370}, 0.4f);
    h.advance(0.45);
    ASSERT_EQ(particles->children().size(), 1u);
    auto* effect = dynamic_cast<engine::ParticleSystem*>(particles->children().front());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->definitionFile(), "pop.plist");
    EXPECT_EQ(effect->position(), (Vec2{520, 370}));
    EXPECT_EQ(effect->zOrder(), 10000);
    EXPECT_TRUE(h.played("Sparkling.m4a"));
    // Just the start of the log line is checked, so the test does not depend on which number was
    // picked.
    bool logged = false;
    for (const std::string& line : h.logLines())
        logged |= line.rfind("Particle No : ", 0) == 0;
    EXPECT_TRUE(logged);
}

TEST_F(Overlays, ClockTurnsOnceAndLeavesAfterItsTime) {
    engine::Layer* lab = runLayer(engine::Layer::create());
    ClockAnimation* clock = ClockAnimation::create();
    lab->addChild(clock);
    h.step();
    // The hand starts to turn at about 0.5 s and takes 5 s: at 3.0 s half of that is over, giving
    // 180 degrees, and the full turn ends at about 5.5 s. The clock stays a little longer and
    // removes itself between 5.7 and 5.85 s.
    clock->StartClockAnimation(5);

    h.advance(0.45);
    EXPECT_EQ(clock->secondHand->rotation(), 0);
    h.advance(2.55); // 3.0 s: half a turn, the clock long in place
    EXPECT_NEAR(clock->secondHand->rotation(), 180, 2);
    EXPECT_EQ(clock->clockFace->position(), (Vec2{306.001282f, 284.423035f}));
    EXPECT_EQ(clock->clockHands->position(), (Vec2{306.001282f, 284.423035f}));
    EXPECT_EQ(clock->secondHand->position(), (Vec2{306.001282f, 274.423035f}));
    h.advance(2.55); // 5.55 s: the turn is over
    EXPECT_NEAR(clock->secondHand->rotation(), 360, 0.01);
    h.advance(0.15); // 5.7 s
    EXPECT_EQ(clock->parent(), lab);
    h.advance(0.15); // 5.85 s
    // Checked through lab, because the clock has left the tree by now and its pointer may no
    // longer be valid.
    EXPECT_TRUE(lab->children().empty());
}

TEST_F(Overlays, ClockSwallowsTouchesWhileShown) {
    // Stands for the lab under the clock and counts the touches that reach it.
    struct Counter : engine::Layer {
        int began = 0;
        void onTouchesBegan(const std::vector<engine::Touch*>&) override { ++began; }
    };
    auto* lab = runLayer(engine::createAndInit<Counter>());
    lab->setTouchEnabled(true);
    // Being on the layer is enough to hold touches back: the clock is not started here.
    lab->addChild(ClockAnimation::create());
    h.step();
    h.tap({100, 100});
    EXPECT_EQ(lab->began, 0);
}

TEST_F(Overlays, ImageChangeShowsThePictureWhenItsTimeIsOver) {
    engine::Layer* lab = runLayer(engine::Layer::create());
    engine::Sprite* jug = engine::Sprite::create("on-table.png");
    engine::Sprite* stopped = engine::Sprite::create("on-table.png");
    lab->addChild(jug);
    lab->addChild(stopped);
    jug->runAction(ImageChangeAction::create("on-table2.png", 0.5f));
    // Kept so that this action can be stopped after one step, once it has begun.
    engine::Action* early = stopped->runAction(ImageChangeAction::create("on-table2.png", 0.5f));
    h.step();
    stopped->stopAction(early); // stopping the action does not cancel the change it set up
    h.advance(0.4);
    EXPECT_EQ(jug->picture(), "on-table.png");
    h.advance(0.2);
    EXPECT_EQ(jug->picture(), "on-table2.png");
    EXPECT_EQ(stopped->picture(), "on-table2.png");
}

TEST_F(Overlays, ImageChangeWithoutDurationChangesAtOnceAndClonesItself) {
    engine::Layer* lab = runLayer(engine::Layer::create());
    engine::Sprite* jug = engine::Sprite::create("on-table.png");
    lab->addChild(jug);
    auto action = ImageChangeAction::create("on-table2.png");
    EXPECT_EQ(action->duration(), 0);
    auto copy = action->cloneInterval();
    EXPECT_EQ(copy->duration(), 0);
    // The copy alone is run, so the new picture shows that a clone carries the file name along.
    // The move hands its ownership to runAction().
    jug->runAction(std::move(copy));
    h.step(2);
    EXPECT_EQ(jug->picture(), "on-table2.png");
}
