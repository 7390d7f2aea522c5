// Trace words here are part of the play-script contract; a new call gets a new event name.
#include "engine/RecordingSoundPlayer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// NaN needs its own case, as std::clamp would hand it back unchanged; it becomes silence. A volume
// of 1.7 becomes 1.
float clamped(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}
} // namespace

RecordingSoundPlayer::RecordingSoundPlayer(Trace& trace, SoundPlayer* playsAlso)
    : trace_(trace), inner_(playsAlso) {}

// Reads owned_ and not the parameter, which is null after the move. This relies on owned_ being
// declared before inner_.
RecordingSoundPlayer::RecordingSoundPlayer(Trace& trace, std::unique_ptr<SoundPlayer> playsAlso)
    : trace_(trace), owned_(std::move(playsAlso)), inner_(owned_.get()) {}

// Callers get this class's own id; innerIds_ maps it to the id of the player behind, which
// stopEffect() needs later.
unsigned RecordingSoundPlayer::playEffect(const std::string& file, bool loop) {
    trace_.record(loop ? "effect-loop" : "effect", file);
    const unsigned id = nextId_;
    // After the largest unsigned value the count restarts at 1, so 0 is never handed out.
    nextId_ = nextId_ == ~0u ? 1 : nextId_ + 1;
    effects_[id] = file;
    if (inner_) innerIds_[id] = inner_->playEffect(file, loop);
    if (!loop) {
        oneShots_.push_back(id);
        // Starting the 1025th one-shot forgets the oldest. Loops never enter this queue and stay
        // listed until stopped.
        if (oneShots_.size() > kRememberedOneShots) {
            forget(oneShots_.front());
            oneShots_.pop_front();
        }
    }
    return id;
}

void RecordingSoundPlayer::forget(unsigned id) {
    effects_.erase(id);
    innerIds_.erase(id);
}

void RecordingSoundPlayer::stopEffect(unsigned id) {
    const auto it = effects_.find(id);
    if (it == effects_.end()) return;
    trace_.record("effect-stop", it->second);
    effects_.erase(it);
    // An entry exists only if inner_ was set when the effect started, so inner_ needs no null
    // check here.
    if (const auto inner = innerIds_.find(id); inner != innerIds_.end()) {
        inner_->stopEffect(inner->second);
        innerIds_.erase(inner);
    }
}

// nextId_ is not reset, so an id from before this call does not soon name a new effect.
void RecordingSoundPlayer::stopAllEffects() {
    trace_.record("effects-stop");
    effects_.clear();
    innerIds_.clear();
    oneShots_.clear();
    effectsPaused_ = false;
    if (inner_) inner_->stopAllEffects();
}

void RecordingSoundPlayer::pauseAllEffects() {
    trace_.record("effects-pause");
    effectsPaused_ = true;
    if (inner_) inner_->pauseAllEffects();
}

void RecordingSoundPlayer::resumeAllEffects() {
    trace_.record("effects-resume");
    effectsPaused_ = false;
    if (inner_) inner_->resumeAllEffects();
}

void RecordingSoundPlayer::setEffectsVolume(float volume) {
    effectsVolume_ = clamped(volume);
    // Recorded after clamping, so the trace shows the volume in force, not the one asked for.
    trace_.record("effects-volume", Trace::formatNumber(effectsVolume_));
    if (inner_) inner_->setEffectsVolume(effectsVolume_);
}

void RecordingSoundPlayer::playMusic(const std::string& file, bool loop) {
    trace_.record("music", file + (loop ? " loop" : " once"));
    musicFile_ = file;
    musicLoops_ = loop;
    musicPaused_ = false;
    if (inner_) inner_->playMusic(file, loop);
}

void RecordingSoundPlayer::pauseMusic() {
    trace_.record("music-pause");
    // Pausing with no music set leaves the flag false.
    musicPaused_ = !musicFile_.empty();
    if (inner_) inner_->pauseMusic();
}

void RecordingSoundPlayer::resumeMusic() {
    trace_.record("music-resume");
    musicPaused_ = false;
    if (inner_) inner_->resumeMusic();
}

// Clearing the file name is what makes isMusicPlaying() false.
void RecordingSoundPlayer::stopMusic() {
    trace_.record("music-stop");
    musicFile_.clear();
    musicLoops_ = false;
    musicPaused_ = false;
    if (inner_) inner_->stopMusic();
}

void RecordingSoundPlayer::setMusicVolume(float volume) {
    musicVolume_ = clamped(volume);
    trace_.record("music-volume", Trace::formatNumber(musicVolume_));
    if (inner_) inner_->setMusicVolume(musicVolume_);
}

} // namespace engine
