// The skeleton every experiment is built on: the shared overlays, the touch prologue, and the
// experiment's own tables as data, read by the framework:
//   - `stepTable`  the waiting steps (`check_Phases`): opacities, pulses, marker, hint, voice;
//   - `carries`    the take-carry-drop rows of the step-counter experiments;
//   - `pickRules`  the pick rules of the flag-driven experiments, in test order;
//   - `voices`     the voice table of `setAudioSound` (or of a `sound_call` by step).
// The touch handlers run the tables first; an experiment overrides a step hook only for what
// its tables cannot say. Tables are (re)built by `buildTables`, which runs again whenever a
// member is added, so rows always see the nodes of the current phase.
//
//   class my_experiment : public ExperimentLayer {
//       bool init() override;            // overlays, members in table order
//       void buildTables() override {    // rows that name the members
//           carries = {{.step = 0, .slot = 1, .held = {glass}, .icon = glassIcon,
//                       .slotPlace = {140, 650}, .pop = {0.3f, 0.5f}, .ring = {524, 320},
//                       .placed = {{glass, {555, 225}}}, .sound = "put tap.mp3",
//                       .burst = Vec2{520, 370}}};
//       }
//   };
#pragma once

#include "engine/Action.h"
#include "engine/Ease.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Scene;
class Sprite;
} // namespace engine
class ConclusionPopup;
class HintAnimation;
class ParticleSetup;
class PlayAreaBG;
class SettingPanal;

