/*
 * Turns launch, touches, keys, timer ticks and host calls into log lines, sounds and store writes
 * that tests match word for word. The first renderer call hands the application to the Director
 * and launches it; launch starts the music and runs a scene with one layer, which then answers the
 * engine's callbacks. The layer's touch handlers share one log format, and launch reads the same
 * store key that a lifted touch writes, so one run's taps show in the next run's launch line.
 */
#include "ProbeGame.h"

#include "engine/Director.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/SoundPlayer.h"
#include "engine/Sprite.h"
#include "engine/Store.h"

bool ProbeLayer::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    auto* marker = engine::Sprite::create("probe.png");
    marker->setName("marker");
    marker->setPosition({512, 384});
    addChild(marker, 1);
    schedule(&ProbeLayer::tick, 0.5f);
    return true;
}

void ProbeLayer::report(const char* what, const std::vector<engine::Touch*>& touches) {
    engine::Director& d = engine::Director::instance();
    // Logs the first touch of the batch, so the list must not be empty. The view position goes
    // through GL space into the layer's own space.
    const engine::Vec2 p = convertToNodeSpace(d.convertToGL(touches.front()->locationInView()));
    engine::log("%s %.1f %.1f frame %llu", what, p.x, p.y, static_cast<unsigned long long>(d.frameCount()));
}

void ProbeLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    report("began", touches);
}
void ProbeLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    report("moved", touches);
}

void ProbeLayer::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    report("ended", touches);
    engine::Director& d = engine::Director::instance();
    d.sound().playEffect("Tap.mp3");
    d.store().setInt("levelNoSeq", ++taps_ + d.store().getInt("levelNoSeq"));
    d.store().flush();
}

void ProbeLayer::keyBackClicked() {
    engine::log("back");
}

void ProbeLayer::tick(float) {
    // A random draw a tick shows in the trace whether runs with one seed repeat exactly.
    engine::log("tick %d", engine::Director::instance().random().range(1, 1000));
}

bool ProbeApplication::applicationDidFinishLaunching() {
    engine::Director& d = engine::Director::instance();
    engine::log("launch levelNoSeq %d", d.store().getInt("levelNoSeq"));
    d.sound().playMusic("MAIN SCREEN.mp3", true);
    auto* scene = engine::Scene::create();
    scene->addChild(ProbeLayer::create());
    d.runWithScene(scene);
    return true;
}

void ProbeApplication::applicationDidEnterBackground() {
    engine::log("background");
}
void ProbeApplication::applicationWillEnterForeground() {
    engine::log("foreground");
}

app::GameEntry probeGame() {
    app::GameEntry g;
    g.rendererInit = [](int w, int h) {
        static ProbeApplication application;
        engine::Director& d = engine::Director::instance();
        // The guard asks the Director rather than the static object, which outlives a run: with no
        // application set, a second run in the same process launches again instead of logging
        // "display back".
        if (d.application()) {
            engine::log("display back");
            return;
        }
        d.setFrameSize({float(w), float(h)});
        engine::log("frame %dx%d", w, h);
        d.setApplication(&application);
        application.applicationDidFinishLaunching();
    };
    g.hostScale = [](const std::string& text) { engine::log("host-scale [%s]", text.c_str()); };
    g.videoAvailable = [] {
        engine::Director::instance().host().messageBox("AdColony ad Available", "AdColony ad Available");
    };
    g.videoShown = [] { engine::log("video shown"); };
    return g;
}
