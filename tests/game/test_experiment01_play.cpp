// The play script of experiment 1 run by the game binary, headless, from launch back to the
// experiment list: with progress stored before launch, and on a fresh install, where the
// bottle car is the only experiment open.
#include "play_script_support.h"

#include <algorithm>

namespace {
const std::vector<std::string> kVoiceOvers = {
    "StartInstructionSound_1.mp3",
    "take an empty plastic bottle.mp3",
    "make 4 holes 2 on each side with the help of a driller.mp3",
    "inserts 2 straws 1 by 1 in the holes.mp3",
    "repeat the process for the second straw.mp3",
    "insert a stick insidea straw.mp3",
    "repeat the same process.mp3",
    "cut the straw with the help of the paper cutter.mp3",
    "apply glue on both  the ends of the two stick.mp3",
    "make holesin the tyre  with the driller.mp3",
    "make holes with the driller.mp3",
    "make holes with the driller.mp3",
    "make holes with the driller.mp3",
    "apply glue on the centre of the bottle.mp3",
    "place a motor on 1 end.mp3",
    "place a bettery on another end.mp3",
    "attach the propeller.mp3",
    "apply glue on the propalure.mp3",
    "connect the wires.mp3",
    "repeat the same process.mp3",
    "place your car on the road.mp3",
};

std::vector<std::string> voiceOvers(const ScriptRun& run) {
    std::vector<std::string> out;
    for (const std::string& e : run.words("effect"))
        if (std::find(kVoiceOvers.begin(), kVoiceOvers.end(), e) != kVoiceOvers.end()) out.push_back(e);
    return out;
}

// What every complete run shows: the scenes in order, the instruction's 8 s, every voice-over
// in step order, the car's drive and the conclusion 5.5 s after the tap.
void expectPlayedThrough(const ScriptRun& run) {
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.words("scene"),
              (std::vector<std::string>{"SplashScreen", "HelloWorld", "LevelScreen", "ConclusionPopup",
                                        "electric_bottle_car", "LevelScreen"}));
    const auto instruction = run.first("scene", "ConclusionPopup");
    const auto lab = run.first("scene", "electric_bottle_car");
    ASSERT_TRUE(instruction && lab);
    EXPECT_NEAR(*lab - *instruction, 1.0 + 7.0, 0.02);
    EXPECT_NEAR(*run.first("effect", "take an empty plastic bottle.mp3") - *lab, 1.0, 0.02);
    EXPECT_EQ(voiceOvers(run), kVoiceOvers);
    const auto drive = run.first("effect", "bottle cart sound.mp3");
    ASSERT_TRUE(drive);
    const auto narration = run.first("music", "ConclusionSound_1.mp3 once");
    ASSERT_TRUE(narration);
    EXPECT_NEAR(*narration - *drive, 5.5 + 1.8, 0.03);
    EXPECT_NEAR(*run.first("scene", "LevelScreen", *lab) - *drive, 5.5 + 8.0 + 3.0, 0.03);
}
} // namespace

TEST(Experiment01Play, FromLaunchThroughTheCarsDriveBackToTheList) {
    const ScriptRun run = playScript("experiment01.play", "exp01-set", {"IsFirstTime=true", "levelNoSeq=1"});
    expectPlayedThrough(run);
    const auto stored = run.first("store", "levelNoSeq 2");
    ASSERT_TRUE(stored);
    EXPECT_NEAR(*run.first("music", "ConclusionSound_1.mp3 once") - *stored, 1.8, 0.02);
}

TEST(Experiment01Play, AFreshInstallPlaysItAndOpensExperimentTwo) {
    const ScriptRun run = playScript("experiment01.play", "exp01-fresh", {});
    expectPlayedThrough(run);
    // The first launch stores progress 1; finishing the car raises it to 2, once.
    const std::vector<std::string> progress = [&run] {
        std::vector<std::string> out;
        for (const std::string& w : run.words("store"))
            if (w.rfind("levelNoSeq", 0) == 0) out.push_back(w);
        return out;
    }();
    EXPECT_EQ(progress, (std::vector<std::string>{"levelNoSeq 1", "levelNoSeq 2"}));
    EXPECT_TRUE(run.first("store", "IsFirstTime true").has_value());
}

TEST(Experiment01Play, FinishingItAgainLeavesLaterProgressAlone) {
    const ScriptRun run =
        playScript("experiment01.play", "exp01-later", {"IsFirstTime=true", "levelNoSeq=5"});
    expectPlayedThrough(run);
    for (const std::string& w : run.words("store"))
        EXPECT_EQ(w.rfind("levelNoSeq", 0), std::string::npos) << w;
}