class ExperimentLayer : public engine::Layer {
public:
    /// An opacity a waiting step gives a node.
    struct Opacity {
        engine::Node* node;
        std::uint8_t value;
    };
    /// A node that pulses forever between `scale` and `rest`, `seconds` (0.5 s) each way.
    struct Pulse {
        engine::Node* node;
        float scale;
        float rest = 1.0f;
        float seconds = 0.5f;
    };
    /// One row of an experiment's waiting-step table: what is shown or dimmed, what pulses,
    /// where the drop zone goes (when it moves; `marker2` for `targetMarker2`), the step's hint
    /// (when it has one) and the voice-over, played once (none when empty), after stopping all
    /// effects when `stopEffects`. Null nodes are skipped. `stopped` nodes have their actions
    /// stopped first (a pulse of an earlier step ends); `also` runs the row's own extras last.
    struct WaitingStep {
        int step;
        std::vector<Opacity> opacities;
        std::vector<Pulse> pulses;
        std::optional<engine::Vec2> marker;
        std::optional<engine::Vec2> marker2;
        std::function<void()> hint;
        bool stopEffects = false;
        std::string voice;
        std::vector<engine::Node*> stopped;
        std::function<void()> also;
    };
    /// A pick-up pop: scale-to `first`, then `second`, `seconds` each; uniform or x and y.
    struct Pop {
        Pop() = default;
        Pop(float first, float second) : first{first, first}, second{second, second} {}
        Pop(engine::Vec2 first, engine::Vec2 second) : first(first), second(second) {}
        engine::Vec2 first{1, 1};
        engine::Vec2 second{1, 1};
        float seconds = 0.2f;
    };
    /// Where a node goes when a drop lands.
    struct Placed {
        engine::Node* node;
        engine::Vec2 place;
    };
    /// How a dropped carry lands.
    enum class Landing {
        /// `placed` nodes: move-to 0.4 s bounce-out with scale-to 1.0 in 0.4 s.
        Snap,
        /// `placed` nodes: move-to 0.4 s bounce-out, their scale left as it is.
        Bounce,
        /// Move-to 0.4 s bounce-out with fade-to 0.4 s: held nodes fade out at the first place,
        /// `placed` nodes fade in at theirs (a node both held and placed stays opaque).
        BounceFade,
        /// As `BounceFade`, the held nodes also turning once (rotate-by 360 in 2 s).
        FadeSpin,
        /// Nothing moves; `onDrop` does it.
        None,
    };
    /// What follows a drop, after the step becomes `next`.
    enum class Then {
        /// Touches off, `check_Phases` after `thenDelay` (default 0.5 s).
        CheckPhases,
        /// Touches off, `Phase_call` after `thenDelay` (default 2.0 s).
        PhaseCall,
        /// Nothing scheduled: `onDrop` says what comes next.
        Own,
    };
    /// How a carry takes its item.
    enum class Taking {
        /// Part of the skeleton: the held nodes appear at `slotPlace`, opaque, with the pop; the
        /// icon goes to opacity 0. A release sends them back to `slotPlace` in 0.2 s and away
        /// (opacity 0); the icon returns (opacity 255) 0.2 s later.
        FromSlot,
        /// The held nodes appear at the finger at scale 1 and z `heldZ`; the icon stops and
        /// shrinks to scale 0. A release sends them to `slotPlace` in 0.5 s and to scale 0; 0.5 s
        /// later the icon is back at scale 1 and pulses (`iconPulse` / 1.0).
        ToFinger,
    };
    /// One carry of a step-counter experiment: at waiting step `step` a touch on panel slot
    /// `slot` (or on `from`, when given, tested in its parent's space) takes the item as
    /// `taking` says, shows the ring at `ring` after `ringDelay` and makes the step step + 1. While
    /// held, the held nodes and `followers` (invisible companions) go to the touch point plus
    /// `followOffset`, then `whileHeld` runs; the drop lands when every `tested` node (default:
    /// the held ones) meets the marker (`marker`, default `targetMarker`): settings shown,
    /// ring hidden, the `landing`, `sound`, the `burst`, step `next`, `then`, and `onDrop`.
    /// A release before that returns the item (or runs `onReturn` instead) and the step goes
    /// back to `step`. Fields are in this order for designated initialisers.
    struct Carry {
        int step;
        int slot = 0;
        engine::Node* from = nullptr;
        Taking taking = Taking::FromSlot;
        std::vector<engine::Node*> held;
        std::vector<engine::Node*> followers;
        engine::Node* icon = nullptr;
        engine::Vec2 slotPlace;
        Pop pop;
        /// How long a release takes back to `slotPlace` (and the icon waits); when left at -1,
        /// 0.2 s from a slot and 0.5 s to the finger.
        float returnSeconds = -1;
        int heldZ = 10;
        float iconPulse = 1.1f;
        /// Taken to the finger, the icon shrinks away; when false it only stops pulsing (an
        /// icon that serves more than once stays in sight).
        bool hidesIcon = true;
        engine::Vec2 ring;
        float ringDelay = 0.1f;
        engine::Vec2 followOffset{0, 0};
        /// The marker member to test against (`&targetMarker2`); read when the drop is tested.
        engine::Sprite* const* marker = nullptr;
        std::vector<engine::Node*> tested;
        Landing landing = Landing::Snap;
        std::vector<Placed> placed;
        std::string sound = "put tap.mp3";
        std::optional<engine::Vec2> burst;
        float burstDelay = 0.4f;
        /// The step after the drop; step + 2 when left at -1.
        int next = -1;
        Then then = Then::CheckPhases;
        /// Seconds before `then`'s callback; its default when left at -1.
        float thenDelay = -1;
        /// The row's own extras: after the pick-up, on every move before the drop test, on
        /// the drop (after the common part), on a release instead of the return.
        std::function<void()> onPick;
        std::function<void()> whileHeld;
        std::function<void()> onDrop;
        std::function<void()> onReturn;
    };
    /// One pick rule of a flag-driven experiment. Touch-began tests the rules in table order
    /// and runs the first whose `box` contains the touch point and whose `gate` holds (a hit
    /// whose gate fails falls through). The pick: settings hidden, "Tap.mp3", a pending
    /// `bottalSelectEnded` cancelled, `*holding` set, `panelPicture` hidden, the held nodes
    /// shown, brought to the front (`zCounter`), their actions stopped, at the touch point plus
    /// `pickOffset`, the pop (scale-to `pop` then 1.0, 0.2 s each), the ring at `ringNode`'s
    /// position or `ring` after `ringDelay`, the log line, then `onPick`. While held, touch-moved
    /// puts the first held node at the touch point plus `moveOffset` (its companions through
    /// `whileHeld`) and, when it meets `target` (or `dropTest` holds), clears the flag and runs
    /// `onDrop`. A release returns it: `*holding` cleared, `returnItem` set, the held node back
    /// to `returnTo` (default the box's position) in `returnSeconds` with `returnEasing`,
    /// `bottalSelectEnded` 0.2 s later, the ring hidden (unless `returnHidesRing` is off);
    /// `onReturn` replaces all that. `bottalSelectEnded` then shows the panel picture and hides
    /// the held nodes, or runs `putBack` instead when the rule has one. A rule
    /// with no held nodes is a tap: only its log line and `onPick` run. Fields are in this order for
    /// designated initialisers.
    struct PickRule {
        engine::Node* box;
        std::function<bool()> gate;
        std::vector<engine::Node*> held;
        engine::Node* panelPicture = nullptr;
        engine::Vec2 pickOffset{0, 0};
        std::optional<engine::Vec2> moveOffset;
        float pop = 1.2f;
        engine::Node* ringNode = nullptr;
        std::optional<engine::Vec2> ring;
        float ringDelay = 0.1f;
        std::string log;
        /// The pick cuts the voice short: a pending `setAudioSound` is cancelled and all
        /// effects stop before "Tap.mp3".
        bool cutsVoice = false;
        bool* holding = nullptr;
        int returnItem = 0;
        engine::Node* target = nullptr;
        std::function<bool()> dropTest;
        std::optional<engine::Vec2> returnTo;
        float returnSeconds = 0.5f;
        engine::Easing returnEasing = engine::Easing::BackOut;
        std::function<void()> onPick;
        std::function<void()> whileHeld;
        std::function<void()> onDrop;
        std::function<void()> onReturn;
        std::function<void()> putBack;
    };
    /// One row of a voice table: the sounds played one after the other, then `also` (a side
    /// effect such as a new `voiceIndex`).
    struct Voice {
        int index;
        std::vector<std::string> sounds;
        std::function<void()> also;
    };
    /// How a member is placed when it is created, in the order of the member tables.
    struct Placement {
        engine::Vec2 position;
        engine::Vec2 scale{1, 1};
        int z = 0;
        engine::Vec2 anchor{0.5f, 0.5f};
        std::uint8_t opacity = 255;
        /// Degrees, clockwise.
        float rotation = 0;
        /// False for hidden members: pick areas, targets and pictures shown later.
        bool visible = true;
    };
    /// The usual place to keep an object off screen until it is used.
    static constexpr engine::Vec2 kParked{10000, 10000};

