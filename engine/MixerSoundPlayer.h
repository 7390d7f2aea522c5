// Sound through SDL_mixer: effects on mixing channels and one music channel. It only plays;
// wrap it in a RecordingSoundPlayer so that the trace is the same with and without a device.
//
//   auto mixer = engine::MixerSoundPlayer::open([](const std::string& f) { return dir / f; });
//   if (mixer) director.setSoundPlayer(std::make_unique<engine::RecordingSoundPlayer>(
//                  director.trace(), std::move(mixer)));
#pragma once

#include "engine/SoundPlayer.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerSoundPlayer : public SoundPlayer {
public:
    using Resolver = std::function<std::filesystem::path(const std::string&)>;

    /// Opens the audio device (initialising SDL audio if needed); null when there is none.
    /// `resolve` turns a sound's file name into its path.
    [[nodiscard]] static std::unique_ptr<MixerSoundPlayer> open(Resolver resolve);
    /// Stops everything, frees the sounds and closes the device.
    ~MixerSoundPlayer() override;
    MixerSoundPlayer(const MixerSoundPlayer&) = delete;
    MixerSoundPlayer& operator=(const MixerSoundPlayer&) = delete;

    /// Plays the file on a free channel (more are added when all are busy). The file is read by
    /// its content, whatever its extension says; a missing or unreadable one is logged once and
    /// plays nothing, but still gets an id.
    unsigned playEffect(const std::string& file, bool loop = false) override;
    /// Stops that effect if it still plays; its channel may since carry another one, which stays.
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    /// Replaces the volume of every channel, now and for later effects (default 1).
    void setEffectsVolume(float volume) override;
    [[nodiscard]] float effectsVolume() const override { return effectsVolume_; }

    /// Replaces the music with `file` (read by content), once or looped; an unreadable file
    /// stops the music and is logged once.
    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    /// Replaces the music volume (default 1).
    void setMusicVolume(float volume) override;
    [[nodiscard]] float musicVolume() const override { return musicVolume_; }
    /// True while the device is actually playing music (false once a file played once ends).
    [[nodiscard]] bool isMusicPlaying() const override;

    /// Whether the effect with this id is still sounding.
    [[nodiscard]] bool isEffectPlaying(unsigned id) const;

private:
    explicit MixerSoundPlayer(Resolver resolve, bool ownsAudioSubsystem);
    Mix_Chunk* chunk(const std::string& file);
    void reportOnce(const std::string& file, const char* what);

    Resolver resolve_;
    bool ownsAudioSubsystem_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<std::string> reported_;
    /// Which effect id each channel plays (0 for none), so a stale id never stops a newer sound.
    std::vector<unsigned> channelOwner_;
    std::map<unsigned, int> channelOf_;
    unsigned nextId_ = 1;
    Mix_Music* music_ = nullptr;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
};

} // namespace engine
