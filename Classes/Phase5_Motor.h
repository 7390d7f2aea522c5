// Experiment 5, the DVD generator: two DVDs and a green disc glued into one stack, set on a
// wooden stand with a bolt, joined by a rubber band to a toy motor whose wires light an LED
// while the child turns the stack by its handle.
#pragma once

#include "ExperimentLayer.h"

#include <memory>

namespace engine {
class IntervalAction;
class Menu;
class ProgressTimer;
class Scene;
} // namespace engine

class Phase5_Motor : public ExperimentLayer {
public:
    static Phase5_Motor* create();
    static engine::Scene* scene();
    bool init() override;

    /// Re-arms the idle hook every 5 s, then plays the voice for `voiceIndex`.
    void setAudioSound(float dt = 0) override;
    /// The idle hook; it does nothing.
    void idealSound(float dt);
    void stopSound(float dt);
    /// The glue's sound, looped until the next stop of all effects.
    void setGlueSound(float dt);
    void cdSound(float dt);
    /// The LED goes dark 0.1 s after the last turning move.
    void lightOff(float dt);
    /// The first two glue strokes: the ring of glue fills round the stack.
    void setGlue(float dt);
    /// The second panel load: motor, rubber band, glue and handle.
    void setToolLeftSide(float dt);
    /// The third panel load: the two wires and the LED.
    void setToolLeftSideLight(float dt);
    /// Completion: progress to 6 and the conclusion.
    void call_con(float dt = 0);

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    // Held flags: which item is in the finger (`turning`: the disc is being turned).
    bool holdingDvd = false;
    bool holdingRing = false;
    bool holdingGlue = false;
    bool holdingBolt = false;
    bool holdingMotor = false;
    bool holdingRubber = false;
    bool holdingHandle = false;
    bool holdingWire = false;
    bool holdingLed = false;
    bool turning = false;
    // Done flags, set in the order of the stages.
    int dvdsPlaced = 0;
    int ringPlaced = 0;
    int firstGlued = 0;
    int ringStacked = 0;
    int secondGlued = 0;
    int stackDone = 0;
    int stackOnStand = 0;
    int boltFixed = 0;
    int standGlued = 0;
    int motorPlaced = 0;
    int rubberPlaced = 0;
    int handleFixed = 0;
    int wiresPlaced = 0;
    int ledPlaced = 0;
    int lit = 0;
    /// 1 until the conclusion is scheduled, then 5.
    int notFinished = 1;

    // The scene objects, in the order they are built.
    engine::Sprite* stand = nullptr;
    engine::Sprite* panelDvd1 = nullptr;
    engine::Sprite* panelDvd2 = nullptr;
    engine::Sprite* dvdPickArea = nullptr;
    engine::Sprite* dvd1 = nullptr;
    engine::Sprite* dvd2 = nullptr;
    engine::Sprite* dvd1Target = nullptr;
    engine::Sprite* stackTarget = nullptr;
    engine::Sprite* panelRing = nullptr;
    engine::Sprite* ringPickArea = nullptr;
    engine::Sprite* ring = nullptr;
    engine::Sprite* ringTarget = nullptr;
    engine::Sprite* panelGlue = nullptr;
    engine::Sprite* gluePickArea = nullptr;
    engine::Sprite* glueBottle = nullptr;
    engine::Sprite* glueOnStand = nullptr;
    engine::Sprite* glueRing1 = nullptr;
    engine::Sprite* glueRing2 = nullptr;
    engine::Sprite* panelBolt = nullptr;
    engine::Sprite* bolt = nullptr;
    engine::Sprite* boltPickArea = nullptr;
    engine::Sprite* standTarget = nullptr;
    engine::Sprite* motorPickArea = nullptr;
    engine::Sprite* motor = nullptr;
    engine::Sprite* motorTarget = nullptr;
    engine::Sprite* rubberPickArea = nullptr;
    engine::Sprite* rubberBand = nullptr;
    engine::Sprite* handlePickArea = nullptr;
    engine::Sprite* handleTarget = nullptr;
    engine::ProgressTimer* glueRing2Timer = nullptr;
    engine::ProgressTimer* glueRing1Timer = nullptr;
    engine::ProgressTimer* standGlueTimer = nullptr;
    engine::Sprite* standDisc = nullptr;
    /// An invisible button over the middle of the disc: touches there never reach the layer.
    engine::Menu* handleBlocker = nullptr;
    engine::Sprite* mountedHandle = nullptr;
    engine::Sprite* handle = nullptr;
    engine::Sprite* turnArea = nullptr;
    engine::Sprite* wirePickArea = nullptr;
    engine::Sprite* ledPickArea = nullptr;
    engine::Sprite* leftWire = nullptr;
    engine::Sprite* rightWire = nullptr;
    engine::Sprite* wireTarget = nullptr;
    engine::Sprite* led = nullptr;
    engine::Sprite* ledTarget = nullptr;
    engine::Sprite* ledLit = nullptr;
    engine::Sprite* turnArrow = nullptr;
    // The later panel loads.
    engine::Sprite* panelMotor = nullptr;
    engine::Sprite* panelRubber = nullptr;
    engine::Sprite* panelHandle = nullptr;
    engine::Sprite* panelWire1 = nullptr;
    engine::Sprite* panelWire2 = nullptr;
    engine::Sprite* panelLed = nullptr;

protected:
    void buildTables() override;
    void onStepTouchMoved() override;

private:
    /// A dropped item settles into its place with a burst; the ring at the target goes.
    void settle(engine::Node* item, std::unique_ptr<engine::IntervalAction> move, engine::Vec2 burstAt,
                float burstDelay);
    /// The panel's next item lights up and pulses; the one just taken (if any) stops pulsing.
    void offer(engine::Sprite* taken, engine::Sprite* next);
    [[nodiscard]] bool firstDvdInPanel() const;
    [[nodiscard]] bool rightWireInPanel() const;
    void firstDvdPlaced();
    void secondDvdPlaced();
    void ringLaid();
    void discsGlued();
    void ringOnStack();
    void dvdOnStack();
    void stackOnTheStand();
    void boltOnStand();
    void standFootGlued();
    void motorOnStand();
    void rubberOnMotor();
    void handleOnDisc();
    void rightWireOn();
    void leftWireOn();
    void ledOn();
    void turn();
    /// The idle hook, cancelled and re-armed every 5 s.
    void rearmIdle();
    /// A panel picture of a later load: a child (z 2) of `slot` at (fx, fy) of the slot's
    /// size, opacity 150.
    engine::Sprite* addPanelLoad(const char* name, const char* picture, int slot, float fx, float fy);
};
