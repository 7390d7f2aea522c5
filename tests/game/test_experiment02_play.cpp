// The play script of experiment 2 run by the game binary, headless, from launch back to the
// experiment list: the scenes come in order, every stage's voice plays, progress is stored.
#include "play_script_support.h"

namespace {
const std::vector<std::string> kVoiceOvers = {
    "StartInstructionSound_2.mp3",
    "switch it on and leave it for some time.mp3",
    "place a soda cane on the television.mp3",
    "take a pendulum and place it on the pan.mp3",
    "take an alluminium foil and place it on screen of the television.mp3",
    "take a wire.mp3",
    "let's do a new experiment .mp3"};
} // namespace

TEST(Experiment02Play, FromLaunchThroughThePendulumBackToTheList) {
    const ScriptRun run = playScript("experiment02.play", "exp02", {"IsFirstTime=true", "levelNoSeq=2"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.words("scene"),
              (std::vector<std::string>{"SplashScreen", "HelloWorld", "LevelScreen", "ConclusionPopup",
                                        "Phase2_Electro", "LevelScreen"}));
    const auto instruction = run.first("scene", "ConclusionPopup");
    const auto lab = run.first("scene", "Phase2_Electro");
    ASSERT_TRUE(instruction && lab);
    EXPECT_NEAR(*lab - *instruction, 10.0, 0.02);
    EXPECT_EQ(run.effectsAmong(kVoiceOvers), kVoiceOvers);
    const auto swing = run.first("effect-loop", "PENDULUM.mp3");
    const auto stored = run.first("store", "levelNoSeq 3");
    ASSERT_TRUE(swing && stored);
    EXPECT_NEAR(*stored - *swing, 2.0, 0.02);
    EXPECT_NEAR(*run.first("music", "ConclusionSound_2.mp3 once") - *stored, 1.8, 0.02);
    EXPECT_NEAR(*run.first("scene", "LevelScreen", *lab) - *stored, 10.0 + 3.0, 0.02);
}
