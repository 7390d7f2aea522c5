// The play script of experiment 10 run by the game binary, headless, from launch back to the
// experiment list: the scenes in order, the fall and the glass that stays up, progress.
#include "play_script_support.h"

TEST(Experiment10Play, FromLaunchThroughTheFoldedNoteBackToTheList) {
    const ScriptRun run = playScript("experiment10.play", "exp10-set", {"IsFirstTime=true", "levelNoSeq=10"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.words("scene"),
              (std::vector<std::string>{"SplashScreen", "HelloWorld", "LevelScreen", "ConclusionPopup",
                                        "Phase10_Bridge", "LevelScreen"}));
    const auto instruction = run.first("scene", "ConclusionPopup");
    const auto lab = run.first("scene", "Phase10_Bridge");
    ASSERT_TRUE(instruction && lab);
    EXPECT_NEAR(*lab - *instruction, 1.0 + 8.0, 0.02);
    EXPECT_TRUE(run.first("effect", "StartInstructionSound_10.mp3").has_value());
    EXPECT_NEAR(*run.first("effect", "take a glass.mp3") - *lab, 7.0, 0.02);
    EXPECT_TRUE(run.first("effect", "you'll see that the glass falls down.mp3").has_value());
    EXPECT_TRUE(run.first("effect", "you'll observe that the glass does not fall.mp3").has_value());

    const auto stored = run.first("store", "levelNoSeq 11");
    ASSERT_TRUE(stored);
    EXPECT_NEAR(*run.first("music", "ConclusionSound_10.mp3 once") - *stored, 1.8, 0.02);
    EXPECT_NEAR(*run.first("scene", "LevelScreen", *lab) - *stored, 8.0 + 3.0, 0.02);
}
