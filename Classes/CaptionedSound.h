// The sound player with captions: passes every call on to the player it wraps and tells the
// caption overlay which effects start and stop.
#pragma once

#include "engine/SoundPlayer.h"

#include <memory>

class CaptionOverlay;

class CaptionedSound : public engine::SoundPlayer {
public:
    /// Wraps `inner`; keeps a reference to `overlay` for as long as it lives.
    CaptionedSound(std::unique_ptr<engine::SoundPlayer> inner, CaptionOverlay* overlay);
    ~CaptionedSound() override;
    CaptionedSound(const CaptionedSound&) = delete;
    CaptionedSound& operator=(const CaptionedSound&) = delete;

    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override { inner_->pauseAllEffects(); }
    void resumeAllEffects() override { inner_->resumeAllEffects(); }
    void setEffectsVolume(float volume) override { inner_->setEffectsVolume(volume); }
    [[nodiscard]] float effectsVolume() const override { return inner_->effectsVolume(); }

    void playMusic(const std::string& file, bool loop) override { inner_->playMusic(file, loop); }
    void pauseMusic() override { inner_->pauseMusic(); }
    void resumeMusic() override { inner_->resumeMusic(); }
    void stopMusic() override { inner_->stopMusic(); }
    void setMusicVolume(float volume) override { inner_->setMusicVolume(volume); }
    [[nodiscard]] float musicVolume() const override { return inner_->musicVolume(); }
    [[nodiscard]] bool isMusicPlaying() const override { return inner_->isMusicPlaying(); }

    /// The player underneath.
    [[nodiscard]] engine::SoundPlayer& inner() { return *inner_; }

private:
    std::unique_ptr<engine::SoundPlayer> inner_;
    CaptionOverlay* overlay_;
};
