// The twelve experiments in one table: level, class name, conclusion popup z and analytics
// screen name. Each experiment's own file adds its scene factory with one line,
//
//   static const ExperimentRegistration registration{6, &water_experiment06::scene};
//
// so adding an experiment touches only its own files. A level with no factory yet has no
// scene: its instruction returns to the experiment list instead.
#pragma once

namespace engine {
class Scene;
}

struct ExperimentInfo {
    int level;
    const char* className;
    /// The z of the conclusion popup `call_con` lays over the experiment.
    int popupZ;
    /// "Quorvex_" and the class name; empty for the experiments that send none of their own.
    const char* analyticsName;
};

using ExperimentSceneFactory = engine::Scene* (*)();

/// How many experiments there are: levels 1 ... kExperimentCount.
inline constexpr int kExperimentCount = 12;

/// The row of level 1 ... 12 (null for any other number).
[[nodiscard]] const ExperimentInfo* experimentInfo(int level);
/// The level's scene factory (null when the level is not built, or the number is unknown).
[[nodiscard]] ExperimentSceneFactory experimentFactory(int level);
/// Replaces the level's factory (null removes it) and returns the previous one.
ExperimentSceneFactory setExperimentFactory(int level, ExperimentSceneFactory factory);

/// Registers a level's scene factory when the program starts.
struct ExperimentRegistration {
    ExperimentRegistration(int level, ExperimentSceneFactory factory) {
        setExperimentFactory(level, factory);
    }
};
