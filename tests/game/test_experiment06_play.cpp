// The play script of experiment 6 run by the game binary, headless, from launch back to the
// experiment list: the scenes come in order with their delays, the voice-overs follow the
// step table, and progress is stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {
struct Line {
    double time;
    std::string event, words;
};

struct ScriptRun {
    int status = -1;
    std::vector<Line> trace;

    [[nodiscard]] std::vector<std::string> words(const std::string& event) const {
        std::vector<std::string> out;
        for (const Line& l : trace)
            if (l.event == event) out.push_back(l.words);
        return out;
    }
    [[nodiscard]] std::optional<double> first(const std::string& event, const std::string& words,
                                              double after = -1) const {
        for (const Line& l : trace)
            if (l.event == event && l.words == words && l.time > after) return l.time;
        return std::nullopt;
    }
};

// Plays tests/play/experiment06.play with `levelNoSeq` stored before launch (on a launch
// that is not the first, so the game keeps it).
ScriptRun play(int levelNoSeq) {
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("quorvex-exp06-" + std::to_string(levelNoSeq));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path tracePath = dir / "trace.txt";
    std::ostringstream cmd;
    cmd << '"' << QUORVEX_BIN << "\" --headless --data-dir \"" << dir.string() << "\" --resources \""
        << QUORVEX_ASSETS << "\" --set IsFirstTime=true --set levelNoSeq=" << levelNoSeq << " --script \""
        << QUORVEX_PLAY_DIR << "/experiment06.play\" --trace \"" << tracePath.string() << "\" > \""
        << (dir / "out.txt").string() << "\" 2>&1";
    ScriptRun run;
    const int raw = std::system(cmd.str().c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(tracePath);
    for (std::string text; std::getline(in, text);) {
        std::istringstream fields(text);
        Line l;
        fields >> l.time >> l.event;
        std::getline(fields >> std::ws, l.words);
        run.trace.push_back(l);
    }
    return run;
}

const std::vector<std::string> kVoiceOvers = {
    "StartInstructionSound_6.mp3", "take a glass.mp3", "pore water in it.mp3",
    "place a wooden piece in the glass of water.mp3", "with your hand bring it to the center.mp3"};
} // namespace

TEST(Experiment06Play, FromLaunchThroughTheExperimentBackToTheList) {
    const ScriptRun run = play(6);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.words("scene"),
              (std::vector<std::string>{"SplashScreen", "HelloWorld", "LevelScreen", "ConclusionPopup",
                                        "water_experiment06", "LevelScreen"}));
    EXPECT_NEAR(*run.first("scene", "HelloWorld"), 1.0, 0.02);
    const auto lamp = run.first("effect", "playbutton.mp3");
    ASSERT_TRUE(lamp);
    EXPECT_NEAR(*run.first("scene", "LevelScreen") - *lamp, 1.0, 0.02);
    const auto instruction = run.first("scene", "ConclusionPopup");
    const auto lab = run.first("scene", "water_experiment06");
    ASSERT_TRUE(instruction && lab);
    EXPECT_NEAR(*lab - *instruction, 12.0, 0.02);

    std::vector<std::string> voices;
    for (const std::string& e : run.words("effect"))
        if (std::find(kVoiceOvers.begin(), kVoiceOvers.end(), e) != kVoiceOvers.end()) voices.push_back(e);
    EXPECT_EQ(voices, (std::vector<std::string>{
                          "StartInstructionSound_6.mp3", "take a glass.mp3", "pore water in it.mp3",
                          "place a wooden piece in the glass of water.mp3",
                          "with your hand bring it to the center.mp3", "pore water in it.mp3"}));

    const auto stored = run.first("store", "levelNoSeq 7");
    ASSERT_TRUE(stored);
    EXPECT_NEAR(*run.first("music", "ConclusionSound_6.mp3 once") - *stored, 1.8, 0.02);
    EXPECT_NEAR(*run.first("scene", "LevelScreen", *lab) - *stored, 12.0 + 3.0, 0.02);
}

TEST(Experiment06Play, FinishingItAgainLeavesLaterProgressAlone) {
    const ScriptRun run = play(9);
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(run.first("music", "ConclusionSound_6.mp3 once").has_value());
    for (const std::string& w : run.words("store"))
        EXPECT_EQ(w.rfind("levelNoSeq", 0), std::string::npos) << w;
    EXPECT_EQ(run.words("scene").back(), "LevelScreen");
}
