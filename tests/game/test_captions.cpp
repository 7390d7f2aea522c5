// Captions: each voice-over's words, from the table the voices are spoken from, in a box at
// the bottom of the screen while it plays; recorded as "caption TEXT". Played through the
// experiments' own scripts, they never cover the item panel or the drop target.
#include "test_framework_support.h"

#include "CaptionOverlay.h"
#include "ExperimentLayer.h"
#include "GameApplication.h"
#include "PlayAreaBG.h"

#include "PlayScript.h"
#include "ScriptRunner.h"

#include "engine/SoundPlayer.h"
#include "engine/Sprite.h"
#include "engine/Store.h"
#include "engine/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

using Table = std::map<std::string, CaptionOverlay::Caption>;

class Captions : public GameTest {
protected:
    engine::Director& d = engine::Director::instance();
    Table table = CaptionOverlay::loadTable(QUORVEX_ASSETS "/captions.tsv");

    CaptionOverlay* overlay() const { return dynamic_cast<CaptionOverlay*>(d.overlay()); }
};

TEST_F(Captions, TheTableIsTheVoiceTableWithEachVoicesLength) {
    ASSERT_GT(table.size(), 100u);
    EXPECT_EQ(table.at("take a glass.mp3").text, "Take a glass.");
    EXPECT_EQ(table.at("with your hand bring it to the center.mp3").text, "With your hand, bring it to the centre.");
    for (const auto& [file, c] : table) {
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(QUORVEX_ASSETS) / file)) << file;
        EXPECT_GT(c.seconds, 0.3f) << file;
        EXPECT_LT(c.seconds, 10.0f) << file;
    }
}

TEST_F(Captions, EveryCaptionFitsItsBoxInTwoLines) {
    ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont((std::string(QUORVEX_ASSETS "/") + CaptionOverlay::kFont + ".ttf").c_str(),
                                  int(CaptionOverlay::kFontSize));
    ASSERT_NE(font, nullptr);
    for (const auto& [file, c] : table) {
        const engine::Size words = engine::measureWrapped(font, c.text, int(CaptionOverlay::kTextBox.width));
        EXPECT_LE(words.height, std::min(2.0f * float(TTF_FontLineSkip(font)), CaptionOverlay::kTextBox.height))
            << c.text;
    }
    TTF_CloseFont(font);
}

TEST_F(Captions, OffUnlessStoredOrAskedFor) {
    EXPECT_FALSE(CaptionOverlay::install(false));
    EXPECT_EQ(d.overlay(), nullptr);
    d.sound().playEffect("take a glass.mp3");
    EXPECT_FALSE(timeOf("caption", "Take a glass."));

    d.store().setBool(CaptionOverlay::kSettingKey, true);
    EXPECT_TRUE(CaptionOverlay::install(false));
    ASSERT_NE(overlay(), nullptr);
}

TEST_F(Captions, AVoiceShowsItsWordsUntilItEndsIsReplacedOrStopped) {
    ASSERT_TRUE(CaptionOverlay::install(true));
    engine::SoundPlayer& sound = d.sound();

    const unsigned glass = sound.playEffect("take a glass.mp3");
    EXPECT_EQ(overlay()->shownText(), "Take a glass.");
    EXPECT_EQ(timeOf("caption", "Take a glass."), now());
    sound.playEffect("Tap.mp3"); // an effect, not a voice: the caption stays
    EXPECT_EQ(overlay()->shownText(), "Take a glass.");
    // A short voice stays up for the minimum; then it goes.
    h.advance(CaptionOverlay::kMinimumSeconds - 0.05);
    EXPECT_EQ(overlay()->shownText(), "Take a glass.");
    h.advance(0.1);
    EXPECT_EQ(overlay()->shownText(), "");

    // A long one stays its own length and a little.
    const std::string longest = "take a wire and join it from the coin of 1 potato to nail of the another potato.mp3";
    sound.playEffect(longest);
    h.advance(table.at(longest).seconds + CaptionOverlay::kLingerSeconds - 0.05);
    EXPECT_EQ(overlay()->shownText(), table.at(longest).text);
    h.advance(0.1);
    EXPECT_EQ(overlay()->shownText(), "");

    // The next voice replaces the words and its own time counts.
    sound.playEffect("take a glass.mp3");
    h.advance(1.5);
    sound.playEffect("pore water in it.mp3");
    EXPECT_EQ(overlay()->shownText(), "Pour water in it.");
    h.advance(1.0);
    EXPECT_EQ(overlay()->shownText(), "Pour water in it.");

    // Stopping another effect keeps it; stopping its own or all effects takes it away.
    sound.stopEffect(glass);
    EXPECT_EQ(overlay()->shownText(), "Pour water in it.");
    const unsigned pour = sound.playEffect("pore water in it.mp3");
    sound.stopEffect(pour);
    EXPECT_EQ(overlay()->shownText(), "");
    sound.playEffect("take a glass.mp3");
    sound.stopAllEffects();
    EXPECT_EQ(overlay()->shownText(), "");
    EXPECT_EQ(countOf("caption", "Pour water in it."), 2);
}

// Plays every experiment's own script with captions on, from launch, checking each frame.
class CaptionedPlay : public Captions, public ::testing::WithParamInterface<std::string> {};

TEST_P(CaptionedPlay, EveryVoiceOverIsCaptionedAndTheBoxCoversNoPanelOrTarget) {
    const std::filesystem::path script = GetParam();
    const int experiment = std::stoi(script.stem().string().substr(10));
    d.store().setBool("IsFirstTime", true);
    d.store().setInt("levelNoSeq", experiment);
    ASSERT_TRUE(CaptionOverlay::install(true));
    rendererInit(1024, 768);

    int framesInExperiment = 0;
    app::ScriptRunner runner(app::ScriptHooks{[&] {
        d.mainLoop();
        const auto* lab = dynamic_cast<ExperimentLayer*>(d.runningScene()->children().front());
        if (!lab || overlay()->shownText().empty()) return true;
        ++framesInExperiment;
        const engine::Rect box = overlay()->boxRect();
        for (const engine::Sprite* slot : lab->playArea->panelSlots) {
            if (slot) {
                EXPECT_FALSE(box.intersects(slot->boundingBox()))
                    << "slot at " << slot->position().x << "," << slot->position().y;
            }
        }
        if (lab->targetMarker) {
            EXPECT_FALSE(box.intersects(lab->targetMarker->boundingBox()));
        }
        return !HasFailure();
    }});
    ASSERT_TRUE(runner.run(app::PlayScript::load(script)));
    EXPECT_GT(framesInExperiment, 60);

    // Each voice-over of the table is followed at once by its words; nothing else is captioned.
    const auto& events = d.trace().events();
    int voices = 0, captions = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        captions += events[i].event == "caption";
        if (events[i].event != "effect" || !table.contains(events[i].words)) continue;
        ++voices;
        ASSERT_LT(i + 1, events.size());
        EXPECT_EQ(events[i + 1].event, "caption") << events[i].words;
        EXPECT_EQ(events[i + 1].words, table.at(events[i].words).text);
        EXPECT_EQ(events[i + 1].time, events[i].time);
    }
    EXPECT_GE(voices, 5);
    EXPECT_EQ(captions, voices);
}

std::vector<std::string> playScripts() {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(QUORVEX_PLAY_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("experiment") && name.ends_with(".play")) found.push_back(entry.path().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

INSTANTIATE_TEST_SUITE_P(Experiments, CaptionedPlay, ::testing::ValuesIn(playScripts()),
                         [](const auto& info) { return std::filesystem::path(info.param).stem().string(); });

} // namespace
