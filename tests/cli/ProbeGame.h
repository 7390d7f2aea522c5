// A stand-in game for the command-line tests: one layer that writes every touch, back key and
// host call into the platform log (so the trace shows them with --trace-log), plays a sound on
// each tap and stores how many it got. It lets the program's own behaviour be checked without
// depending on the real game's screens and timings.
#pragma once

#include "DesktopApp.h"

#include "engine/Application.h"
#include "engine/Layer.h"

#include <string>

class ProbeLayer : public engine::Layer {
public:
    static ProbeLayer* create() { return engine::createAndInit<ProbeLayer>(); }
    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void keyBackClicked() override;
    void tick(float dt);

private:
    void report(const char* what, const std::vector<engine::Touch*>& touches);
    int taps_ = 0;
};

/// The probe's application: logs its trips to the background and back.
class ProbeApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

/// The probe as the program sees a game: launch runs the probe scene; a later renderer call
/// logs "display back"; the host calls are logged with their arguments.
[[nodiscard]] app::GameEntry probeGame();
