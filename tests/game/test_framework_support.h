// What the framework and experiment tests share: a headless harness over the built assets,
// fresh globals, a way to run one layer as the scene, and questions about the trace.
#pragma once

#include "Globals.h"

#include "engine/Director.h"
#include "engine/Harness.h"
#include "engine/Scene.h"
#include "engine/Trace.h"

#include <gtest/gtest.h>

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

    engine::Harness h{{.resources = QUORVEX_ASSETS, .seed = 1}};
};
