// The game's application object: what the engine calls at launch and around the background.
#pragma once

namespace engine {

class Application {
public:
    virtual ~Application() = default;
    /// Called once, after the platform is up; returns whether launch succeeded.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The app went to the background (window lost focus or was minimised).
    virtual void applicationDidEnterBackground() = 0;
    /// The app is coming back to the foreground.
    virtual void applicationWillEnterForeground() = 0;
};

} // namespace engine
