// Word wrap of labels, measured with a real TrueType font.
#include "engine/TextLayout.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using engine::measureWrapped;
using engine::wrapText;

// DejaVu Sans comes with the build's own dependencies (it is the asset folder's fallback font).
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // If an ASSERT fails here, gtest skips the test body but still runs TearDown, which is why
        // the font is checked for null there.
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        font_ = TTF_OpenFont(kFont, 20);
        ASSERT_NE(font_, nullptr) << kFont << ": " << TTF_GetError();
    }
    void TearDown() override {
        // The font has to be closed before TTF_Quit shuts down the library it belongs to.
        if (font_ != nullptr) TTF_CloseFont(font_);
        TTF_Quit();
    }
    // The width in pixels as SDL_ttf measures it. The tests judge the wrapping by this and not by
    // a number of letters.
    int width(const std::string& s) const {
        int w = 0, h = 0;
        TTF_SizeUTF8(font_, s.c_str(), &w, &h);
        return w;
    }
    // Splits at whitespace and swallows runs of it, so two texts compare equal when their words
    // match, wherever the lines break.
    static std::vector<std::string> words(const std::string& s) {
        std::istringstream in(s);
        std::vector<std::string> out;
        for (std::string w; in >> w;)
            out.push_back(w);
        return out;
    }
    TTF_Font* font_ = nullptr;
};

TEST_F(TextLayoutTest, GreedyLinesKeepEveryWordInOrderAndStayWithinTheWidth) {
    const std::string text =
        "Put a small piece of wood in a glass of water. Can you make it float in the middle?";
    for (int maxWidth : {120, 200, 333, 600}) {
        SCOPED_TRACE(maxWidth);
        const auto lines = wrapText(font_, text, maxWidth);
        // Each width must force at least one break, or the greedy check below would have nothing
        // to compare.
        ASSERT_GT(lines.size(), 1u);
        std::vector<std::string> rejoined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(width(lines[i]), maxWidth) << lines[i];
            EXPECT_FALSE(lines[i].front() == ' ' || lines[i].back() == ' ') << '"' << lines[i] << '"';
            for (auto& w : words(lines[i]))
                rejoined.push_back(w);
            // Greedy: the next line's first word would not have fitted on this one.
            if (i + 1 < lines.size()) {
                EXPECT_GT(width(lines[i] + " " + words(lines[i + 1]).front()), maxWidth) << lines[i];
            }
        }
        // Words lost, doubled or moved by the wrapping would show here.
        EXPECT_EQ(rejoined, words(text));
    }
}

TEST_F(TextLayoutTest, TextThatFitsStaysOneLineAndNoLimitNeverWraps) {
    EXPECT_EQ(wrapText(font_, "Take a glass.", 1000), (std::vector<std::string>{"Take a glass."}));
    // A limit of 0 means no limit: the 81 characters stay on one line despite the space in the
    // middle.
    const std::string longText(40, 'x');
    EXPECT_EQ(wrapText(font_, longText + " " + longText, 0).size(), 1u);
    // Empty text gives no lines at all, not one blank line, and so measures 0 by 0.
    EXPECT_TRUE(wrapText(font_, "", 100).empty());
    EXPECT_EQ(measureWrapped(font_, "", 100), engine::Size(0, 0));
}

TEST_F(TextLayoutTest, NewlinesAlwaysBreakAndBlankLinesSurvive) {
    EXPECT_EQ(wrapText(font_, "one\ntwo", 1000), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(wrapText(font_, "one\n\ntwo", 1000), (std::vector<std::string>{"one", "", "two"}));
    // A run of blanks and tabs shrinks to one space, while a newline at the very end opens one
    // more, empty line.
    EXPECT_EQ(wrapText(font_, "one  \t two\n", 1000), (std::vector<std::string>{"one two", ""}));
}

TEST_F(TextLayoutTest, AWordWiderThanALineIsSplitBetweenCodePoints) {
    // A wide two-byte letter, and a line with room for five and most of a sixth: a split by bytes
    // would fit the sixth letter's lead byte (drawn as a narrower replacement box) on the line.
    const std::string letter = "\xc7\x84"; // DŽ
    std::string word, five;
    for (int i = 0; i < 32; ++i)
        word += letter;
    for (int i = 0; i < 5; ++i)
        five += letter;
    // Room for six letters less three pixels, so five fit and the sixth just misses.
    const int maxWidth = width(five) + width(letter) - 3;
    const auto lines = wrapText(font_, "go " + word + " now", maxWidth);
    // 32 letters at five a line make seven pieces (six of five and one of two), which is eight
    // lines with "go". "now" may follow the last piece or stand alone, so the count is a minimum.
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines.front(), "go");
    EXPECT_EQ(lines.back().substr(lines.back().size() - 3), "now");
    std::string pieces;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_LE(width(lines[i]), maxWidth) << i;
        // Cuts off a "now" that shares the line with the last letters. Without a space, find gives
        // npos and substr takes the whole line.
        const std::string piece = lines[i].substr(0, lines[i].find(' '));
        if (piece == "now") continue;
        // The letter is two bytes starting with c7, so a whole piece has an even length and begins
        // with that byte: five letters are 10 bytes.
        EXPECT_TRUE(piece.size() % 2 == 0 && piece.front() == '\xc7')
            << "split inside a letter: " << lines[i];
        pieces += piece;
    }
    EXPECT_EQ(pieces, word);
}

TEST_F(TextLayoutTest, ALineNarrowerThanOneLetterStillTakesOneLetterALine) {
    // No letter fits into one pixel, yet each line must take one, or the wrapping would never get
    // to the end of the text.
    EXPECT_EQ(wrapText(font_, "abc", 1), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TextLayoutTest, MeasureGivesTheWidestLineAndOneLineSkipPerLine) {
    // The newline adds a forced break to those made by the width of 260, so both kinds count
    // towards the size.
    const std::string text = "Wood floats to the highest part of the water.\nSo it moves to the centre.";
    const auto lines = wrapText(font_, text, 260);
    int widest = 0;
    for (auto& l : lines)
        widest = std::max(widest, width(l));
    const engine::Size size = measureWrapped(font_, text, 260);
    EXPECT_EQ(size.width, float(widest));
    // The height is the line skip times the number of lines, with the last line counted in full:
    // three lines are three skips.
    EXPECT_EQ(size.height, float(TTF_FontLineSkip(font_) * int(lines.size())));
    EXPECT_LE(size.width, 260.0f);
}

} // namespace
