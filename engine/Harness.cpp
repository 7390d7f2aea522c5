#include "engine/Harness.h"

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/RecordingHost.h"
#include "engine/RecordingSoundPlayer.h"
#include "engine/Scene.h"
#include "engine/Store.h"

#include <cmath>
#include <limits>

namespace engine {

int framesFor(double seconds) {
    const double frames = std::ceil(seconds / Director::instance().animationInterval() - 1e-6);
    // A hair of tolerance so that 0.5 s is 30 frames, not 31; beyond an int's range (or NaN)
    // the conversion would be undefined, so the count stops at the largest int.
    if (!(frames > 0)) return 0;
    return frames >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(frames);
}

Harness::Harness(Options options) {
    Director& d = Director::instance();
    d.reset();
    d.setResourceDir(options.resources);
    d.random().seed(options.seed);
    d.log().setEchoToStderr(options.echoLog);
    d.log().setSink([this](const std::string& line) {
        logLines_.push_back(line);
        Director::instance().trace().record("log", line);
    });
    d.setSoundPlayer(std::make_unique<RecordingSoundPlayer>(d.trace()));
    d.setHost(std::make_unique<RecordingHost>(d.trace()));
    const std::string storeFile =
        options.storeFile.empty() ? std::string(":memory:") : options.storeFile.string();
    d.setStore(std::make_unique<Store>(storeFile, &d.trace(),
                                       [](const std::string& line) { log("%s", line.c_str()); }));
}

Harness::~Harness() {
    Director& d = Director::instance();
    d.reset();
    d.log().setEchoToStderr(true);
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i)
        Director::instance().mainLoop();
}

void Harness::advance(double seconds) {
    step(framesFor(seconds));
}

void Harness::down(Vec2 p) {
    Director& d = Director::instance();
    d.handleTouch(TouchPhase::Began, 0, d.convertToUI(p));
}
void Harness::move(Vec2 p) {
    Director& d = Director::instance();
    d.handleTouch(TouchPhase::Moved, 0, d.convertToUI(p));
}
void Harness::up(Vec2 p) {
    Director& d = Director::instance();
    d.handleTouch(TouchPhase::Ended, 0, d.convertToUI(p));
}

void Harness::tap(Vec2 p) {
    down(p);
    step();
    up(p);
}

void Harness::drag(Vec2 from, Vec2 to, double seconds) {
    down(from);
    const int frames = std::max(1, framesFor(seconds));
    for (int i = 1; i <= frames; ++i) {
        step();
        const float f = float(i) / float(frames);
        move(from + (to - from) * f);
    }
    up(to);
}

void Harness::back() {
    Director::instance().handleBackKey();
}
void Harness::background() {
    Director::instance().enterBackground();
}
void Harness::foreground() {
    Director::instance().enterForeground();
}

Trace& Harness::trace() {
    return Director::instance().trace();
}

std::vector<std::string> Harness::events(const std::string& kind) const {
    std::vector<std::string> out;
    for (const TraceEvent& e : Director::instance().trace().events())
        if (e.event == kind) out.push_back(e.words);
    return out;
}

bool Harness::played(const std::string& effect) const {
    for (const TraceEvent& e : Director::instance().trace().events())
        if ((e.event == "effect" || e.event == "effect-loop") && e.words == effect) return true;
    return false;
}

namespace {
Node* findIn(Node* n, const std::string& name) {
    if (n->name() == name) return n;
    for (Node* c : n->children())
        if (Node* hit = findIn(c, name)) return hit;
    return nullptr;
}
} // namespace

Node* Harness::find(const std::string& name) const {
    Scene* s = Director::instance().runningScene();
    return s ? findIn(s, name) : nullptr;
}

} // namespace engine
