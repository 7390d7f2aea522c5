// The text panel that opens and closes every experiment: as the instruction it is a scene
// of its own that reads the task out and then opens the experiment; as the conclusion it is
// laid over the finished experiment, reads the result out and returns to the experiment list.
#pragma once

#include "TouchPointLayer.h"
#include "engine/Geometry.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Scene;
class Sprite;
} // namespace engine

class ConclusionPopup : public TouchPointLayer {
public:
    /// Built as the instruction or the conclusion, as `isOpenConlusion` says.
    static ConclusionPopup* create();
    /// The instruction for `runningView` as a scene of its own.
    static engine::Scene* scene();
    bool init() override;

    /// Starts the instruction after `seconds`.
    void OpenInstruction(int seconds);
    /// Starts the conclusion after `seconds`.
    void OpenConclusion(int seconds);
    /// Slides the text up, reads the instruction out and opens the experiment after its time.
    void StartInstruction(float dt = 0);
    /// Swallows touches from now on, slides the conclusion up and returns to the list after
    /// its time plus 3 s.
    void StartConclusion(float dt = 0);
    void StartInstructionSound(float dt = 0);
    /// The conclusion narration, on the music channel at full volume.
    void StartConclusionSound(float dt = 0);
    /// Replaces the scene with experiment `runningView` from the experiment registry (one not
    /// built yet returns to the experiment list).
    void Navigation(float dt = 0);
    /// Returns to the experiment list 3 s later.
    void unLoadView(float dt = 0);
    void MoveToLevelScreen(float dt = 0);

    /// The see-through sheet that swallows touches (disabled in a conclusion until it starts).
    engine::MenuItemImage* touchBlocker = nullptr;
    engine::Menu* blockerMenu = nullptr;
    /// The text panel: below the screen at (0, -768) until the popup starts.
    engine::Layer* slidingPanel = nullptr;
    engine::Sprite* popupFrame = nullptr;
    /// The instruction or conclusion text; "Hi" and transparent until the popup starts.
    engine::Label* popupText = nullptr;

protected:
    /// Logs where the finger was lifted.
    void touchEnded() override;
};
