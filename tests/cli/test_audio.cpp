// The desktop sound player on SDL_mixer, with SDL's dummy audio device (it mixes in real time
// and plays nothing aloud): files open by content whatever their name, effect ids stay true to
// their sound, and the trace is the same with a device as without.
#include "engine/Director.h"
#include "engine/MixerSoundPlayer.h"
#include "engine/RecordingSoundPlayer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV of a tone, `seconds` long.
void writeWav(const fs::path& path, double seconds) {
    const std::uint32_t rate = 22050;
    const auto samples = std::uint32_t(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    // Both writers copy the value's bytes as they lie in memory, so the header is right on a
    // little-endian machine, the order RIFF uses.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36. Two seconds give 44100 samples, 88200 data bytes and a
    // size of 88236.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(std::uint16_t(std::int16_t(8000 * std::sin(i * 0.1))));
}

// Polls every 10 ms for about two seconds, because the dummy device finishes a sound in real time;
// a last check follows the final delay.
bool eventually(const std::function<bool()>& condition) {
    for (int i = 0; i < 200; ++i) {
        if (condition()) return true;
        SDL_Delay(10);
    }
    return condition();
}

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before the player opens its device; the 1 replaces a driver already named in
        // the environment.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir_ = fs::temp_directory_path() / ("quorvex-audio-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // Named as the game names its sounds; inside, plain WAV.
        writeWav(dir_ / "blip.mp3", 0.02);
        writeWav(dir_ / "hum.m4a", 2.0);
        writeWav(dir_ / "tune.mp3", 2.0);
        engine::Director::instance().log().setEchoToStderr(false);
        engine::Director::instance().log().setSink([this](const std::string& l) { log_.push_back(l); });
        mixer_ = engine::MixerSoundPlayer::open([this](const std::string& f) { return dir_ / f; });
        // Skipping here keeps the test body from running with a null mixer_, while TearDown still
        // runs and cleans up.
        if (!mixer_) GTEST_SKIP() << "no audio device even with the dummy driver: " << SDL_GetError();
    }
    void TearDown() override {
        // The player goes first, before the Director is reset and the sound files are deleted.
        // After a test that moved mixer_ away this does nothing.
        mixer_.reset();
        engine::Director::instance().reset();
        engine::Director::instance().log().setEchoToStderr(true);
        fs::remove_all(dir_);
    }

    fs::path dir_;
    std::vector<std::string> log_;
    std::unique_ptr<engine::MixerSoundPlayer> mixer_;
};

TEST_F(MixerTest, FilesPlayByTheirContentWhateverTheirExtension) {
    // Looped, so the effect cannot end by itself and the last check can fail or pass on
    // stopAllEffects alone.
    const unsigned hum = mixer_->playEffect("hum.m4a", true);
    EXPECT_NE(hum, 0u);
    EXPECT_TRUE(mixer_->isEffectPlaying(hum));
    mixer_->playMusic("tune.mp3", false);
    EXPECT_TRUE(mixer_->isMusicPlaying());
    mixer_->pauseMusic();
    EXPECT_FALSE(mixer_->isMusicPlaying());
    mixer_->resumeMusic();
    EXPECT_TRUE(mixer_->isMusicPlaying());
    mixer_->stopMusic();
    EXPECT_FALSE(mixer_->isMusicPlaying());
    mixer_->stopAllEffects();
    EXPECT_FALSE(mixer_->isEffectPlaying(hum));
}

TEST_F(MixerTest, AStaleIdNeverStopsTheSoundNowOnItsChannel) {
    const unsigned blip = mixer_->playEffect("blip.mp3");
    ASSERT_TRUE(eventually([&] { return !mixer_->isEffectPlaying(blip); })) << "a 20 ms effect ends";
    const unsigned hum = mixer_->playEffect("hum.m4a", true); // most likely on the freed channel
    // The old id must be recognised as finished: if ids were bare channel numbers, this call would
    // silence hum.
    mixer_->stopEffect(blip);
    EXPECT_TRUE(mixer_->isEffectPlaying(hum));
    mixer_->stopEffect(hum);
    EXPECT_FALSE(mixer_->isEffectPlaying(hum));
}

TEST_F(MixerTest, ManyLoopsAtOnceAllPlay) {
    std::vector<unsigned> ids;
    // SDL_mixer starts with 8 mixing channels, so 40 loops need the player to make room for more.
    // The check waits until all are started, which also catches a late loop that pushes out an
    // early one.
    for (int i = 0; i < 40; ++i)
        ids.push_back(mixer_->playEffect("hum.m4a", true));
    for (unsigned id : ids)
        EXPECT_TRUE(mixer_->isEffectPlaying(id)) << id;
}

TEST_F(MixerTest, AMissingSoundGetsAnIdAndIsReportedOnce) {
    EXPECT_NE(mixer_->playEffect("nothing.mp3"), 0u);
    EXPECT_NE(mixer_->playEffect("nothing.mp3"), 0u);
    mixer_->playMusic("nothing.mp3", true);
    EXPECT_FALSE(mixer_->isMusicPlaying());
    // Two effect requests and one music request for the same name must leave a single log line
    // between them.
    EXPECT_EQ(std::count_if(log_.begin(), log_.end(),
                            [](const std::string& l) { return l.find("nothing.mp3") != std::string::npos; }),
              1);
}

// In a browser the experiments' sounds download after the title: one asked for too early must
// play once its file is there.
TEST_F(MixerTest, AMissingSoundPlaysOnceItsFileArrives) {
    const unsigned early = mixer_->playEffect("late.mp3", true);
    EXPECT_FALSE(mixer_->isEffectPlaying(early));
    writeWav(dir_ / "late.mp3", 2.0);
    // The same name is asked for again, so this fails if the player remembers the first miss for
    // good.
    const unsigned later = mixer_->playEffect("late.mp3", true);
    EXPECT_TRUE(mixer_->isEffectPlaying(later));
}

TEST_F(MixerTest, TheTraceIsTheSameWithAndWithoutADevice) {
    auto play = [](engine::SoundPlayer& s) {
        s.playMusic("tune.mp3", true);
        s.setMusicVolume(0.2f);
        const unsigned hum = s.playEffect("hum.m4a", true);
        s.playEffect("blip.mp3");
        s.pauseAllEffects();
        s.pauseMusic();
        s.resumeMusic();
        s.resumeAllEffects();
        s.setEffectsVolume(1.5f);
        s.stopEffect(hum);
        s.stopAllEffects();
        s.stopMusic();
    };
    engine::Trace withDevice, without;
    {
        // The wrapper takes over mixer_ and is destroyed at the end of this block, before the
        // recording without a device begins.
        engine::RecordingSoundPlayer wrapped(withDevice, std::move(mixer_));
        play(wrapped);
    }
    engine::RecordingSoundPlayer recordingOnly(without);
    play(recordingOnly);
    EXPECT_EQ(withDevice.events(), without.events());
    // The play list makes 12 calls, so each must leave an event; without this, two empty traces
    // would count as equal.
    EXPECT_GE(without.events().size(), 12u);
}

} // namespace
