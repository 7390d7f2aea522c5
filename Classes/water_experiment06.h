// Experiment 6, floating wood: a glass on the bench, water from the jug, a wooden piece that
// will not stay in the middle of a half-full glass, and floats there once the glass is full.
#pragma once

#include "ExperimentLayer.h"

namespace engine {
class ProgressTimer;
class Scene;
} // namespace engine

class water_experiment06 : public ExperimentLayer {
public:
    static water_experiment06* create();
    static engine::Scene* scene();
    bool init() override;

    /// Slides the panel in and builds the scene objects, once.
    void Phase_call(float dt = 0) override;
    /// The first pouring, one percent a call.
    void progressAction(float dt);
    /// The second pouring, one percent a call from 75 %.
    void progressAction1(float dt);
    /// The second pouring's sound, once.
    void water_sound(float dt);
    /// The celebration, then the conclusion 0.6 s later.
    void full_screen_partical(float dt);
    /// Completion: progress to 7 and the conclusion.
    void call_con(float dt = 0);

    /// The scene objects, in the order they are built (icons in panel slots 1-3).
    engine::Sprite* glassIcon = nullptr;
    engine::Sprite* jugIcon = nullptr;
    engine::Sprite* woodIcon = nullptr;
    engine::Sprite* glassBack = nullptr;
    engine::Sprite* pourStream = nullptr;
    engine::ProgressTimer* firstFill = nullptr;
    engine::ProgressTimer* secondFill = nullptr;
    engine::Sprite* waterSurface = nullptr;
    engine::Sprite* waterTop = nullptr;
    engine::Sprite* glassFront = nullptr;
    engine::Sprite* jugSprite = nullptr;
    engine::Sprite* woodPiece = nullptr;

protected:
    void onStepTouchBegan() override;
    void onStepTouchMoved() override;
    void onStepTouchEnded() override;

    void buildTables() override;

private:
    void pour(engine::ProgressTimer* fill);
    void dropWoodPiece();
    /// Whether the finger is in the middle of the surface, where the pushed piece follows it.
    bool pushPiece();
    void holdWoodPiece();
    /// The piece let go slides back to the side (with `voice`, when given).
    void letGoOfPiece(const char* voice);
};
