// Sounds and host calls are checked through the trace, so the recorded words are the contract.
#include "engine/RecordingHost.h"
#include "engine/RecordingSoundPlayer.h"
#include "engine/Trace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::HostCall;
using engine::RecordingHost;
using engine::RecordingSoundPlayer;
using engine::SoundPlayer;
using engine::Trace;

namespace {
// Formats the whole trace so that a test can compare times, words and order in a single check. A
// missing, extra or misplaced event then fails the comparison too.
std::vector<std::string> lines(const Trace& trace) {
    std::vector<std::string> out;
    for (const auto& e : trace.events())
        out.push_back(Trace::format(e));
    return out;
}

// Stands for the device player: notes what reaches it, hands out its own ids.
class FakeDevice : public SoundPlayer {
public:
    // The list is borrowed by reference, so it has to outlive the fake. In return a test can still
    // read it after the fake is gone, which is how the "destroyed" entry gets seen.
    explicit FakeDevice(std::vector<std::string>& calls) : calls_(calls) {}
    ~FakeDevice() override { calls_.push_back("destroyed"); }
    unsigned playEffect(const std::string& file, bool loop) override {
        calls_.push_back("play " + file + (loop ? " loop" : ""));
        // Ids run 100, 200, 300, well away from the recorder's 1, 2, 3, so an id passed on without
        // translation shows up in the "stop" entry.
        return next_ += 100;
    }
    void stopEffect(unsigned id) override { calls_.push_back("stop " + std::to_string(id)); }
    void stopAllEffects() override { calls_.push_back("stopAll"); }
    void pauseAllEffects() override { calls_.push_back("pauseAll"); }
    void resumeAllEffects() override { calls_.push_back("resumeAll"); }
    void setEffectsVolume(float v) override { calls_.push_back("effectsVolume " + Trace::formatNumber(v)); }
    [[nodiscard]] float effectsVolume() const override { return 0; }
    // The entry holds the file alone and not the loop flag, so the expected list reads "music MAIN
    // SCREEN.mp3" although the test asks for a loop.
    void playMusic(const std::string& file, bool loop) override { calls_.push_back("music " + file); }
    void pauseMusic() override { calls_.push_back("pauseMusic"); }
    void resumeMusic() override { calls_.push_back("resumeMusic"); }
    void stopMusic() override { calls_.push_back("stopMusic"); }
    void setMusicVolume(float v) override { calls_.push_back("musicVolume " + Trace::formatNumber(v)); }
    [[nodiscard]] float musicVolume() const override { return 0; }
    [[nodiscard]] bool isMusicPlaying() const override { return false; }

private:
    std::vector<std::string>& calls_;
    unsigned next_ = 0;
};
} // namespace

TEST(RecordingSoundPlayer, RecordsEachCallInThePlayScriptWords) {
    Trace trace;
    double now = 0;
    // The clock captures now by reference: assigning to now moves the time stamped on the events
    // that follow, so 2.1 comes out as "2.100".
    trace.setClock([&] { return now; });
    RecordingSoundPlayer sound(trace);

    sound.playMusic("MAIN SCREEN.mp3", true);
    sound.setMusicVolume(0.2f);
    now = 2;
    // Ids count up from 1, and one-shots and loops share the same count.
    EXPECT_EQ(sound.playEffect("Tap.mp3"), 1u);
    EXPECT_EQ(sound.playEffect("bubbles.mp3", true), 2u);
    now = 2.1;
    // The call carries just an id, but the trace must name the file: the recorder has to remember
    // that 2 was bubbles.mp3.
    sound.stopEffect(2);
    // 99 was never handed out. The expected trace has one effect-stop line, so stopping an unknown
    // id must record nothing.
    sound.stopEffect(99);
    sound.pauseAllEffects();
    sound.resumeAllEffects();
    sound.stopAllEffects();
    sound.setEffectsVolume(1.0f);
    sound.pauseMusic();
    sound.resumeMusic();
    sound.playMusic("ConclusionSound_3.mp3", false);
    sound.stopMusic();

    // Loop and one-shot are told apart differently per channel: effects by the event name (effect,
    // effect-loop), music by the last word (loop, once).
    EXPECT_EQ(lines(trace), (std::vector<std::string>{
                                "0.000 music MAIN SCREEN.mp3 loop",
                                "0.000 music-volume 0.2",
                                "2.000 effect Tap.mp3",
                                "2.000 effect-loop bubbles.mp3",
                                "2.100 effect-stop bubbles.mp3",
                                "2.100 effects-pause",
                                "2.100 effects-resume",
                                "2.100 effects-stop",
                                "2.100 effects-volume 1",
                                "2.100 music-pause",
                                "2.100 music-resume",
                                "2.100 music ConclusionSound_3.mp3 once",
                                "2.100 music-stop",
                            }));
}

