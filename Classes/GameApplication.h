// The application object the engine calls at launch and around the background, and the
// renderer entry through which the platform starts the game.
#pragma once

#include "engine/Application.h"

class GameApplication : public engine::Application {
public:
    GameApplication() = default;
    /// Configures analytics and language, resets the host's promotion keys, gives progress its
    /// first-run value, sets the frame interval and runs the splash. Always true.
    bool applicationDidFinishLaunching() override;
    /// Pauses the director, the music and all effects.
    void applicationDidEnterBackground() override;
    /// Resumes everything and sets the music volume for the screen that owns the audio.
    void applicationWillEnterForeground() override;
};

/// The platform's renderer entry. The first call (no application on the director yet) sets the
/// frame size, creates the application and launches it; a later call only posts
/// "event_come_to_foreground" (the surface was recreated; the game goes on as it was).
void rendererInit(int width, int height);
