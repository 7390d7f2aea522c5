// The lab play area: its panel slides, its bottles and its idle timer.
#include "test_framework_support.h"

#include "PlayAreaBG.h"

#include "engine/Director.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"

#include <SDL.h>

using engine::Vec2;

namespace {
class PlayArea : public GameTest {
protected:
    PlayAreaBG* area = nullptr;
    void SetUp() override {
        area = runLayer(PlayAreaBG::createUnbuilt());
        area->set_bg();
    }
    [[nodiscard]] float slotX(int i) const { return area->panelSlots[i]->position().x; }

    struct Motion {
        double started = -1, arrived = -1;
    };
    // Steps 2.5 s and notes, for slots 1 ... n, when each left its place and when it reached x
    // for good (seconds from now).
    std::vector<Motion> watchSlots(int n, float x) {
        std::vector<Motion> m(n + 1);
        std::vector<float> from(n + 1);
        for (int i = 1; i <= n; ++i)
            from[i] = slotX(i);
        const double t0 = now();
        for (int f = 0; f < 150; ++f) {
            h.step();
            for (int i = 1; i <= n; ++i) {
                if (m[i].started < 0 && slotX(i) != from[i]) m[i].started = now() - t0;
                if (slotX(i) != x)
                    m[i].arrived = -1;
                else if (m[i].arrived < 0)
                    m[i].arrived = now() - t0;
            }
        }
        return m;
    }
};
} // namespace

TEST_F(PlayArea, BuildingSendsItsScreenNameOnceAndParksTheUnusedSlots) {
    EXPECT_EQ(h.events("analytics"), std::vector<std::string>{"Quorvex_PlayAreaBG"});
    const Vec2 placed[] = {{-100, 665}, {-100, 500}, {-100, 335}, {-100, 170}};
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(area->panelSlots[i]->position(), placed[i - 1]) << "slot " << i;
    for (int i : {0, 5, 20})
        EXPECT_EQ(area->panelSlots[i]->position(), (Vec2{10000, 10000})) << "slot " << i;
    area->set_bg(); // a second call builds nothing more
    EXPECT_EQ(h.events("analytics").size(), 1u);
}

TEST_F(PlayArea, CreatedThroughItsCreationFunctionItMarksTheAudioAsAnExperiments) {
    var_which_class = 1;
    PlayAreaBG* built = PlayAreaBG::create();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(var_which_class, 10);
    EXPECT_NE(built->background, nullptr);
}

TEST_F(PlayArea, MachinesStartHalfASecondIn) {
    EXPECT_FALSE(area->lightning->isVisible());
    EXPECT_FALSE(area->beakerFlame->isVisible());
    h.advance(0.55);
    EXPECT_TRUE(area->lightning->isVisible());
    EXPECT_TRUE(area->beakerFlame->isVisible());
    EXPECT_TRUE(area->greenBeakerFlame->isVisible());
    EXPECT_EQ(area->panelSlots[1]->zOrder(), 100);
    EXPECT_EQ(countOf("effect-loop", "bubbles.mp3"), 1);
}

TEST_F(PlayArea, PanelSlotsSlideInOneAfterAnother) {
    area->panel_selection_in(3);
    // Slot i leaves after i x 0.5 s and arrives 0.5 s later.
    const std::vector<Motion> motions = watchSlots(3, 105);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        EXPECT_NEAR(motions[i].started, i * 0.5, 0.02);
        EXPECT_NEAR(motions[i].arrived, i * 0.5 + 0.5, 0.02);
    }
    EXPECT_FLOAT_EQ(slotX(4), -100);
    EXPECT_FLOAT_EQ(area->panelSlots[2]->position().y, 500);
}