TEST(RecordingSoundPlayer, KeepsTheAudioState) {
    Trace trace;
    RecordingSoundPlayer sound(trace);
    EXPECT_EQ(sound.effectsVolume(), 1.0f);
    EXPECT_EQ(sound.musicVolume(), 1.0f);
    EXPECT_FALSE(sound.isMusicPlaying());

    sound.playMusic("MAIN SCREEN.mp3", true);
    EXPECT_TRUE(sound.isMusicPlaying());
    EXPECT_TRUE(sound.musicLoops());
    sound.pauseMusic();
    // A paused track counts as not playing; isMusicPaused is what tells it from a stopped one.
    EXPECT_FALSE(sound.isMusicPlaying());
    EXPECT_TRUE(sound.isMusicPaused());
    sound.resumeMusic();
    EXPECT_TRUE(sound.isMusicPlaying());
    sound.stopMusic();
    EXPECT_FALSE(sound.isMusicPlaying());
    // Stopping forgets the file as well, which leaves resumeMusic nothing to start again.
    EXPECT_EQ(sound.musicFile(), "");
    sound.resumeMusic(); // a stopped channel stays silent
    EXPECT_FALSE(sound.isMusicPlaying());
    // Pausing with no music must not set the paused state, or the channel would claim a track is
    // waiting.
    sound.pauseMusic();
    EXPECT_FALSE(sound.isMusicPaused());

    // Volumes are clamped to the range 0 to 1: 1.7 is kept as 1 and -0.5 as 0.
    sound.setMusicVolume(1.7f);
    sound.setEffectsVolume(-0.5f);
    EXPECT_EQ(sound.musicVolume(), 1.0f);
    EXPECT_EQ(sound.effectsVolume(), 0.0f);
    // The trace gets the clamped value, "0", and not the -0.5 that was asked for.
    EXPECT_EQ(trace.events().back().words, "0");

    const unsigned a = sound.playEffect("a.mp3");
    const unsigned b = sound.playEffect("b.mp3", true);
    EXPECT_EQ(sound.effects().size(), 2u);
    sound.pauseAllEffects();
    EXPECT_TRUE(sound.areEffectsPaused());
    // Stopping works while the effects are paused and takes out this one id; the loop b stays in
    // the table under its file name.
    sound.stopEffect(a);
    EXPECT_EQ(sound.effects().count(a), 0u);
    EXPECT_EQ(sound.effects().at(b), "b.mp3");
    // Besides emptying the table this lifts the pause, so an effect started afterwards does not
    // begin in a paused state.
    sound.stopAllEffects();
    EXPECT_TRUE(sound.effects().empty());
    EXPECT_FALSE(sound.areEffectsPaused());
    EXPECT_GT(sound.playEffect("c.mp3"), b); // ids are not reused
}

