// Experiment 10, the paper bridge: a flat currency note laid across two glasses bends under a
// small glass and drops it; folded like a fan, the same note holds the glass up.
#pragma once

#include "ExperimentLayer.h"

#include <functional>
#include <vector>

namespace engine {
class Scene;
} // namespace engine

class Phase10_Bridge : public ExperimentLayer {
public:
    static Phase10_Bridge* create();
    static engine::Scene* scene();
    bool init() override;

    /// Ends the 0.55 s after a lift (or after the fall) in which touch-began is ignored.
    void setTouchON(float dt = 0);
    /// The flat note bends and the small glass falls to the table.
    void glassFalling(float dt = 0);
    /// The close-up in which the note is folded like a fan.
    void showCurrencyFoldLayer();
    /// Parks the fold view far off screen.
    void HideFoldLayer();
    /// The small glass and the (now folded) note back at their places, still unseen.
    void resetGlassNCurrency();
    /// The celebration, then the conclusion.
    void LevelComplate(float dt = 0);
    /// Completion: progress to 11 and the conclusion.
    void call_con(float dt = 0);

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    /// 1 while the panel's items can be taken; 0 once the small glass stands on the flat note.
    int panelActive = 1;
    int glass1Placed = 0;
    int glass2Placed = 0;
    /// 0 in the panel, 1 lying flat on the glasses, 2 taken up for folding.
    int noteState = 0;
    /// 0 in the panel, 1 on the flat note, 2 fallen, 3 put aside on the table, 4 on the folded note.
    int smallGlassState = 0;
    int foldShown = 0;
    int noteFolded = 0;

    engine::Sprite* glass1Icon = nullptr;
    engine::Sprite* glass2Icon = nullptr;
    engine::Sprite* noteIcon = nullptr;
    engine::Sprite* smallGlassIcon = nullptr;

    engine::Sprite* glass1 = nullptr;
    engine::Sprite* glass1Shadow = nullptr;
    engine::Sprite* glass2 = nullptr;
    engine::Sprite* glass2Shadow = nullptr;
    engine::Sprite* note = nullptr;
    engine::Sprite* noteShadow = nullptr;
    engine::Sprite* smallGlassOnNote = nullptr;
    engine::Sprite* smallGlassOnTable = nullptr;
    /// What the finger carries: either big glass, the small glass, the note.
    engine::Sprite* glassInAir = nullptr;
    engine::Sprite* smallGlassInAir = nullptr;
    engine::Sprite* noteInAir = nullptr;

    engine::Layer* foldLayer = nullptr;
    engine::Sprite* foldShade = nullptr;
    engine::Sprite* foldNote = nullptr;

protected:
    void buildTables() override;

private:
    /// One way to take something up: touch-began inside `box` while `gate` holds.
    struct Take {
        engine::Node* box;
        std::function<bool()> gate;
        /// What disappears from the panel or the table.
        engine::Sprite* source;
        engine::Sprite* inAir;
        /// The object the finger must reach; it stands invisible at its place already.
        engine::Sprite* target;
        int mode;
    };
    std::vector<Take> takes;

    [[nodiscard]] const Take* held() const;
    void takeUp(const Take& t);
    /// The common part of every drop: the in-air picture away, the placed sprites shown with
    /// a hop, the sound and the burst.
    void land(const Take& t, const char* effect, engine::Vec2 burstAt, float burstDelay,
              std::initializer_list<engine::Sprite*> placed);
    void drop(const Take& t);
    void putBack(const Take& t);
    void pulseForGood(engine::Node* node);
    void lockTouches();
    void takeNoteForFolding();
    void foldTheNote();
    void layTheFoldedNote();
};