TEST_F(PlayArea, PanelSlotsSlideOutLowestFirst) {
    area->panel_selection_in(3);
    h.advance(2.1);
    area->panel_selection_out(3);
    const std::vector<Motion> motions = watchSlots(3, -100);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        const int k = 4 - i; // slot 3 goes first
        EXPECT_NEAR(motions[i].started, k * 0.5, 0.02);
        EXPECT_NEAR(motions[i].arrived, k * 0.5 + 0.5, 0.02);
    }
}

TEST_F(PlayArea, ABottleTappedTwiceWithinItsRestBubblesOnce) {
    h.step();
    const Vec2 blue = area->blueBottles[0]->position();
    h.tap(blue);
    EXPECT_EQ(area->blueReady, 0);
    EXPECT_GT(area->blueBottles[2]->numberOfRunningActions(), 0);
    h.advance(1.0);
    h.tap(blue);
    // The bottles' own bubbling comes 3.5 s at the earliest, so every "bubble small.mp3" so
    // far is a tap's.
    EXPECT_EQ(countOf("effect", "bubble small.mp3"), 1);
    h.advance(1.4); // 2.3 s after the first tap
    EXPECT_EQ(area->blueReady, 1);
    h.tap(blue);
    EXPECT_EQ(countOf("effect", "bubble small.mp3"), 2);
}

TEST_F(PlayArea, TappingOneBottleRestsBothButAnimatesOnlyItself) {
    h.step();
    h.tap(area->pinkBottles[0]->position());
    EXPECT_EQ(area->pinkReady, 0);
    EXPECT_EQ(area->blueReady, 1);
    EXPECT_EQ(area->blueBottles[2]->numberOfRunningActions(), 0);
}

TEST_F(PlayArea, BottlesBubbleOnTheirOwnNowAndThen) {
    h.advance(7.0); // each interval is 3.5 to 6.5 s
    EXPECT_GE(countOf("effect", "bubble small.mp3"), 2);
}

TEST_F(PlayArea, IdleTimerKeepsItsFirstDelayAndStops) {
    area->idealSound(5);
    h.advance(2);
    area->idealSound(5);
    EXPECT_TRUE(area->isScheduled(&PlayAreaBG::idealSound_call));
    area->idealSound_stop();
    EXPECT_FALSE(area->isScheduled(&PlayAreaBG::idealSound_call));
    h.advance(6);
    EXPECT_FALSE(area->isScheduled(&PlayAreaBG::idealSound_call));
}

TEST_F(PlayArea, IdlingInTheLabKeepsTheTreeBounded) {
    // The fuel puffs are added every 2.5 s and must go away on their own.
    h.advance(60);
    const std::size_t afterAMinute = area->children().size();
    h.advance(240);
    EXPECT_LE(area->children().size(), afterAMinute + 2);
}

// A slot parked at x -100 is off screen: the screen's left edge looks the same with the four
// slots there as without them (their box reaches x 11, but nothing of it may show).
TEST_F(PlayArea, ParkedSlotsShowNothingAtTheScreensEdge) {
    h.step();
    auto screen = engine::SdlRenderer::createOffscreen(1024, 768);
    ASSERT_NE(screen, nullptr) << SDL_GetError();
    auto leftEdge = [&] {
        engine::Director::instance().drawScene(*screen);
        std::vector<Uint32> pixels;
        for (int y = 0; y < 768; y += 2)
            for (int x = 0; x < 14; ++x) {
                const SDL_Rect one{x, y, 1, 1};
                Uint32 value = 0;
                EXPECT_EQ(
                    SDL_RenderReadPixels(screen->sdlRenderer(), &one, SDL_PIXELFORMAT_ARGB8888, &value, 4),
                    0);
                pixels.push_back(value);
            }
        return pixels;
    };
    for (int i = 1; i <= 4; ++i)
        ASSERT_EQ(area->panelSlots[i]->position().x, -100) << "slot " << i;
    const std::vector<Uint32> withSlots = leftEdge();
    for (int i = 1; i <= 4; ++i)
        area->panelSlots[i]->setVisible(false);
    EXPECT_EQ(leftEdge(), withSlots);
}