    /// A new scene holding `layer` as its only child (every experiment's `scene()`).
    static engine::Scene* sceneWith(engine::Layer* layer);
    /// The global that keeps level n's conclusion popup (`con1` ... `con12`); n is 1 ... 12.
    static ConclusionPopup*& conclusionOf(int level);
    /// Where a release sends a held sprite back, so that a new pick-up can cancel it.
    static constexpr int kReturnTag = 0x5e7b;

    /// Turns touches on and, while `touchAllowed` is 1, sets up the waiting step of the table
    /// for `stepCounter` (a step the table does not list does nothing).
    virtual void check_Phases(float dt = 0);

    /// The touch prologue (touch point, idle timer, `touchAllowed`), then the step's hook.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    /// Straight back to the experiment list; progress is not changed.
    void keyBackClicked() override;
    /// Builds the panel and the scene objects; what it does is each experiment's own.
    virtual void Phase_call(float dt = 0) {}
    /// Stops all effects and plays the voice table's row for `voiceIndex` (nothing for an
    /// index the table does not list).
    virtual void setAudioSound(float dt = 0);
    /// Finishes a pick rule's return: "put tap.mp3", then the rule whose `returnItem` is the
    /// current one shows its panel picture again and hides its held nodes.
    virtual void bottalSelectEnded(float dt = 0);

