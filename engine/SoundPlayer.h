// What the game asks of audio: short effects (voice-overs are effects too) and one music
// channel. The headless build records the calls; the desktop build also plays them.
//
//   engine::SoundPlayer& sound = director.sound();
//   sound.playMusic("MAIN SCREEN.mp3", true);
//   sound.setMusicVolume(0.2f);
//   unsigned id = sound.playEffect("Tap.mp3");
#pragma once

#include <string>

namespace engine {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    /// Starts an effect (looped until stopped when `loop`); returns its id, never 0.
    virtual unsigned playEffect(const std::string& file, bool loop = false) = 0;
    /// Stops the effect with this id; an unknown or finished id is ignored.
    virtual void stopEffect(unsigned id) = 0;
    /// Stops every effect, looped ones included.
    virtual void stopAllEffects() = 0;
    /// Holds every playing effect where it is.
    virtual void pauseAllEffects() = 0;
    /// Lets paused effects go on.
    virtual void resumeAllEffects() = 0;
    /// Replaces the effects volume, 0 to 1 (default 1); values outside are clamped.
    virtual void setEffectsVolume(float volume) = 0;
    [[nodiscard]] virtual float effectsVolume() const = 0;

    /// Replaces what the music channel plays with `file`, once or looped.
    virtual void playMusic(const std::string& file, bool loop) = 0;
    /// Holds the music where it is.
    virtual void pauseMusic() = 0;
    /// Lets paused music go on.
    virtual void resumeMusic() = 0;
    /// Ends the music; resumeMusic() does not bring it back.
    virtual void stopMusic() = 0;
    /// Replaces the music volume, 0 to 1 (default 1); values outside are clamped.
    virtual void setMusicVolume(float volume) = 0;
    [[nodiscard]] virtual float musicVolume() const = 0;
    /// True while music has been started and is neither paused nor stopped.
    [[nodiscard]] virtual bool isMusicPlaying() const = 0;
};

} // namespace engine
