// The play script of experiment 9 run by the game binary, headless, from launch back to the
// experiment list: the scenes in order, the voice-overs in step order, five rings, progress.
#include "play_script_support.h"

TEST(Experiment09Play, FromLaunchThroughTheFiveRingsBackToTheList) {
    const ScriptRun run = playScript("experiment09.play", "exp09-set", {"IsFirstTime=true", "levelNoSeq=9"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.words("scene"),
              (std::vector<std::string>{"SplashScreen", "HelloWorld", "LevelScreen", "ConclusionPopup",
                                        "Smoke_rings_09", "LevelScreen"}));
    const auto instruction = run.first("scene", "ConclusionPopup");
    const auto lab = run.first("scene", "Smoke_rings_09");
    ASSERT_TRUE(instruction && lab);
    EXPECT_NEAR(*lab - *instruction, 1.0 + 9.0, 0.02);
    EXPECT_TRUE(run.first("effect", "StartInstructionSound_9.mp3").has_value());
    EXPECT_NEAR(*run.first("effect", "take an empty plastic bottle.mp3") - *lab, 0.0, 0.02);
    EXPECT_TRUE(run.first("effect", "prees the side of the balloon.mp3").has_value());
    int rings = 0;
    for (const std::string& e : run.words("effect"))
        rings += e == "tap bottle back side for smoke ring.mp3";
    EXPECT_EQ(rings, 5);

    const auto stored = run.first("store", "levelNoSeq 10");
    ASSERT_TRUE(stored);
    EXPECT_NEAR(*run.first("music", "ConclusionSound_9.mp3 once") - *stored, 1.8, 0.02);
    EXPECT_NEAR(*run.first("scene", "LevelScreen", *lab) - *stored, 8.0 + 3.0, 0.02);
}