    SettingPanal* settingPanel = nullptr;
    ParticleSetup* particleOverlay = nullptr;
    HintAnimation* hintOverlay = nullptr;
    PlayAreaBG* playArea = nullptr;
    /// The step machine: even waiting, odd in hand; 0 at creation.
    int stepCounter = 0;
    /// 1 while the experiment accepts touches.
    int touchAllowed = 1;
    /// Which of several draggable things the current touch holds (0 none).
    int dragMode = 0;
    /// The last touch in the layer's own space.
    engine::Vec2 touchPoint;
    /// The invisible drop zone; its bounding box is what a held object must touch.
    engine::Sprite* targetMarker = nullptr;
    /// A second drop zone, for experiments that have one.
    engine::Sprite* targetMarker2 = nullptr;
    /// The voice `setAudioSound` plays next.
    int voiceIndex = 0;
    /// The running z-order of bring-to-front: each raise puts a node at ++`zCounter`.
    int zCounter = 100;
    /// Which pick rule's item `bottalSelectEnded` puts back.
    int returnItem = 0;

protected:
    /// The step hooks, called after the prologue while `touchAllowed` is 1, for touches the
    /// carry table and the pick rules did not take. Default: nothing.
    virtual void onStepTouchBegan() {}
    virtual void onStepTouchMoved() {}
    virtual void onStepTouchEnded() {}
    /// Fills `stepTable`, `carries`, `pickRules` and `voices` from the current members. Runs
    /// before the tables are read whenever a member was added since the last time.
    virtual void buildTables() {}

    // --- building ----------------------------------------------------------------------------
    void addSettingPanel(int z);
    void addParticleOverlay(int z);
    void addHintOverlay(int z);
    /// The lab at z 0, built with `set_bg`.
    void addPlayArea();
    /// The invisible drop zone "_0001_pink-bubble.png".
    engine::Sprite* addMarker(const char* name, engine::Vec2 position, float scale, int z);
    /// Names a new node, places it as `p` says and adds it to `parent` (the layer when null).
    template <class N>
    N* addMember(const char* name, N* node, const Placement& p, engine::Node* parent = nullptr) {
        place(name, node, p, parent);
        return node;
    }
    /// A sprite member in one call: picture, position, scale, z, anchor, opacity.
    engine::Sprite* addSprite(const char* name, const std::string& picture, const Placement& p,
                              engine::Node* parent = nullptr);
    /// A panel icon: a child (z 2) of panel slot `slot`, at `inSlot` in the slot's own space.
    engine::Sprite* addPanelIcon(const char* name, const std::string& picture, int slot, engine::Vec2 inSlot);

    // --- the waiting-step table ----------------------------------------------------------------
    /// Sets up the table's row for `stepCounter`, if there is one.
    void showWaitingStep();
    /// Sets up one waiting step's row (one kept out of the table, run at a time of its own).
    void showStep(const WaitingStep& row);
    /// One row a waiting step; filled by the experiment once its members exist.
    std::vector<WaitingStep> stepTable;
    /// One row a carry (step-counter experiments).
    std::vector<Carry> carries;
    /// The pick rules in test order (flag-driven experiments).
    std::vector<PickRule> pickRules;
    /// The voice table.
    std::vector<Voice> voices;
    /// Plays the voice table's row `index` after stopping all effects (a `sound_call` by step).
    void playVoice(int index);
    /// `voiceIndex` = `index`, `setAudioSound` once after `delay`.
    void voiceAfter(int index, float delay);
    /// The same after cancelling a voice-over still pending, so that the new delay stands.
    void replaceVoice(int index, float delay);
    /// Puts a node in front of everything raised before.
    void bringToFront(engine::Node* node);
    /// The pick rule whose item is in the finger (null when none).
    [[nodiscard]] const PickRule* heldRule() const;
    /// The carry row of a step (null when none).
    [[nodiscard]] const Carry* carryAt(int step);

