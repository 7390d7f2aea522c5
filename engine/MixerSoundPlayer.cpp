// The audio device behind the sound player. Asset sounds may carry any extension (".m4a" names
// hold whatever the asset build encoded), so every file is opened by its content.
#include "engine/MixerSoundPlayer.h"

#include "engine/Director.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kChannels = 16;

int mixVolume(float v) {
    // Maps 0..1 to SDL_mixer's 0..128, clamping first: 0.5 gives 64 and 1.7 gives 128.
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

std::unique_ptr<MixerSoundPlayer> MixerSoundPlayer::open(Resolver resolve) {
    // Remembers whether SDL audio was already running, so that a failed open and the destructor
    // shut it down only if it was started here.
    const bool wasUp = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    if (!wasUp && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_FLAC);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (!wasUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto player = std::unique_ptr<MixerSoundPlayer>(new MixerSoundPlayer(std::move(resolve), !wasUp));
    Mix_AllocateChannels(kChannels);
    // One owner slot per channel; playEffect() indexes this table by channel number, so it must
    // grow along with the channels.
    player->channelOwner_.assign(kChannels, 0);
    Mix_Volume(-1, MIX_MAX_VOLUME);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    return player;
}

MixerSoundPlayer::MixerSoundPlayer(Resolver resolve, bool ownsAudioSubsystem)
    : resolve_(std::move(resolve)), ownsAudioSubsystem_(ownsAudioSubsystem) {}

MixerSoundPlayer::~MixerSoundPlayer() {
    // Playback stops before the sounds are freed, and they are freed before the device closes,
    // since the mixer reads their data while playing.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerSoundPlayer::reportOnce(const std::string& file, const char* what) {
    // Effects and music share this list, so a file that fails as both is logged only the first
    // time.
    if (std::find(reported_.begin(), reported_.end(), file) != reported_.end()) return;
    reported_.push_back(file);
    log("%s sound: %s (%s)", what, file.c_str(), Mix_GetError());
}

Mix_Chunk* MixerSoundPlayer::chunk(const std::string& file) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    // The 1 hands the stream to SDL_mixer, which closes it whether or not loading succeeds.
    if (SDL_RWops* rw = SDL_RWFromFile(resolve_(file).c_str(), "rb")) c = Mix_LoadWAV_RW(rw, 1);
    // A miss is not kept: in a browser the sounds arrive after the first screen, and a sound
    // asked for before it came must play once it is there.
    if (!c)
        reportOnce(file, "missing or unreadable");
    else
        chunks_.emplace(file, c);
    return c;
}

unsigned MixerSoundPlayer::playEffect(const std::string& file, bool loop) {
    // The id is taken before loading, so a failed effect has a unique one too; stopping it does
    // nothing and isEffectPlaying() says false.
    const unsigned id = nextId_++;
    Mix_Chunk* c = chunk(file);
    if (!c) return id;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel is busy: a scene that starts many loops at once must still hear the next.
        const int more = int(channelOwner_.size()) * 2;
        Mix_AllocateChannels(more);
        channelOwner_.resize(std::size_t(more), 0);
        // The added channels need the current effects volume as well. The number doubles each
        // time: 16, then 32, then 64.
        Mix_Volume(-1, mixVolume(effectsVolume_));
        channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    }
    if (channel < 0) return id;
    Mix_Volume(channel, mixVolume(effectsVolume_));
    if (std::size_t(channel) >= channelOwner_.size()) channelOwner_.resize(std::size_t(channel) + 1, 0);
    // Nothing clears a slot when an effect ends by itself, so the old id is forgotten here, when
    // its channel is reused. This keeps channelOf_ from growing with every sound played.
    if (const unsigned old = channelOwner_[std::size_t(channel)]) channelOf_.erase(old);
    channelOwner_[std::size_t(channel)] = id;
    channelOf_[id] = channel;
    return id;
}

bool MixerSoundPlayer::isEffectPlaying(unsigned id) const {
    const auto it = channelOf_.find(id);
    // The id must be known, still own its channel, and the channel must be active. A paused effect
    // counts as playing, because Mix_Playing() ignores pausing.
    return it != channelOf_.end() && channelOwner_[std::size_t(it->second)] == id &&
           Mix_Playing(it->second) != 0;
}

void MixerSoundPlayer::stopEffect(unsigned id) {
    const auto it = channelOf_.find(id);
    if (it == channelOf_.end()) return;
    // Only the owner may halt the channel: if effect 5 ended and effect 9 took over its channel,
    // stopping 5 must leave 9 sounding.
    if (channelOwner_[std::size_t(it->second)] == id) {
        Mix_HaltChannel(it->second);
        channelOwner_[std::size_t(it->second)] = 0;
    }
    channelOf_.erase(it);
}

void MixerSoundPlayer::stopAllEffects() {
    Mix_HaltChannel(-1);
    // Both tables are emptied together, so ids handed out earlier no longer match a channel.
    std::fill(channelOwner_.begin(), channelOwner_.end(), 0);
    channelOf_.clear();
}

void MixerSoundPlayer::pauseAllEffects() {
    Mix_Pause(-1);
}

void MixerSoundPlayer::resumeAllEffects() {
    Mix_Resume(-1);
}

void MixerSoundPlayer::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(-1, mixVolume(effectsVolume_));
}

void MixerSoundPlayer::playMusic(const std::string& file, bool loop) {
    // The old music is halted and freed before the new file is tried, so a failed load leaves
    // silence and a null music_.
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    if (SDL_RWops* rw = SDL_RWFromFile(resolve_(file).c_str(), "rb")) music_ = Mix_LoadMUS_RW(rw, 1);
    if (!music_) {
        reportOnce(file, "missing or unreadable");
        return;
    }
    // SDL_mixer counts plays, not repeats: 1 is once, -1 forever.
    Mix_PlayMusic(music_, loop ? -1 : 1);
    Mix_VolumeMusic(mixVolume(musicVolume_));
}

void MixerSoundPlayer::pauseMusic() {
    Mix_PauseMusic();
}

void MixerSoundPlayer::resumeMusic() {
    if (music_) Mix_ResumeMusic();
}

void MixerSoundPlayer::stopMusic() {
    // The file stays loaded in music_ after stopping; the next playMusic() or the destructor frees
    // it.
    Mix_HaltMusic();
}

void MixerSoundPlayer::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(mixVolume(musicVolume_));
}

bool MixerSoundPlayer::isMusicPlaying() const {
    // Mix_PlayingMusic() is also true for paused music, so pausing is checked separately.
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

} // namespace engine
