// The play script of experiment 12 run by the game binary, headless, from launch back to the
// experiment list: the scenes in order, the candle out twice, progress.
#include "play_script_support.h"

TEST(Experiment12Play, FromLaunchThroughTwoExtinctionsBackToTheList) {
    const ScriptRun run = playScript("experiment12.play", "exp12-set", {"IsFirstTime=true", "levelNoSeq=12"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.words("scene"),
              (std::vector<std::string>{"SplashScreen", "HelloWorld", "LevelScreen", "ConclusionPopup",
                                        "Candle_experiment_12", "LevelScreen"}));
    const auto instruction = run.first("scene", "ConclusionPopup");
    const auto lab = run.first("scene", "Candle_experiment_12");
    ASSERT_TRUE(instruction && lab);
    EXPECT_NEAR(*lab - *instruction, 1.0 + 7.0, 0.02);
    EXPECT_TRUE(run.first("effect", "StartInstructionSound_12.mp3").has_value());
    int outs = 0;
    for (const std::string& e : run.words("effect"))
        outs += e == "blow off the candle.mp3";
    EXPECT_EQ(outs, 2);

    const auto stored = run.first("store", "levelNoSeq 13");
    ASSERT_TRUE(stored);
    EXPECT_NEAR(*run.first("music", "ConclusionSound_12.mp3 once") - *stored, 1.8, 0.02);
    EXPECT_NEAR(*run.first("scene", "LevelScreen", *lab) - *stored, 10.0 + 3.0, 0.02);
}
