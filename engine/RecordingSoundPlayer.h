// A sound player that writes every call into the trace ("effect Tap.mp3", "music-volume 0.2")
// and keeps the audio state without a device. It can pass each call on to a real player, so
// the desktop build plays and records through the same code.
//
//   engine::RecordingSoundPlayer sound(trace);                          // headless
//   engine::RecordingSoundPlayer sound(trace, std::move(mixerPlayer));  // plays too
#pragma once

#include "engine/SoundPlayer.h"
#include "engine/Trace.h"

#include <deque>
#include <map>
#include <memory>
#include <string>

namespace engine {

class RecordingSoundPlayer : public SoundPlayer {
public:
    /// Records into `trace`; also plays through `playsAlso` when given (not owned).
    explicit RecordingSoundPlayer(Trace& trace, SoundPlayer* playsAlso = nullptr);
    /// Records into `trace` and plays through `playsAlso`, which it owns.
    RecordingSoundPlayer(Trace& trace, std::unique_ptr<SoundPlayer> playsAlso);

    /// Records "effect FILE" or "effect-loop FILE". Ids count up from 1, whatever the player
    /// behind gives, so that runs with and without audio see the same ids.
    unsigned playEffect(const std::string& file, bool loop = false) override;
    /// Records "effect-stop FILE" for an id it handed out; ignores any other id.
    void stopEffect(unsigned id) override;
    /// Records "effects-stop".
    void stopAllEffects() override;
    /// Records "effects-pause".
    void pauseAllEffects() override;
    /// Records "effects-resume".
    void resumeAllEffects() override;
    /// Records "effects-volume V" with the clamped volume.
    void setEffectsVolume(float volume) override;
    [[nodiscard]] float effectsVolume() const override { return effectsVolume_; }

    /// Records "music FILE loop" or "music FILE once".
    void playMusic(const std::string& file, bool loop) override;
    /// Records "music-pause".
    void pauseMusic() override;
    /// Records "music-resume".
    void resumeMusic() override;
    /// Records "music-stop".
    void stopMusic() override;
    /// Records "music-volume V" with the clamped volume.
    void setMusicVolume(float volume) override;
    [[nodiscard]] float musicVolume() const override { return musicVolume_; }
    /// True from playMusic() until pauseMusic() or stopMusic(); with no device there is no end
    /// of a file, so music played once counts as playing until stopped.
    [[nodiscard]] bool isMusicPlaying() const override { return !musicFile_.empty() && !musicPaused_; }

    /// The file last given to playMusic(); empty before any and after stopMusic().
    [[nodiscard]] const std::string& musicFile() const { return musicFile_; }
    /// Whether the current music loops.
    [[nodiscard]] bool musicLoops() const { return musicLoops_; }
    /// True between pauseMusic() and resumeMusic() or stopMusic().
    [[nodiscard]] bool isMusicPaused() const { return musicPaused_; }
    /// True between pauseAllEffects() and resumeAllEffects() or stopAllEffects().
    [[nodiscard]] bool areEffectsPaused() const { return effectsPaused_; }
    /// The effects started since the last stopAllEffects() and not stopped by id, by id: every
    /// loop, and the last kRememberedOneShots one-shot effects (one stays listed after it would
    /// have ended, until so many others have started that it long has).
    [[nodiscard]] const std::map<unsigned, std::string>& effects() const { return effects_; }

    /// How many one-shot effects are remembered, so that a game playing for hours keeps a
    /// bounded list.
    static constexpr std::size_t kRememberedOneShots = 1024;

private:
    void forget(unsigned id);

    Trace& trace_;
    std::unique_ptr<SoundPlayer> owned_;
    SoundPlayer* inner_ = nullptr;
    unsigned nextId_ = 1;
    std::map<unsigned, std::string> effects_;
    std::map<unsigned, unsigned> innerIds_;
    std::deque<unsigned> oneShots_;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
    std::string musicFile_;
    bool musicLoops_ = false;
    bool musicPaused_ = false;
    bool effectsPaused_ = false;
};

} // namespace engine
