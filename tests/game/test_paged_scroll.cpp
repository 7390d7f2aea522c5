// The paged strip and its menu on the experiment list: swipes, snaps and which touches fire.
#include "shell_support.h"

#include "LevelScreen.h"
#include "PagedScrollLayer.h"
#include "ZYNScrollingMenuNew.h"

#include "engine/MenuItem.h"

using namespace engine;

namespace {

// Drives the strip through the real list screen, so touches pass through the strip and its menu
// together, and checks where the strip rests, its state, the remembered page and the sounds.
class PagedScrollTest : public shelltest::ShellTest {
protected:
    /// The list with every experiment open, settled and touchable.
    void open() {
        // Progress 13 unlocks all twelve buttons. A button that stays silent in these tests was
        // therefore refused because of the touch, not because its experiment is locked.
        store().setInt("levelNoSeq", 13);
        director().runWithScene(LevelScreen::scene());
        h.step();
        // Passes both the opening rush, during which the strip is locked, and the 2 s before the
        // buttons respond.
        h.advance(2.1);
    }
    PagedScrollLayer* strip() { return found<PagedScrollLayer>("strip"); }
    void showPage(int n) {
        strip()->moveToPage(n);
        h.advance(0.5);
    }
    bool fired() { return h.played("Sparkling.m4a"); }
};

struct SwipeCase {
    int fromPage;
    int dx;
    int toPage;
};

class PagedScrollSwipe : public PagedScrollTest, public ::testing::WithParamInterface<SwipeCase> {};

// The limit is 1024 / 6, about 170.7: a move of 171 turns the page and 170 lets it fall back. A
// longer swipe still turns one page (400 from page 3 gives 4), and at pages 1 and 12 an outward
// swipe returns to the same page.
TEST_P(PagedScrollSwipe, MoreThanASixthOfTheWidthTurnsAPageWithinTheStrip) {
    const SwipeCase c = GetParam();
    open();
    showPage(c.fromPage);
    Which_Page = c.fromPage;
    // Opening and moving to the page may have left sounds in the trace; the checks below must see
    // only those of the swipe.
    h.trace().clear();

    h.drag({600, 334}, {float(600 + c.dx), 334}, 0.4);
    h.advance(1.0);
    EXPECT_EQ(strip()->currentPage, c.toPage);
    EXPECT_FLOAT_EQ(strip()->position().x, float(-512 * (c.toPage - 1)));
    EXPECT_EQ(Which_Page, c.toPage);
    EXPECT_EQ(strip()->dragState, 2);
    // The turning sound marks a real page change, so a swipe that falls back or meets the end of
    // the strip is silent.
    EXPECT_EQ(h.played("play button.mp3"), c.toPage != c.fromPage);
    EXPECT_FALSE(fired()); // a swipe never opens the button it started on

    // The centred button is shown large, the others small.
    for (int n = 1; n <= 12; ++n) {
        Node* b = h.find("levelButtons" + std::to_string(n));
        const bool centred = n == c.toPage;
        // Locked or not, a button off the centre is narrowed more than it is lowered: 0.45 across
        // but 0.6 down.
        EXPECT_FLOAT_EQ(b->scaleX(), centred ? 0.9f : 0.45f) << n;
        EXPECT_FLOAT_EQ(b->scaleY(), centred ? 0.9f : 0.6f) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PagedScrollSwipe,
                         ::testing::Values(SwipeCase{1, -171, 2}, SwipeCase{1, -170, 1}, SwipeCase{2, 170, 2},
                                           SwipeCase{2, 171, 1}, SwipeCase{3, -400, 4}, SwipeCase{1, 300, 1},
                                           SwipeCase{12, -300, 12}));

TEST_F(PagedScrollTest, TheStripFollowsTheFingerWhileDragging) {
    open();
    showPage(2);
    h.down({600, 334});
    h.move({520, 334});
    EXPECT_FLOAT_EQ(strip()->position().x, -512 - 80);
    // The offset counts from where the finger went down: 700 - 600 gives +100 from the page's rest
    // position of -512, whatever the move before it did.
    h.move({700, 334});
    EXPECT_FLOAT_EQ(strip()->position().x, -512 + 100);
    h.up({700, 334});
}

TEST_F(PagedScrollTest, ADragStartingOutsideTheTouchAreaDoesNotMoveTheStrip) {
    open();
    // This drag is 500 long, far beyond the turning limit, so only its starting height of 720
    // keeps the page from changing.
    h.drag({600, 720}, {100, 720}, 0.3);
    h.advance(1.0);
    EXPECT_EQ(strip()->currentPage, 1);
    EXPECT_FLOAT_EQ(strip()->position().x, 0);
}

struct TapCase {
    const char* what;
    Vec2 down;
    float dx; ///< how far the finger moves before it is lifted (0: no move at all)
    bool fires;
};

class PagedScrollTap : public PagedScrollTest, public ::testing::WithParamInterface<TapCase> {};

// A tap fires only if the finger strayed less than 15 to either side and was lifted inside the
// central area. With page 2 shown, the neighbouring buttons are centred at x 0 and 1024, so
// touches at 30 and 1000 land on them and must still be refused.
TEST_P(PagedScrollTap, OnlyATapNearTheCentreFiresAButton) {
    const TapCase c = GetParam();
    open();
    showPage(2);
    h.down(c.down);
    h.step();
    const Vec2 lifted{c.down.x + c.dx, c.down.y};
    // A touch with no move event is a case of its own, not a move by 0: the menu keeps the x of
    // the last move, and the test after this table depends on that.
    if (c.dx != 0) h.move(lifted);
    h.step();
    h.up(lifted);
    EXPECT_EQ(fired(), c.fires) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PagedScrollTap,
    ::testing::Values(TapCase{"centred button", {512, 334}, 0, true},
                      TapCase{"centred button below the central area", {512, 160}, 0, false},
                      TapCase{"neighbour at the right edge", {1000, 334}, 0, false},
                      TapCase{"neighbour at the left edge", {30, 334}, 0, false},
                      TapCase{"moved 14 right", {512, 334}, 14, true},
                      TapCase{"moved 15 right", {512, 334}, 15, false},
                      TapCase{"moved 14 left", {512, 334}, -14, true},
                      TapCase{"moved 15 left", {512, 334}, -15, false},
                      TapCase{"moved 10 right, lifted on the button below the area", {512, 175}, 10, false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The first touch moves 22 sideways and so does not fire, but it leaves 490 in movedX. The second
// goes down and up at x 490 and fires at height 160, where the table above shows a plain tap being
// refused.
TEST_F(PagedScrollTest, ATapWhereTheLastTouchLastMovedFiresAnywhereOnTheButton) {
    open();
    auto* menu = found<ZYNScrollingMenuNew>("itemMenu");
    h.down({512, 334});
    h.move({490, 160});
    h.up({490, 160});
    EXPECT_FALSE(fired());
    EXPECT_FLOAT_EQ(menu->movedX, 490);
    // No move this time: movedX still equals the new touch's x, so the central area is not asked.
    h.tap({490, 160});
    EXPECT_TRUE(fired());
    EXPECT_EQ(menu->menuState, 0);
}

struct TagCase {
    float x;
    int page; ///< Which_Page afterwards; 9 is the value before
};

class PagedScrollTag : public PagedScrollTest, public ::testing::WithParamInterface<TagCase> {};

// A page counts as reached within 20 of its rest position: page 3 rests at -1024, so -1004 and
// -1044 both give 3, while -1045 leaves Which_Page alone. Pages are recognised up to 20; the
// position of a 21st changes nothing. No row rests on page 9, so a 9 afterwards means no write.
TEST_P(PagedScrollTag, ThePageIsRememberedOnlyWhenTheStripSitsOnOne) {
    open();
    Which_Page = 9;
    // Placed by hand, so that offsets no finished scroll would leave can be tried.
    strip()->setPosition({GetParam().x, 0});
    strip()->CHage_Tag();
    EXPECT_EQ(Which_Page, GetParam().page);
}

INSTANTIATE_TEST_SUITE_P(Table, PagedScrollTag,
                         ::testing::Values(TagCase{0, 1}, TagCase{-1024, 3}, TagCase{-1004, 3},
                                           TagCase{-1044, 3}, TagCase{-1045, 9}, TagCase{-300, 9},
                                           TagCase{21, 9}, TagCase{-512 * 19, 20}, TagCase{-512 * 20, 9}));

TEST_F(PagedScrollTest, FromTheTitleTheStripRushesInLocked) {
    store().setInt("levelNoSeq", 13);
    director().runWithScene(LevelScreen::scene());
    h.step();
    EXPECT_EQ(strip()->dragState, 100);
    EXPECT_LT(strip()->position().x, -5000);
    // The strip arrives before it unlocks: at 1.55 s it is already at 0 but still in state 100,
    // and about 0.06 s later it is in state 2.
    h.advance(1.55);
    EXPECT_FLOAT_EQ(strip()->position().x, 0);
    EXPECT_EQ(strip()->dragState, 100);
    h.advance(0.06);
    EXPECT_EQ(strip()->dragState, 2);
}

TEST_F(PagedScrollTest, ASwipeDuringTheOpeningRushIsIgnoredAndTheNextTurnsOnePage) {
    store().setInt("levelNoSeq", 13);
    director().runWithScene(LevelScreen::scene());
    h.step();
    h.drag({700, 400}, {300, 400}, 0.3); // while the strip rushes in, locked
    h.advance(2.2);
    EXPECT_EQ(strip()->currentPage, 1);
    EXPECT_FLOAT_EQ(strip()->position().x, 0);
    // The same gesture again, now unlocked. If the ignored drag had left a page change or a
    // starting point behind, this one would end on page 3 or at an odd offset instead of -512.
    h.drag({700, 400}, {300, 400}, 0.3);
    h.advance(1.0);
    EXPECT_EQ(strip()->currentPage, 2) << "one page, not two";
    EXPECT_FLOAT_EQ(strip()->position().x, -512);
}

TEST_F(PagedScrollTest, AfterAnExperimentTheStripUnlocksAtOnce) {
    isScrollLayerFirstTime = 1;
    runningView = 3;
    Which_Page = 3;
    store().setInt("levelNoSeq", 13);
    director().runWithScene(LevelScreen::scene());
    h.step();
    EXPECT_FLOAT_EQ(strip()->position().x, -1024);
    // A strip that rushed in would still be locked for about another 1.5 s at this point.
    h.advance(0.1);
    EXPECT_EQ(strip()->dragState, 2);
}

TEST_F(PagedScrollTest, AfterExperimentOneThePageIsRecordedLate) {
    isScrollLayerFirstTime = 1;
    runningView = 1;
    Which_Page = 4; // the strip starts there, then jumps to experiment 1's page
    store().setInt("levelNoSeq", 13);
    director().runWithScene(LevelScreen::scene());
    h.step();
    // currentPage follows the jump at once, while Which_Page keeps the old 4 until about 2 s have
    // passed. Code that reads Which_Page in that time sees the earlier page.
    EXPECT_EQ(strip()->currentPage, 1);
    h.advance(1.9);
    EXPECT_EQ(Which_Page, 4);
    h.advance(0.2);
    EXPECT_EQ(Which_Page, 1);
}

} // namespace