    // --- choreography ------------------------------------------------------------------------
    /// Pulses forever: scale-to `scale`, scale-to `rest`, `seconds` each (replaces a pulse
    /// already running on the node).
    void pulse(engine::Node* node, float scale, float rest = 1.0f, float seconds = 0.5f);
    /// Moves a node to `place` in `seconds` with bounce-out easing (returns nothing; the
    /// action runs on the node).
    void bounceTo(engine::Node* node, engine::Vec2 place, float seconds = 0.4f);
    /// A short pop: scale-to `first`, then `second`, 0.2 s each.
    void pop(engine::Node* node, float first, float second);
    /// Whether panel slot `slot`'s box contains the touch point.
    [[nodiscard]] bool slotHit(int slot) const;
    /// Whether the node's box contains the touch point.
    [[nodiscard]] bool hits(const engine::Node* node) const;
    /// Takes an item out of the panel: settings hidden, "Tap.mp3", the held sprites opaque at
    /// `place` with a pop, the icon gone, the ring at `dropZone` after 0.1 s, step + 1.
    void pickUp(std::initializer_list<engine::Node*> held, engine::Node* icon, engine::Vec2 place,
                float popFirst, float popSecond, engine::Vec2 dropZone);
    /// The held sprites go to the touch point.
    void follow(std::initializer_list<engine::Node*> held);
    /// Whether every held sprite's box meets the marker's (default `targetMarker`).
    [[nodiscard]] bool meetsTarget(std::initializer_list<engine::Node*> held,
                                   const engine::Node* marker = nullptr) const;
    /// A release away from the drop zone: the held sprites back to `place` in 0.2 s and gone,
    /// the icon back after 0.2 s, the ring hidden, step - 1.
    void returnToPanel(std::initializer_list<engine::Node*> held, engine::Node* icon, engine::Vec2 place);
    /// Snaps a dropped object into place: move-to 0.4 s bounce-out with scale-to 1.0 in 0.4 s.
    void snapInto(engine::Node* node, engine::Vec2 place);
    /// A pushed object slides back to where it rests, sine-out.
    void slideBack(engine::Node* node, engine::Vec2 rest, float seconds);
    /// After a drop: settings shown again and the ring hidden.
    void landed();
    /// A particle burst at a point after a delay.
    void burst(engine::Vec2 point, float delay);
    /// `action` after a delay of `seconds` (a sequence of the two).
    [[nodiscard]] static engine::IntervalActionPtr after(float seconds, engine::IntervalActionPtr action);
    /// Ends a step: the next even value, touches off, `check_Phases` after `checkDelay`.
    void advanceTo(int step, float checkDelay = 0.5f);
    /// A pick-up pop.
    void pop(engine::Node* node, const Pop& p);
    /// Leaves for the experiment list, stopping the effects first when `backKeyStopsEffects`.
    void leaveToLevelScreen();
    /// The common part of `call_con` for `level`: progress to level + 1 unless already
    /// beyond, the conclusion popup kept in its `con` global at z `popupZ`, settings hidden,
    /// the conclusion started.
    void openConclusion(int level, int popupZ);
    /// The same at the popup z the experiment registry gives the level.
    void openConclusion(int level);
    /// Sends the level's analytics screen name from the registry (levels without one send none).
    static void sendScreenName(int level);

    /// Whether the back key stops the sound effects (default true; levels 6 and 7 do not).
    bool backKeyStopsEffects = true;
    /// Whether a pick rule's return hides the ring at its target (default true; level 5 leaves
    /// it pulsing there).
    bool returnHidesRing = true;

private:
    void readTouchPoint(const std::vector<engine::Touch*>& touches);
    void place(const char* name, engine::Node* node, const Placement& p, engine::Node* parent);
    void refreshTables();
    bool carryBegan();
    bool carryMoved();
    bool carryEnded();
    bool pickBegan();
    bool pickMoved();
    bool pickEnded();
    void land(const Carry& row);

    bool tablesDirty_ = true;
    int heldPick_ = -1;
    /// The rule picked last: of the rules that share a `returnItem`, the one put back.
    int lastPick_ = -1;
};
