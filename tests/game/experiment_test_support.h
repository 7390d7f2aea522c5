// What the end-to-end tests of an experiment share: its scene entered as the running one and
// the clock read from that moment, on top of the game test's drags and trace questions.
#pragma once

#include "test_framework_support.h"

#include "engine/Harness.h"

#include <string>
#include <vector>

template <class L> class ExperimentTest : public GameTest {
protected:
    L* lab = nullptr;
    /// When the experiment's scene began to run.
    double entered = 0;

    /// Runs experiment `level` as the scene, as the instruction's navigation does.
    void enter(int level) {
        runningView = level;
        isOpenConlusion = true;
        engine::Director::instance().runWithScene(L::scene());
        lab = current();
        entered = now();
        h.step();
    }
    /// Takes the experiment over once the instruction has opened it.
    void adopt() {
        lab = current();
        entered = now();
    }
    /// The experiment's layer in the running scene (null when another screen runs).
    [[nodiscard]] static L* current() {
        auto* s = engine::Director::instance().runningScene();
        return s && !s->children().empty() ? dynamic_cast<L*>(s->children().front()) : nullptr;
    }
    /// Advances the clock to `seconds` after the experiment began, if it is not later already.
    void waitUntilIn(double seconds) {
        if (now() < entered + seconds) h.advance(entered + seconds - now());
    }
    /// The effects played that are among `voices`, in order.
    [[nodiscard]] std::vector<std::string> played(const std::vector<std::string>& voices) const {
        return effectsAmong(voices);
    }
};
