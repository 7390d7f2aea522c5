// The play script of experiment 6 run by the game binary, headless, from launch back to the
// experiment list: the scenes come in order with their delays, the voice-overs follow the
// step table, and progress is stored.
#include "play_script_support.h"

#include <algorithm>

namespace {
// Plays tests/play/experiment06.play with `levelNoSeq` stored before launch (on a launch
// that is not the first, so the game keeps it).
ScriptRun play(int levelNoSeq) {
    return playScript("experiment06.play", "exp06-" + std::to_string(levelNoSeq),
                      {"IsFirstTime=true", "levelNoSeq=" + std::to_string(levelNoSeq)});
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
