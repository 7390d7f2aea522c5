// What the shell and menu tests share: a fresh headless game per test, and ways to look at
// the trace and the running screen.
#pragma once

#include "Globals.h"

#include "engine/Director.h"
#include "engine/Harness.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Store.h"
#include "engine/Trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shelltest {

/// A headless director on the built assets with fresh globals.
class ShellTest : public ::testing::Test {
protected:
    ShellTest() : h({.resources = QUORVEX_ASSETS, .seed = 1}) { resetGlobals(); }

    engine::Director& director() { return engine::Director::instance(); }
    engine::Store& store() { return director().store(); }

    /// The layer of the running scene (the screen's own class).
    template <class T> T* screen() {
        engine::Scene* s = director().runningScene();
        if (!s || s->children().empty()) return nullptr;
        return dynamic_cast<T*>(s->children().front());
    }
    template <class T> T* found(const std::string& name) { return dynamic_cast<T*>(h.find(name)); }

    /// The times of the trace events of a kind with exactly these words.
    std::vector<double> timesOf(const std::string& kind, const std::string& words) {
        std::vector<double> out;
        for (const engine::TraceEvent& e : h.trace().events())
            if (e.event == kind && e.words == words) out.push_back(e.time);
        return out;
    }
    int countOf(const std::string& kind, const std::string& words) {
        return int(timesOf(kind, words).size());
    }
    /// The words of the last event of a kind ("" when none).
    std::string lastOf(const std::string& kind) {
        const std::vector<std::string> all = h.events(kind);
        return all.empty() ? std::string{} : all.back();
    }
    bool logged(const std::string& line) {
        for (const std::string& l : h.logLines())
            if (l == line) return true;
        return false;
    }

    engine::Harness h;
};

/// Number of nodes in a subtree (the node included).
inline int treeSize(const engine::Node& n) {
    int count = 1;
    for (const engine::Node* c : n.children())
        count += treeSize(*c);
    return count;
}

} // namespace shelltest
