// The play script of experiment 5 run by the game binary, headless, from launch back to the
// experiment list: every stage by touch, the voice-overs in order, and the turn that lights
// the LED and opens the conclusion.
#include "play_script_support.h"

namespace {
// The order and the repeats are both part of the expectation: the glue line and the second-DVD
// line each stand twice, because the pair is spoken for two rounds of gluing.
const std::vector<std::string> kVoiceOvers = {
    "StartInstructionSound_5.mp3",
    "place a wooden stand.mp3",
    "take 2 DVDs.mp3",
    "apply glue on 1 of the DVD.mp3",
    "place the second DVD on the glue.mp3",
    "apply glue on 1 of the DVD.mp3",
    "place the second DVD on the glue.mp3",
    "place the DVD on the stand.mp3",
    "take a bolt and fix it.mp3",
    "apply glue on 1 of the end of the stand.mp3",
    "place a motor on it.mp3",
    "join the DVDs and toy motor with the rubber band.mp3",
    "fix a handle on the DVD.mp3",
    "take 2 wires and place them on the toy motor.mp3",
    "take a LED bulb and connect it to the wires.mp3",
    "rotate the handle of the DVD faster.mp3",
    "you'll see the LED bulb is glowing now.mp3",
};
} // namespace

TEST(Experiment05Play, FromLaunchThroughTheTurningBackToTheList) {
    const ScriptRun run = playScript("experiment05.play", "exp05-set", {"IsFirstTime=true", "levelNoSeq=5"});
    ASSERT_EQ(run.status, 0);
    // LevelScreen appears twice, before and after the lab. A plain search for it finds the earlier
    // visit, so the timing check at the end starts its search at the lab's time.
    EXPECT_EQ(run.words("scene"),
              (std::vector<std::string>{"SplashScreen", "HelloWorld", "LevelScreen", "ConclusionPopup",
                                        "Phase5_Motor", "LevelScreen"}));
    const auto instruction = run.first("scene", "ConclusionPopup");
    const auto lab = run.first("scene", "Phase5_Motor");
    ASSERT_TRUE(instruction && lab);
    // The instruction popup hands over 8 s after it opens, and the first stage's voice follows
    // half a second into the lab.
    EXPECT_NEAR(*lab - *instruction, 1.0 + 7.0, 0.02);
    EXPECT_NEAR(*run.first("effect", "place a wooden stand.mp3") - *lab, 0.5, 0.02);

    EXPECT_EQ(run.effectsAmong(kVoiceOvers), kVoiceOvers);
    EXPECT_TRUE(run.first("effect", "light on.mp3", *lab).has_value());

    const auto stored = run.first("store", "levelNoSeq 6");
    ASSERT_TRUE(stored);
    EXPECT_NEAR(*run.first("music", "ConclusionSound_5.mp3 once") - *stored, 1.8, 0.02);
    // The list returns 12 s after the progress is stored, which is 10.2 s after the conclusion's
    // narration starts at 1.8 s.
    EXPECT_NEAR(*run.first("scene", "LevelScreen", *lab) - *stored, 9.0 + 3.0, 0.02);
}

TEST(Experiment05Play, FinishingItAgainLeavesLaterProgressAlone) {
    const ScriptRun run =
        playScript("experiment05.play", "exp05-later", {"IsFirstTime=true", "levelNoSeq=9"});
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(run.first("music", "ConclusionSound_5.mp3 once").has_value());
    // rfind with position 0 matches only at the start of the text, so this fails on any write to
    // levelNoSeq, even one that stores 9 again.
    for (const std::string& w : run.words("store"))
        EXPECT_EQ(w.rfind("levelNoSeq", 0), std::string::npos) << w;
    EXPECT_EQ(run.words("scene").back(), "LevelScreen");
}
