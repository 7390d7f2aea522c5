// The play script of experiment 11 run by the game binary, headless, from launch back to the
// experiment list: the battery, the magnet, the tap, the spinning wire and the conclusion.
#include "play_script_support.h"

namespace {
const std::vector<std::string> kVoiceOvers = {
    "StartInstructionSound_11.mp3",
    "take a battery.mp3",
    "take a magnet.mp3",
    "now attach it to the battery.mp3",
    "keep it in a standing position.mp3",
    "take a copper wire and place it on the battery.mp3",
    "leave it untouched.mp3",
};
} // namespace

TEST(Experiment11Play, FromLaunchThroughTheSpinningWireBackToTheList) {
    const ScriptRun run = playScript("experiment11.play", "exp11-set", {"IsFirstTime=true", "levelNoSeq=11"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.words("scene"),
              (std::vector<std::string>{"SplashScreen", "HelloWorld", "LevelScreen", "ConclusionPopup",
                                        "homopolar_motor", "LevelScreen"}));
    const auto instruction = run.first("scene", "ConclusionPopup");
    const auto lab = run.first("scene", "homopolar_motor");
    ASSERT_TRUE(instruction && lab);
    EXPECT_NEAR(*lab - *instruction, 1.0 + 7.0, 0.02);

    EXPECT_EQ(run.effectsAmong(kVoiceOvers), kVoiceOvers);

    // The wire's drop sound, then 11 s to the conclusion.
    const auto dropped = run.first("effect", "metal rode fly-by.mp3", *lab);
    const auto stored = run.first("store", "levelNoSeq 12");
    ASSERT_TRUE(dropped && stored);
    EXPECT_NEAR(*stored - *dropped, 11.0, 0.02);
    EXPECT_NEAR(*run.first("music", "ConclusionSound_11.mp3 once") - *stored, 1.8, 0.02);
    EXPECT_NEAR(*run.first("scene", "LevelScreen", *lab) - *stored, 11.0 + 3.0, 0.02);
}
