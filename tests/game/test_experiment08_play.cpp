// The play script of experiment 8 run by the game binary, headless, from launch back to the
// experiment list: the scenes in order, every step's voice-over, the pizza cooked, progress.
#include "play_script_support.h"

TEST(Experiment08Play, FromLaunchThroughThePizzaInTheSunBackToTheList) {
    const ScriptRun run = playScript("experiment08.play", "exp08-set", {"IsFirstTime=true", "levelNoSeq=8"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.words("scene"),
              (std::vector<std::string>{"SplashScreen", "HelloWorld", "LevelScreen", "ConclusionPopup",
                                        "Phase8_SolarCoocker", "LevelScreen"}));
    const auto instruction = run.first("scene", "ConclusionPopup");
    const auto lab = run.first("scene", "Phase8_SolarCoocker");
    ASSERT_TRUE(instruction && lab);
    EXPECT_NEAR(*lab - *instruction, 1.0 + 9.0, 0.02);
    for (const char* voice :
         {"take a pizza box.mp3", "place glue on both the sides.mp3",
          "with the help of a paper cutter cut the lid.mp3", "place a plastic sheet on the box.mp3",
          "let's sun raise fall on the pizza box .mp3", "you can see your pizza is ready now.mp3"})
        EXPECT_TRUE(run.first("effect", voice).has_value()) << voice;

    // The box opened in the sun is the last "box open.mp3".
    std::optional<double> opened;
    for (const ScriptRun::Line& l : run.trace)
        if (l.event == "effect" && l.words == "box open.mp3") opened = l.time;
    const auto stored = run.first("store", "levelNoSeq 9");
    ASSERT_TRUE(opened && stored);
    EXPECT_NEAR(*stored - *opened, 3.5, 0.02);
    EXPECT_NEAR(*run.first("music", "ConclusionSound_8.mp3 once") - *stored, 1.8, 0.02);
    EXPECT_NEAR(*run.first("scene", "LevelScreen", *lab) - *stored, 8.0 + 3.0, 0.02);
}
