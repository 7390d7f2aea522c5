// What the framework and experiment tests share: a headless harness over the built assets,
// fresh globals, a way to run one layer as the scene, and questions about the trace.
#pragma once

#include "Globals.h"

#include "engine/Director.h"
#include "engine/Harness.h"
#include "engine/Scene.h"
#include "engine/Trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class GameTest : public ::testing::Test {
protected:
    GameTest() { resetGlobals(); }

    /// Runs `layer` as the only child of a new running scene.
    template <class L> L* runLayer(L* layer) {
        engine::Scene* s = engine::Scene::create();
        s->addChild(layer);
        engine::Director::instance().runWithScene(s);
        return layer;
    }
    [[nodiscard]] static double now() { return engine::Director::instance().time(); }
    /// The time of the first event of that kind and words, if any.
    [[nodiscard]] std::optional<double> timeOf(const std::string& event, const std::string& words) const {
        for (const engine::TraceEvent& e : engine::Director::instance().trace().events())
            if (e.event == event && e.words == words) return e.time;
        return std::nullopt;
    }
    /// How many events of that kind and words there were.
    [[nodiscard]] int countOf(const std::string& event, const std::string& words) const {
        int n = 0;
        for (const engine::TraceEvent& e : engine::Director::instance().trace().events())
            n += e.event == event && e.words == words;
        return n;
    }
    /// The class names of the scenes that ran, in order.
    [[nodiscard]] std::vector<std::string> scenes() const { return h.events("scene"); }
    [[nodiscard]] static std::string runningSceneClass() {
        engine::Scene* s = engine::Director::instance().runningScene();
        if (!s || s->children().empty()) return {};
        return s->children().front()->className();
    }

    /// The time of the first event of that kind and words after `after` (-1 when none).
    [[nodiscard]] double firstAfter(const std::string& event, const std::string& words, double after) const {
        for (const engine::TraceEvent& e : engine::Director::instance().trace().events())
            if (e.event == event && e.words == words && e.time > after) return e.time;
        return -1;
    }
    /// The effects played that are among `wanted` (the voice-overs, say), in order.
    [[nodiscard]] std::vector<std::string> effectsAmong(const std::vector<std::string>& wanted) const {
        std::vector<std::string> out;
        for (const std::string& e : h.events("effect"))
            if (std::find(wanted.begin(), wanted.end(), e) != wanted.end()) out.push_back(e);
        return out;
    }
    /// Down at `from`, one move a frame towards `to` over `seconds` until `done` holds, then
    /// the finger lifts where it last was. Returns the time `done` first held (-1 when never).
    double dragUntil(engine::Vec2 from, engine::Vec2 to, const std::function<bool()>& done,
                     double seconds = 0.5) {
        h.down(from);
        const int frames = engine::framesFor(seconds);
        double at = -1;
        engine::Vec2 last = from;
        for (int i = 1; i <= frames && at < 0; ++i) {
            h.step();
            last = from + (to - from) * (float(i) / float(frames));
            h.move(last);
            if (done()) at = now();
        }
        h.up(last);
        return at;
    }

    engine::Harness h{{.resources = QUORVEX_ASSETS, .seed = 1}};
};
