// The play script of experiment 4 run by the game binary, headless, from launch back to the
// experiment list: the line is rubbed on, the LED lights and goes out, progress is stored.
#include "play_script_support.h"

namespace {
const std::vector<std::string> kVoiceOvers = {"StartInstructionSound_4.mp3",
                                              "take a bettery.mp3",
                                              "take a pencil.mp3",
                                              "take a wire.mp3",
                                              "take an LED bulb.mp3",
                                              "connect both ends to the tube pencil marks.mp3",
                                              "release the connection and see what happens.mp3"};
} // namespace

TEST(Experiment04Play, FromLaunchThroughThePencilCircuitBackToTheList) {
    const ScriptRun run = playScript("experiment04.play", "exp04", {"IsFirstTime=true", "levelNoSeq=4"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.words("scene"),
              (std::vector<std::string>{"SplashScreen", "HelloWorld", "LevelScreen", "ConclusionPopup",
                                        "Phase4_Paper", "LevelScreen"}));
    const auto instruction = run.first("scene", "ConclusionPopup");
    const auto lab = run.first("scene", "Phase4_Paper");
    ASSERT_TRUE(instruction && lab);
    EXPECT_NEAR(*lab - *instruction, 6.0, 0.02);
    EXPECT_EQ(run.effectsAmong(kVoiceOvers), kVoiceOvers);
    EXPECT_TRUE(run.first("effect", "light on.mp3").has_value());
    const auto stored = run.first("store", "levelNoSeq 5");
    ASSERT_TRUE(stored);
    EXPECT_NEAR(*run.first("music", "ConclusionSound_4.mp3 once") - *stored, 1.8, 0.02);
    EXPECT_NEAR(*run.first("scene", "LevelScreen", *lab) - *stored, 12.0 + 3.0, 0.02);
}
