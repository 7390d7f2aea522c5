// The play script of experiment 3 run by the game binary, headless, from launch back to the
// experiment list: both phases play their voices, the calculator lights, progress is stored.
#include "play_script_support.h"

namespace {
const std::vector<std::string> kVoiceOvers = {
    "StartInstructionSound_3.mp3",
    "take a nail and insert in the first potato.mp3",
    "take a coin and insert in the 2nd potato.mp3",
    "take a wire and join it from the coin of 1 potato to nail of the another potato.mp3",
    "take a calculator and attch both the wires.mp3",
    "you'll see the calculator working properly.mp3"};
} // namespace

TEST(Experiment03Play, FromLaunchThroughThePotatoBatteryBackToTheList) {
    const ScriptRun run = playScript("experiment03.play", "exp03", {"IsFirstTime=true", "levelNoSeq=3"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.words("scene"),
              (std::vector<std::string>{"SplashScreen", "HelloWorld", "LevelScreen", "ConclusionPopup",
                                        "Electricity_from_potato", "LevelScreen"}));
    const auto instruction = run.first("scene", "ConclusionPopup");
    const auto lab = run.first("scene", "Electricity_from_potato");
    ASSERT_TRUE(instruction && lab);
    EXPECT_NEAR(*lab - *instruction, 9.0, 0.02);
    EXPECT_EQ(run.effectsAmong(kVoiceOvers), kVoiceOvers);
    const auto stored = run.first("store", "levelNoSeq 4");
    ASSERT_TRUE(stored);
    EXPECT_NEAR(*run.first("music", "ConclusionSound_3.mp3 once") - *stored, 1.8, 0.02);
    EXPECT_NEAR(*run.first("scene", "LevelScreen", *lab) - *stored, 7.0 + 3.0, 0.02);
}
