// Every instruction and conclusion text the popup shows fits its label, in the built assets.
#include "engine/TextLayout.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = QUORVEX_ASSET_DIR;

// The popup's label: this font at this size, as wide as the frame picture less 70 and as tall
// as the frame. The game shows entry 10 of each array, whatever the language setting says.
constexpr const char* kLabelFont = "Arial Rounded MT Bold.ttf";
constexpr int kLabelFontSize = 40;
constexpr int kLabelWidthInset = 70;
constexpr std::size_t kShownEntry = 10;
constexpr const char* kFrame = "ConclusionPopupFrame.png";
// The frame's size when its picture is not built yet; the picture is drawn to this size.
constexpr int kAssumedFrameWidth = 900;
constexpr int kAssumedFrameHeight = 600;
// The label is centred 30.9 below the frame's centre, so its top is that far below the frame's
// top; the frame's bottom border and its corner pictures take the lowest 60.
constexpr float kLabelDropBelowFrameTop = 30.9f;
constexpr float kFrameBottomArea = 60;

struct FrameSize {
    int width = kAssumedFrameWidth;
    int height = kAssumedFrameHeight;
};

// Width and height from the PNG header, so the test follows the frame the build draws.
FrameSize frameSize() {
    std::ifstream in(kAssets / kFrame, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return {};
    auto be32 = [&](int at) {
        return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 | head[at + 3];
    };
    if (std::string(reinterpret_cast<char*>(&head[12]), 4) != "IHDR") return {};
    return {be32(16), be32(20)};
}

using Table = std::map<std::string, std::vector<std::string>>;

// Read with pugixml on its own, so that the table is checked independently of the engine's reader.
Table loadTable(std::string& error) {
    Table table;
    pugi::xml_document doc;
    const fs::path file = kAssets / "multiLangText.plist";
    const pugi::xml_parse_result parsed = doc.load_file(file.c_str());
    if (!parsed) {
        error = file.string() + ": " + parsed.description();
        return table;
    }
    const pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        error = file.string() + ": no <plist><dict>";
        return table;
    }
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node value = key.next_sibling();
        std::vector<std::string>& strings = table[key.text().get()];
        if (std::string(value.name()) != "array") continue;
        for (pugi::xml_node s : value.children())
            strings.push_back(std::string(s.name()) == "string" ? s.text().get() : "");
    }
    return table;
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

class PopupTextFit : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() {
        table_ = loadTable(error_);
        if (TTF_Init() == 0) font_ = TTF_OpenFont((kAssets / kLabelFont).c_str(), kLabelFontSize);
    }
    static void TearDownTestSuite() {
        if (font_ != nullptr) TTF_CloseFont(font_);
        font_ = nullptr;
        TTF_Quit();
    }
    static inline Table table_;
    static inline std::string error_;
    static inline TTF_Font* font_ = nullptr;
};

TEST_P(PopupTextFit, ShownTextFitsTheLabelWithWholeWords) {
    ASSERT_TRUE(error_.empty()) << error_;
    ASSERT_NE(font_, nullptr) << (kAssets / kLabelFont) << ": " << TTF_GetError();
    const auto it = table_.find(GetParam());
    ASSERT_NE(it, table_.end()) << "no key " << GetParam() << " in the text table";
    const std::vector<std::string>& entries = it->second;
    ASSERT_GT(entries.size(), kShownEntry) << GetParam() << " needs an entry for every language";
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_FALSE(entries[i].empty()) << GetParam() << " entry " << i;

    const std::string& text = entries[kShownEntry];
    const FrameSize frame = frameSize();
    const int maxWidth = frame.width - kLabelWidthInset;
    const auto lines = engine::wrapText(font_, text, maxWidth);
    const engine::Size box = engine::measureWrapped(font_, text, maxWidth);
    EXPECT_LE(box.height, float(frame.height)) << GetParam() << " needs " << lines.size() << " lines in a "
                                               << maxWidth << " x " << frame.height << " label";
    EXPECT_LE(box.width, float(maxWidth)) << GetParam();
    // The text starts at the label's top, 30.9 below the frame's, and must end above the frame's
    // bottom border and the corner pictures drawn there.
    EXPECT_LE(box.height, float(frame.height) - kLabelDropBelowFrameTop - kFrameBottomArea)
        << GetParam() << " runs into the frame's bottom";

    // A child should never see a word cut in two.
    std::vector<std::string> drawn;
    for (const std::string& line : lines)
        for (std::string& w : words(line))
            drawn.push_back(std::move(w));
    EXPECT_EQ(drawn, words(text)) << GetParam() << ": a word was broken across lines";
}

std::vector<std::string> popupKeys() {
    std::vector<std::string> keys;
    for (const char* prefix : {"View", "Conclusion"})
        for (int n = 1; n <= 12; ++n)
            keys.push_back(prefix + std::to_string(n));
    return keys;
}

INSTANTIATE_TEST_SUITE_P(TextTable, PopupTextFit, ::testing::ValuesIn(popupKeys()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
