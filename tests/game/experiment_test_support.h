// What the end-to-end tests of an experiment share: its scene entered as the running one and
// the clock read from that moment, on top of the game test's drags and trace questions.
#pragma once

#include "test_framework_support.h"

#include "ConclusionPopup.h"
#include "ExperimentLayer.h"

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
    /// Once level `level` has stored its progress: its conclusion popup lies over the experiment
    /// at `popupZ`, the narration starts 1.8 s later and the list comes `shownFor` + 3 s later
    /// (the clock is advanced that far). Returns when progress was stored (-1 when it was not).
    double expectConclusion(int level, int popupZ, double shownFor) {
        const auto stored = timeOf("store", "levelNoSeq " + std::to_string(level + 1));
        EXPECT_TRUE(stored.has_value()) << "level " << level;
        if (!stored) return -1;
        ConclusionPopup* popup = ExperimentLayer::conclusionOf(level);
        EXPECT_NE(popup, nullptr);
        if (popup) {
            EXPECT_EQ(popup->parent(), lab);
            EXPECT_EQ(popup->zOrder(), popupZ);
        }
        h.advance(*stored + shownFor + 3.1 - now());
        const std::string narration = "ConclusionSound_" + std::to_string(level) + ".mp3 once";
        const auto narrated = timeOf("music", narration);
        const auto listed = timeOf("scene", "LevelScreen");
        EXPECT_NEAR(narrated.value_or(-100) - *stored, 1.8, 0.03) << narration;
        EXPECT_NEAR(listed.value_or(-100) - *stored, shownFor + 3.0, 0.03) << "the list comes back";
        return *stored;
    }
    /// The back key: straight to the list, and no progress stored. The trace is cleared first,
    /// so that what the key played can be read after.
    void pressBackKey() {
        h.trace().clear();
        h.back();
        h.step();
        EXPECT_EQ(runningSceneClass(), "LevelScreen");
        for (const std::string& w : h.events("store"))
            EXPECT_EQ(w.rfind("levelNoSeq", 0), std::string::npos) << w;
    }
};
