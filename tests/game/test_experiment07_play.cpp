// The play script of experiment 7 run by the game binary, headless, from launch back to the
// experiment list: the torch is built, pressed in the dark, and progress is stored.
#include "play_script_support.h"

namespace {
// Listed in the order the steps give them, because the test expects the run to return exactly this
// sequence. A new or moved recording has to be entered at its place, with the odd spacing of the
// file names kept.
const std::vector<std::string> kVoiceOvers = {"StartInstructionSound_7.mp3",
                                              "take 2 pencil cells and put them together.mp3",
                                              "take a LED  bulb.mp3",
                                              "attach a piece of wire to the anode of the LED bulb.mp3",
                                              "wrap the sheet of paper.mp3",
                                              "stick the sheet of paper with the tap.mp3",
                                              "now connect the open end of wire to the positive charge.mp3"};
} // namespace

TEST(Experiment07Play, FromLaunchThroughThePaperTorchBackToTheList) {
    const ScriptRun run = playScript("experiment07.play", "exp07", {"IsFirstTime=true", "levelNoSeq=7"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.words("scene"),
              (std::vector<std::string>{"SplashScreen", "HelloWorld", "LevelScreen", "ConclusionPopup",
                                        "Flash_Light", "LevelScreen"}));
    const auto instruction = run.first("scene", "ConclusionPopup");
    const auto lab = run.first("scene", "Flash_Light");
    // Both times are optional, and the ASSERT ends the test before an empty one is dereferenced
    // below.
    ASSERT_TRUE(instruction && lab);
    EXPECT_NEAR(*lab - *instruction, 7.0, 0.02);
    EXPECT_EQ(run.effectsAmong(kVoiceOvers), kVoiceOvers);
    const auto pressed = run.first("effect", "light on.mp3");
    const auto stored = run.first("store", "levelNoSeq 8");
    ASSERT_TRUE(pressed && stored);
    EXPECT_NEAR(*stored - *pressed, 3.0, 0.02);
    EXPECT_NEAR(*run.first("music", "ConclusionSound_7.mp3 once") - *stored, 1.8, 0.02);
    // The list is also opened before the lab, so the search starts from the lab's time; a plain
    // first match would find the earlier LevelScreen and give a negative gap. The return is due 12
    // + 3 = 15 s after the progress is stored.
    EXPECT_NEAR(*run.first("scene", "LevelScreen", *lab) - *stored, 12.0 + 3.0, 0.02);
}