TEST(RecordingSoundPlayer, PassesEachCallToThePlayerBehind) {
    Trace trace;
    std::vector<std::string> device;
    {
        // The unique_ptr overload hands the device over to the recorder, so the end of this block
        // destroys both, and "destroyed" must be the last entry in the list.
        RecordingSoundPlayer sound(trace, std::make_unique<FakeDevice>(device));
        const unsigned first = sound.playEffect("Tap.mp3");
        const unsigned loop = sound.playEffect("bubbles.mp3", true);
        EXPECT_EQ(first, 1u); // the recorder's ids, not the device's
        // The recorder's id 2 has to be mapped to the device's second id, hence "stop 200" in the
        // expected list.
        sound.stopEffect(loop);
        sound.pauseAllEffects();
        sound.resumeAllEffects();
        sound.stopAllEffects();
        // Clamping comes before the call is passed on: the device is told 1, not 2.
        sound.setEffectsVolume(2);
        sound.playMusic("MAIN SCREEN.mp3", true);
        sound.pauseMusic();
        sound.resumeMusic();
        sound.stopMusic();
        sound.setMusicVolume(0.2f);
    }
    EXPECT_EQ(device, (std::vector<std::string>{"play Tap.mp3", "play bubbles.mp3 loop", "stop 200",
                                                "pauseAll", "resumeAll", "stopAll", "effectsVolume 1",
                                                "music MAIN SCREEN.mp3", "pauseMusic", "resumeMusic",
                                                "stopMusic", "musicVolume 0.2", "destroyed"}));
    // The twelve calls in the block give one event each. The device list has thirteen entries
    // because its destructor adds one.
    EXPECT_EQ(trace.events().size(), 12u);

    std::vector<std::string> borrowed;
    FakeDevice notOwned(borrowed);
    {
        // The raw pointer overload does not take ownership. If it did, the end of the block would
        // add "destroyed" to the list and delete an object that lives on the stack.
        RecordingSoundPlayer sound(trace, &notOwned);
        sound.stopMusic();
    }
    EXPECT_EQ(borrowed, std::vector<std::string>{"stopMusic"});
}

TEST(RecordingSoundPlayer, RemembersEveryLoopAndOnlyTheLatestOneShots) {
    // Hours of play: a tap sound every few seconds must not pile up.
    Trace trace;
    RecordingSoundPlayer sound(trace);
    // The loop is started first, which makes it the oldest effect: trimming purely by age would
    // drop it before any tap.
    const unsigned loop = sound.playEffect("water pour in glass.mp3", true);
    unsigned last = 0;
    for (int i = 0; i < 5000; ++i)
        last = sound.playEffect("Tap.mp3");
    // 5001 effects were started, but the table holds the fixed number of one-shots plus the one
    // loop.
    EXPECT_EQ(sound.effects().size(), RecordingSoundPlayer::kRememberedOneShots + 1);
    EXPECT_EQ(sound.effects().count(loop), 1u);

    // Both stops can be recorded by file name only if the newest tap and the old loop are still
    // remembered.
    sound.stopEffect(last);
    sound.stopEffect(loop);
    const auto recorded = lines(trace);
    ASSERT_GE(recorded.size(), 2u);
    // No clock is set on this trace, so its events are stamped 0.000.
    EXPECT_EQ(recorded[recorded.size() - 2], "0.000 effect-stop Tap.mp3");
    EXPECT_EQ(recorded.back(), "0.000 effect-stop water pour in glass.mp3");
}

TEST(RecordingHost, RecordsCallsAndSendsNothing) {
    Trace trace;
    RecordingHost host(trace);
    // The calls go through the base interface, the way a caller that knows only Host would make
    // them.
    engine::Host& bridge = host;
    bridge.trackerConfigured("UA-12345678-1");
    bridge.call("call_multilang", "10");
    // Without an argument the trace line ends after the method name, and the matching HostCall
    // holds an empty second text.
    bridge.call("showMore");
    bridge.screenName("Quorvex_LevelScreen");
    bridge.messageBox("AdColony ad Available", "AdColony ad Available");

    EXPECT_EQ(lines(trace), (std::vector<std::string>{
                                "0.000 tracker UA-12345678-1",
                                "0.000 host call_multilang 10",
                                "0.000 host showMore",
                                "0.000 analytics Quorvex_LevelScreen",
                                "0.000 messagebox AdColony ad Available | AdColony ad Available",
                            }));
    using Kind = HostCall::Kind;
    // The same calls are kept as structured values too. The message box's two texts stay separate
    // here, while the trace joins them with " | ".
    EXPECT_EQ(host.calls(),
              (std::vector<HostCall>{{Kind::Tracker, "UA-12345678-1", ""},
                                     {Kind::Method, "call_multilang", "10"},
                                     {Kind::Method, "showMore", ""},
                                     {Kind::ScreenName, "Quorvex_LevelScreen", ""},
                                     {Kind::MessageBox, "AdColony ad Available", "AdColony ad Available"}}));
    host.clear();
    EXPECT_TRUE(host.calls().empty());
}
