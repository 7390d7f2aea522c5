/*
 * Passes each effect call to the wrapped player first and then tells the caption overlay, which it
 * retains from construction to destruction so that the pointer stays valid.
 */
#include "CaptionedSound.h"

#include "CaptionOverlay.h"

CaptionedSound::CaptionedSound(std::unique_ptr<engine::SoundPlayer> inner, CaptionOverlay* overlay)
    : inner_(std::move(inner)), overlay_(overlay) {
    overlay_->retain();
}

CaptionedSound::~CaptionedSound() {
    overlay_->release();
}

unsigned CaptionedSound::playEffect(const std::string& file, bool loop) {
    // The inner player's id is what the overlay later matches a stop against.
    const unsigned id = inner_->playEffect(file, loop);
    overlay_->effectStarted(file, id);
    return id;
}

void CaptionedSound::stopEffect(unsigned id) {
    inner_->stopEffect(id);
    overlay_->effectStopped(id);
}

void CaptionedSound::stopAllEffects() {
    inner_->stopAllEffects();
    overlay_->allStopped();
}
