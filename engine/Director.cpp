/*
 * Steps the game one frame at a time and owns what a frame works on. A frame advances the clock,
 * runs actions and then timers, swaps in a requested scene, draws, and drops the pooled
 * references. Scenes and the overlay are held by retain and release; one that has entered leaves
 * through onExit, cleanup and release, in that order. Sound, store and host are made on first use,
 * and reset() puts the state back so that another run can begin in the same process.
 */
#include "engine/Director.h"

#include "engine/Application.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/RecordingHost.h"
#include "engine/RecordingSoundPlayer.h"
#include "engine/RenderTarget.h"
#include "engine/Scene.h"
#include "engine/SoundPlayer.h"
#include "engine/Store.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

Director& Director::instance() {
    static Director director;
    return director;
}

Director::Director() : textures_([this](const std::string& name) { return resourcePath(name); }) {
    trace_.setClock([this] { return time(); });
    // Made before the director, so it outlives it: a game that exits mid-frame (Xlib exits when
    // the display goes away) runs the director's reset over it.
    ParticleSystem::clearDefinitions();
}

Director::~Director() {
    reset();
}

void Director::setResourceDir(std::filesystem::path dir) {
    resourceDir_ = std::move(dir);
    // Cached entries may come from the old folder, so later lookups must start afresh.
    textures_.clear();
    fonts_.clear();
}

Vec2 Director::convertToGL(Vec2 view) const {
    // In a 2048 x 1536 window, (512, 384) becomes (256, 768 - 192) = (256, 576). The frame size
    // must not be zero.
    return {view.x * kDesignSize.width / frameSize_.width,
            kDesignSize.height - view.y * kDesignSize.height / frameSize_.height};
}

Vec2 Director::convertToUI(Vec2 gl) const {
    return {gl.x * frameSize_.width / kDesignSize.width,
            (kDesignSize.height - gl.y) * frameSize_.height / kDesignSize.height};
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    running_ = scene;
    announceScene();
    running_->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    // Retained before the pending one is released, so asking twice for the same scene cannot free
    // it in between.
    scene->retain();
    if (next_) next_->release();
    next_ = scene;
}

void Director::setOverlay(Node* overlay) {
    if (overlay == overlay_) return;
    if (overlay) overlay->retain();
    if (overlay_) {
        Node* old = overlay_;
        // Cleared first, so callbacks run by the old overlay's exit already see none.
        overlay_ = nullptr;
        old->onExit();
        old->cleanup();
        old->release();
    }
    overlay_ = overlay;
    if (overlay_) overlay_->onEnter();
}

void Director::announceScene() {
    const auto& kids = running_->children();
    // Names the first child if there is one. Callers set running_ first and call this before
    // onEnter, so the record precedes whatever onEnter traces.
    trace_.record("scene", kids.empty() ? running_->className() : kids.front()->className());
}

void Director::switchToNextScene() {
    Scene* old = running_;
    // The reference taken in replaceScene passes to running_, so there is no further retain.
    running_ = next_;
    // Cleared before the callbacks below, so a replaceScene made in them waits for the next frame.
    next_ = nullptr;
    if (old) {
        old->onExit();
        old->cleanup();
    }
    announceScene();
    running_->onEnter();
    if (old) old->release();
}

void Director::mainLoop() {
    // Counted first, so code run in the first frame reads time() as one interval, not 0.
    ++frames_;
    const float dt = float(interval_);
    if (!paused_) {
        actions_.update(dt);
        scheduler_.update(dt);
    }
    // Swapped only after actions and timers have finished, so a scene is not torn down while they
    // step it.
    if (next_) switchToNextScene();
    if (render_) drawScene(*render_);
    drainPool();
}

void Director::drawScene(RenderTarget& target) {
    target.beginFrame();
    if (running_) running_->visit(target, Transform{});
    if (overlay_) overlay_->visit(target, Transform{});
    target.endFrame();
}

void Director::enterBackground() {
    if (app_) app_->applicationDidEnterBackground();
}

void Director::enterForeground() {
    if (app_) app_->applicationWillEnterForeground();
}

void Director::handleTouch(TouchPhase phase, int id, Vec2 viewPoint) {
    touches_.dispatch(phase, id, viewPoint);
    // Touches can arrive between frames, so references pooled by the handlers are dropped here
    // too.
    drainPool();
}

SoundPlayer& Director::sound() {
    if (!sound_) sound_ = std::make_unique<RecordingSoundPlayer>(trace_);
    return *sound_;
}
void Director::setSoundPlayer(std::unique_ptr<SoundPlayer> player) {
    sound_ = std::move(player);
}
std::unique_ptr<SoundPlayer> Director::takeSoundPlayer() {
    if (!sound_) sound_ = std::make_unique<RecordingSoundPlayer>(trace_);
    // Leaves sound_ null, so a sound() call before the next setSoundPlayer makes a new recording
    // player.
    return std::move(sound_);
}

Store& Director::store() {
    if (!store_) store_ = std::make_unique<Store>(":memory:", &trace_);
    return *store_;
}
void Director::setStore(std::unique_ptr<Store> store) {
    store_ = std::move(store);
}

Host& Director::host() {
    if (!host_) host_ = std::make_unique<RecordingHost>(trace_);
    return *host_;
}
void Director::setHost(std::unique_ptr<Host> host) {
    host_ = std::move(host);
}

void Director::drainPool() {
    // Releasing may free nodes whose destructors autorelease nothing, but be safe anyway.
    while (!pool_.empty()) {
        // Releasing may add to pool_, which would upset a loop over it. Additions land in the
        // emptied pool and the outer loop takes them next.
        auto batch = std::move(pool_);
        pool_.clear();
        for (Ref* r : batch)
            r->release();
    }
}

void Director::reset() {
    if (next_) {
        // A pending scene was never entered, so it is released without onExit or cleanup.
        next_->release();
        next_ = nullptr;
    }
    if (running_) {
        Scene* old = running_;
        running_ = nullptr;
        old->onExit();
        old->cleanup();
        old->release();
    }
    setOverlay(nullptr);
    // Drained once the scene and overlay are gone, while the services are still there for
    // destructors to use.
    drainPool();
    scheduler_.clear();
    actions_.clear();
    touches_.clear();
    keypad_.clear();
    notifications_.clear();
    textures_.clear();
    fonts_.clear();
    trace_.clear();
    trace_.setSink({});
    trace_.setRetention(SIZE_MAX);
    log_.setSink({});
    // With the stream count also back at 0, each run draws the same numbers. resourceDir_ is kept.
    random_.seed(1);
    streams_ = 0;
    reported_.clear();
    ParticleSystem::clearDefinitions();
    sound_.reset();
    store_.reset();
    host_.reset();
    render_ = nullptr;
    app_ = nullptr;
    frames_ = 0;
    paused_ = false;
    frameSize_ = kDesignSize;
    interval_ = 1.0 / 60.0;
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring call uses up its argument list, so it gets a copy and the real write keeps the
    // original.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(n > 0 ? std::size_t(n) : 0, '\0');
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    // Passed as an argument, so a percent sign in the finished text is not read as a format.
    Director::instance().log().print("%s", text.c_str());
}

} // namespace engine
