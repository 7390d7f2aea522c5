// The one global of the engine: it runs the scene, steps the frame clock, and owns the
// scheduler, the actions, input dispatch and the services (sound, store, host, random, log).
//
//   engine::Director& d = engine::Director::instance();
//   d.runWithScene(MyLayer::scene());
//   d.mainLoop();   // one frame of 1/60 s
#pragma once

#include "engine/ActionManager.h"
#include "engine/FontCache.h"
#include "engine/Geometry.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"
#include "engine/Trace.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Application;
class Host;
class Node;
class RenderTarget;
class Scene;
class SoundPlayer;
class Store;

/// The design canvas every position is given in.
inline constexpr Size kDesignSize{1024, 768};

class Director {
public:
    [[nodiscard]] static Director& instance();

    // --- scenes ----------------------------------------------------------------------------
    /// Makes `scene` the running scene at once (the first scene).
    void runWithScene(Scene* scene);
    /// Replaces the running scene at the end of the current frame; the old one is released
    /// with all its timers and actions. The last request of a frame wins.
    void replaceScene(Scene* scene);
    [[nodiscard]] Scene* runningScene() const { return running_; }
    /// A node drawn over every scene and kept across scene changes (captions, notices); none by
    /// default. The director keeps a reference and runs its actions and timers; null removes it.
    void setOverlay(Node* overlay);
    [[nodiscard]] Node* overlay() const { return overlay_; }

    // --- canvas ----------------------------------------------------------------------------
    /// The design canvas size the game reads (1024 x 768, whatever the window).
    [[nodiscard]] Size winSize() const { return kDesignSize; }
    /// Replaces the window size in pixels (default 1024 x 768); the canvas is stretched over it.
    void setFrameSize(Size pixels) { frameSize_ = pixels; }
    [[nodiscard]] Size frameSize() const { return frameSize_; }
    /// A window point (origin top left, pixels) in design units (origin bottom left).
    [[nodiscard]] Vec2 convertToGL(Vec2 view) const;
    /// A design point in window pixels (origin top left).
    [[nodiscard]] Vec2 convertToUI(Vec2 gl) const;
    /// Seconds per frame (default 1/60).
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    [[nodiscard]] double animationInterval() const { return interval_; }

    // --- clock -----------------------------------------------------------------------------
    /// One frame: actions step, per-frame updates, timers, the scene replacement, drawing.
    /// While paused the game's clocks stand still but frames still pass.
    void mainLoop();
    /// Simulated seconds since start (frames x interval).
    [[nodiscard]] double time() const { return double(frames_) * interval_; }
    [[nodiscard]] std::uint64_t frameCount() const { return frames_; }
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    [[nodiscard]] bool isPaused() const { return paused_; }

    // --- application and input ------------------------------------------------------------
    /// The game's application object (not owned).
    void setApplication(Application* app) { app_ = app; }
    [[nodiscard]] Application* application() const { return app_; }
    void enterBackground();
    void enterForeground();
    /// Delivers a touch event with window coordinates.
    void handleTouch(TouchPhase phase, int id, Vec2 viewPoint);
    void handleBackKey() { keypad_.dispatchBack(); }

    // --- parts and services ----------------------------------------------------------------
    [[nodiscard]] Scheduler& scheduler() { return scheduler_; }
    [[nodiscard]] ActionManager& actionManager() { return actions_; }
    [[nodiscard]] TouchDispatcher& touchDispatcher() { return touches_; }
    [[nodiscard]] KeypadDispatcher& keypadDispatcher() { return keypad_; }
    [[nodiscard]] NotificationCenter& notifications() { return notifications_; }
    [[nodiscard]] TextureCache& textureCache() { return textures_; }
    [[nodiscard]] FontCache& fonts() { return fonts_; }
    [[nodiscard]] Trace& trace() { return trace_; }
    [[nodiscard]] Log& log() { return log_; }
    [[nodiscard]] Random& random() { return random_; }
    /// The seed of a new private random stream (each particle system has one): counted in
    /// creation order from the last `reset`, so a run's draws never depend on earlier runs.
    [[nodiscard]] std::uint64_t nextStreamSeed() { return 0x9e3779b97f4a7c15ull ^ ++streams_; }
    /// True the first time `what` is asked about since the last `reset` (a missing picture or
    /// font is reported once a run).
    [[nodiscard]] bool firstReport(const std::string& what) { return reported_.insert(what).second; }
    /// The sound player; a recording one until another is set.
    [[nodiscard]] SoundPlayer& sound();
    void setSoundPlayer(std::unique_ptr<SoundPlayer> player);
    /// Hands over the sound player (a recording one when none was set), so that it can be
    /// wrapped and set again; the director has none until then.
    [[nodiscard]] std::unique_ptr<SoundPlayer> takeSoundPlayer();
    /// The stored settings; an empty store in memory until one is set.
    [[nodiscard]] Store& store();
    void setStore(std::unique_ptr<Store> store);
    /// The host layer; a recording one until another is set.
    [[nodiscard]] Host& host();
    void setHost(std::unique_ptr<Host> host);
    /// Where drawing goes; none (headless, nothing drawn) by default. Not owned.
    void setRenderTarget(RenderTarget* target) { render_ = target; }
    [[nodiscard]] RenderTarget* renderTarget() const { return render_; }
    /// Draws the running scene into a target now.
    void drawScene(RenderTarget& target);
    /// Where asset files are looked up by name (default: the current folder).
    void setResourceDir(std::filesystem::path dir);
    [[nodiscard]] const std::filesystem::path& resourceDir() const { return resourceDir_; }
    [[nodiscard]] std::filesystem::path resourcePath(const std::string& name) const {
        return resourceDir_ / name;
    }

    // --- memory ----------------------------------------------------------------------------
    /// Keeps one reference of `ref` until the end of the frame.
    void addToPool(Ref* ref) { pool_.push_back(ref); }
    /// Drops the frame's references.
    void drainPool();
    /// Releases the scene and every timer, action, handler and service: a fresh director.
    void reset();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

private:
    Director();
    ~Director();
    void switchToNextScene();
    void announceScene();

    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    Node* overlay_ = nullptr;
    Size frameSize_ = kDesignSize;
    double interval_ = 1.0 / 60.0;
    std::uint64_t frames_ = 0;
    bool paused_ = false;
    Application* app_ = nullptr;
    Scheduler scheduler_;
    ActionManager actions_;
    TouchDispatcher touches_;
    KeypadDispatcher keypad_;
    NotificationCenter notifications_;
    TextureCache textures_;
    FontCache fonts_;
    Trace trace_;
    Log log_;
    Random random_;
    std::uint64_t streams_ = 0;
    std::set<std::string> reported_;
    std::unique_ptr<SoundPlayer> sound_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Host> host_;
    RenderTarget* render_ = nullptr;
    std::filesystem::path resourceDir_ = ".";
    std::vector<Ref*> pool_;
};

/// The platform log, printf style ("var step = %d").
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine
