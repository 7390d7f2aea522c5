// An experiment made of tables alone, played through touches: two carries (a snap and a
// fade-in of a placed picture on the second marker), then a flag-driven stage of pick rules
// whose drop opens the conclusion. Also the voice table, and the hazards of building tables.
#include "test_framework_support.h"

#include "ConclusionPopup.h"
#include "ExperimentLayer.h"
#include "HintAnimation.h"
#include "PlayAreaBG.h"
#include "SettingPanal.h"

#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/Store.h"

#include <functional>

using engine::Sprite;
using engine::Vec2;

namespace {
constexpr Vec2 kSlot1{105, 665}, kSlot2{105, 500};
// Used both as the ring of the second carry and as the final place of the bag's picture, so the
// two cannot drift apart.
constexpr Vec2 kBagPlace{600, 300};
constexpr Vec2 kLidTarget{700, 500};

// A small experiment driven by stepCounter: even steps wait for a pick, odd ones mean an item is
// in the finger. Picking the cup goes from 0 to 1 and dropping it to 2; the bag goes through 3 to
// 4. From there the flags holdingLid and lidOn take over, and the lid's drop schedules the
// conclusion.
class table_experiment : public ExperimentLayer {
public:
    static table_experiment* create() { return engine::createAndInit<table_experiment>(); }
    // The sprites have to exist before check_Phases, since the tables copy their pointers. The
    // play area likewise comes before the panel icons, which sit in its slots.
    bool init() override {
        if (!Layer::init()) return false;
        addSettingPanel(100000);
        addParticleOverlay(1000);
        setTouchEnabled(true);
        addHintOverlay(800);
        addPlayArea();
        playArea->panel_selection_in(2);
        cupIcon = addPanelIcon("cupIcon", "glass_on_panel.png", 1, {133, 90});
        bagIcon = addPanelIcon("bagIcon", "jug.png", 2, {133, 83});
        cupFront = addSprite("cupFront", "glass-front.png", {.position = kParked, .scale = {0.5f, 0.5f}});
        cupBack = addSprite("cupBack", "glass-back.png", {.position = kParked, .scale = {0.5f, 0.5f}});
        bagInHand = addSprite("bagInHand", "jug.png", {.position = kParked, .scale = {0.5f, 0.5f}});
        bagPlaced = addSprite("bagPlaced", "jug.png", {.position = kParked, .opacity = 0});
        check_Phases(); // before the markers exist, as several experiments do
        targetMarker = addMarker("targetMarker", {524, 320}, 0.5f, 300);
        targetMarker2 = addMarker("targetMarker2", {300, 300}, 0.5f, 300);
        return true;
    }
    // Rows hold sprite pointers by value, so a row built before its sprite exists would keep a
    // null. Members that change later are passed by address or read in a lambda instead.
    void buildTables() override {
        // Rows exist for the waiting steps 0, 2 and 4; the odd steps between them belong to a
        // carry in progress. Reaching step 4 runs the hint, which creates the lid stage.
        stepTable = {
            {.step = 0,
             .opacities = {{cupFront, 0}, {cupBack, 0}, {bagIcon, 150}},
             .pulses = {{cupIcon, 1.05f}},
             .marker = Vec2{524, 320},
             .voice = "take a glass.mp3"},
            {.step = 2,
             .opacities = {{bagIcon, 255}},
             .pulses = {{bagIcon, 1.05f}},
             .marker2 = Vec2{kBagPlace},
             .stopEffects = true,
             .voice = "pore water in it.mp3"},
            {.step = 4, .hint = [this] { addLidStage(); }, .voice = "take a bolt and fix it.mp3"},
        };
        // A carry is taken at its own step, raises the counter by one while held and by one more
        // when dropped at the ring. Released elsewhere, it goes back so that it can be taken
        // again.
        carries = {
            {.step = 0,
             .slot = 1,
             .held = {cupFront, cupBack},
             .icon = cupIcon,
             .slotPlace = {140, 650},
             .pop = {0.3f, 0.5f},
             .ring = {524, 320},
             .placed = {{cupFront, {555, 225}}, {cupBack, {555, 225}}},
             .burst = Vec2{520, 370}},
            {.step = 2,
             .slot = 2,
             .held = {bagInHand},
             .followers = {bagPlaced},
             .icon = bagIcon,
             .slotPlace = {140, 480},
             .pop = {Vec2{1.2f, 0.8f}, Vec2{1, 1}},
             .ring = kBagPlace,
             .followOffset = {0, 70},
             .marker = &targetMarker2,
             .landing = Landing::BounceFade,
             .placed = {{bagPlaced, kBagPlace}},
             .sound = "cable joint tap.mp3",
             .burst = kBagPlace},
        };
        // The row for 16 changes voiceIndex to 15 as its side effect. That must not start the row
        // for 15 as well: one call plays one row.
        voices = {
            {.index = 1, .sounds = {"Joint sound.mp3", "let's do a new experiment .mp3"}},
            {.index = 16, .sounds = {"place a wooden stand.mp3"}, .also = [this] { voiceIndex = 15; }},
            {.index = 15, .sounds = {"take 2 DVDs.mp3"}},
        };
        // The lid's sprites are made at step 4, so an earlier building of the tables has nothing
        // to put in these rules and leaves them out.
        if (!lid) return;
        pickRules = {
            // Tested first but closed until the lid is on: a touch on the lid falls through.
            {.box = lidPickArea, .gate = [this] { return lidOn; }, .held = {lidCopy}, .log = "never"},
            {.box = lidPickArea,
             .gate = [this] { return !lidOn; },
             .held = {lid},
             .panelPicture = lidIcon,
             .pickOffset = {0, 50},
             .ring = kLidTarget,
             .log = "Lid is select.",
             .holding = &holdingLid,
             .returnItem = 1,
             .target = lidTarget,
             .onDrop = [this] { lidDropped(); }},
        };
    }
    // The flag-driven stage's members, made after the carries (the tables see them at once).
    void addLidStage() {
        // The new icon goes into slot 1, whose cup has been used by now. The pick area and the lid
        // share one place, so a touch on the slot finds the area and a returned lid lies over it.
        lidIcon = addPanelIcon("lidIcon", "jug.png", 1, {133, 90});
        lidPickArea = addSprite("lidPickArea", "jug.png", {.position = {125, 672}});
        // Hidden because it serves as a touch box and not as a picture; the pick rule still tests
        // touches against it.
        lidPickArea->setVisible(false);
        lid = addSprite("lid", "wooden-piece.png", {.position = {125, 672}});
        lid->setVisible(false);
        lidCopy = addSprite("lidCopy", "wooden-piece.png", {.position = kParked});
        lidTarget = addSprite("lidTarget", "Icon.png", {.position = kLidTarget});
        lidTarget->setVisible(false);
    }
    // Setting lidOn closes the lid's rule and opens the one listed before it. The 0.6 s delay
    // separates the drop from the conclusion.
    void lidDropped() {
        lidOn = true;
        hintOverlay->HideRoundHint();
        scheduleOnce(&table_experiment::call_con, 0.6f);
    }
    void call_con(float) { openConclusion(6); }

    Sprite* cupIcon = nullptr;
    Sprite* bagIcon = nullptr;
    Sprite* cupFront = nullptr;
    Sprite* cupBack = nullptr;
    Sprite* bagInHand = nullptr;
    Sprite* bagPlaced = nullptr;
    Sprite* lidIcon = nullptr;
    Sprite* lidPickArea = nullptr;
    Sprite* lid = nullptr;
    Sprite* lidCopy = nullptr;
    Sprite* lidTarget = nullptr;
    // Written through the pointer in the pick rule: true from the pick until the drop or the
    // release.
    bool holdingLid = false;
    // Read by the gates of both pick rules, which are therefore never open together.
    bool lidOn = false;

    using ExperimentLayer::voiceAfter;
};

// Starts the table experiment afresh for the tests and offers drags that end on a condition.
class Tables : public GameTest {
protected:
    table_experiment* lab = nullptr;
    // The globals must be set before the experiment is created. With isOpenConlusion true, the
    // popup made at the end is a conclusion and not an instruction.
    void SetUp() override {
        isOpenConlusion = true;
        runningView = 6;
        lab = runLayer(table_experiment::create());
        h.advance(1.1); // slots 1 and 2 are in
    }
    // Down at `from`, one move a frame towards `to` until `done` holds (or the path ends);
    // the finger then lifts where it is. Whether `done` held.
    bool dragUntil(Vec2 from, Vec2 to, const std::function<bool()>& done) {
        // Splitting the path into 30 moves lets the drop happen on the way, as with a real finger.
        // From slot 1 to {524, 300} a move covers about 14 points across and 12 down.
        h.down(from);
        const int frames = 30;
        Vec2 at = from;
        for (int i = 1; i <= frames; ++i) {
            h.step();
            at = from + (to - from) * (float(i) / float(frames));
            h.move(at);
            if (done()) break;
        }
        h.up(at);
        // Asked again after the finger lifts, so a state that the release undoes counts as a
        // failure.
        return done();
    }
    bool logged(const std::string& line) {
        for (const std::string& l : h.logLines())
            if (l == line) return true;
        return false;
    }
    // Here step is the counter after the drop, two above the step at which the item is taken.
    bool carryTo(Vec2 from, Vec2 to, int step) {
        return dragUntil(from, to, [this, step] { return lab->stepCounter == step; });
    }
    // A failed ASSERT leaves this helper but not the test that called it, so callers still have to
    // check what they rely on. The 0.6 s pauses outlast the time for which touches are off after a
    // drop.
    void placeCupAndBag() {
        ASSERT_TRUE(carryTo(kSlot1, {524, 300}, 2));
        h.advance(0.6);
        // The bag hangs 70 above the finger, so the finger aims for {600, 230} to bring the bag to
        // {600, 300}.
        ASSERT_TRUE(carryTo(kSlot2, kBagPlace - Vec2{0, 70}, 4));
        h.advance(0.6);
    }
};
} // namespace

// Goes once through the whole experiment, including a bag let go halfway and taken again, so that
// each stage starts from the state the one before really leaves.
TEST_F(Tables, PlaysFromTheFirstCarryToTheConclusion) {
    EXPECT_EQ(lab->targetMarker->position(), (Vec2{524, 320}))
        << "a marker made after its step keeps its place";
    ASSERT_TRUE(carryTo(kSlot1, {524, 300}, 2));
    EXPECT_TRUE(h.played("put tap.mp3"));
    // Touches go off at the drop and come back with the next waiting step, which keeps a second
    // pick from starting during the landing.
    EXPECT_FALSE(lab->isTouchEnabled());
    h.advance(0.45);
    EXPECT_EQ(lab->cupFront->position(), (Vec2{555, 225}));
    EXPECT_EQ(lab->cupBack->scaleX(), 1.0f);
    h.advance(0.15);
    EXPECT_TRUE(lab->isTouchEnabled());
    EXPECT_EQ(lab->targetMarker2->position(), kBagPlace);

    // The bag is held 70 above the finger, its placed picture following unseen.
    h.down(kSlot2);
    EXPECT_EQ(lab->stepCounter, 3);
    // At the pick the bag jumps to the carry's slotPlace; the offset from the finger applies from
    // the first move on, where a finger at y 400 gives 400 + 70 = 470.
    EXPECT_EQ(lab->bagInHand->position(), (Vec2{140, 480}));
    h.step();
    h.move({400, 400});
    EXPECT_EQ(lab->bagInHand->position(), (Vec2{400, 470}));
    EXPECT_EQ(lab->bagPlaced->position(), (Vec2{400, 470}));
    EXPECT_EQ(lab->bagPlaced->opacity(), 0);
    h.up({400, 400});
    h.advance(0.3);
    ASSERT_TRUE(carryTo(kSlot2, kBagPlace - Vec2{0, 70}, 4));
    EXPECT_TRUE(h.played("cable joint tap.mp3"));
    h.advance(0.5);
    EXPECT_EQ(lab->bagPlaced->position(), kBagPlace);
    // The bounce-and-fade landing swaps two pictures at one place: the placed one fades in while
    // the held one fades out but stays there, unseen.
    EXPECT_EQ(lab->bagPlaced->opacity(), 255);
    EXPECT_EQ(lab->bagInHand->opacity(), 0);
    EXPECT_EQ(lab->bagInHand->position(), kBagPlace);

    // The flag-driven stage: the lid's first rule is closed, the second takes it.
    h.advance(0.2);
    ASSERT_NE(lab->lid, nullptr);
    EXPECT_EQ(h.events("effect").back(), "take a bolt and fix it.mp3");
    h.down({125, 672});
    EXPECT_TRUE(lab->holdingLid);
    EXPECT_FALSE(lab->lidIcon->isVisible());
    EXPECT_TRUE(lab->lid->isVisible());
    // A pick rule applies its offset at once, unlike the carry: 672 + 50 = 722.
    EXPECT_EQ(lab->lid->position(), (Vec2{125, 722}));
    EXPECT_EQ(lab->lid->zOrder(), 101);
    EXPECT_TRUE(logged("Lid is select."));
    EXPECT_FALSE(logged("never"));
    EXPECT_EQ(lab->hintOverlay->ringSprite->position(), kLidTarget);
    const int before = int(h.events("effect").size());
    const Vec2 from{125, 672}, to = kLidTarget - Vec2{0, 50};
    // Ends as soon as the drop clears holdingLid, so no moves follow it. The finger stays 50 below
    // the target to bring the lid itself onto it.
    for (int i = 1; i <= 30 && lab->holdingLid; ++i) {
        h.step();
        h.move(from + (to - from) * (float(i) / 30.0f));
    }
    EXPECT_FALSE(lab->holdingLid);
    EXPECT_TRUE(lab->lidOn);
    h.up(lab->touchPoint);
    h.advance(0.7);
    ASSERT_NE(con6, nullptr);
    EXPECT_EQ(con6->parent(), lab);
    EXPECT_EQ(con6->zOrder(), 705032704);
    // Finishing experiment 6 stores the number of the one after it.
    EXPECT_EQ(engine::Director::instance().store().getInt("levelNoSeq"), 7);
    EXPECT_GE(int(h.events("effect").size()), before);
}

// The trace is cleared after the drop, so what remains comes from the landing and step 2. The last
// two events are compared, because the stop has to come directly before the voice or it would
// silence it.
TEST_F(Tables, AWaitingStepCanStopTheEffectsBeforeItsVoice) {
    ASSERT_TRUE(carryTo(kSlot1, {524, 300}, 2));
    h.trace().clear();
    h.advance(0.6);
    const std::vector<std::string> kinds = [this] {
        std::vector<std::string> out;
        for (const engine::TraceEvent& e : h.trace().events())
            if (e.event == "effects-stop" || e.event == "effect") out.push_back(e.event + " " + e.words);
        return out;
    }();
    ASSERT_GE(kinds.size(), 2u);
    EXPECT_EQ(kinds[kinds.size() - 2], "effects-stop ");
    EXPECT_EQ(kinds.back(), "effect pore water in it.mp3");
}

TEST_F(Tables, ACarryTakenAgainWithinTheReturnStaysInSight) {
    // Let go, and take it again before the return's fades (0.2 s) have run.
    h.down(kSlot1);
    h.step();
    h.move({300, 500});
    h.up({300, 500});
    h.advance(0.1);
    h.down(kSlot1);
    EXPECT_EQ(lab->stepCounter, 1);
    // By now 0.4 s have passed since the release, so a return still running would have finished
    // its 0.2 s fades and shown in the opacities checked below.
    h.advance(0.3);
    h.move({300, 520});
    EXPECT_EQ(lab->cupFront->opacity(), 255);
    EXPECT_EQ(lab->cupFront->position(), (Vec2{300, 520})) << "the cancelled return no longer pulls it";
    EXPECT_EQ(lab->cupIcon->opacity(), 0) << "the icon stays empty while the item is in the finger";
}

TEST_F(Tables, APickRuleReleasedAwayGoesBackAndCanBeTakenAgainWithinTheReturn) {
    placeCupAndBag();
    ASSERT_NE(lab->lid, nullptr);
    h.down({125, 672});
    h.step();
    h.move({300, 400});
    h.up({300, 400});
    EXPECT_FALSE(lab->holdingLid);
    EXPECT_EQ(lab->returnItem, 1);
    // Earlier drops have played the same sound, so the return's tap is counted from here.
    const int taps = countOf("effect", "put tap.mp3");
    h.advance(0.15);
    EXPECT_FALSE(lab->lidIcon->isVisible());
    h.advance(0.1);
    EXPECT_TRUE(lab->lidIcon->isVisible()) << "bottalSelectEnded 0.2 s after the release";
    EXPECT_EQ(countOf("effect", "put tap.mp3"), taps + 1);
    EXPECT_FALSE(lab->lid->isVisible());
    h.advance(0.5);
    EXPECT_EQ(lab->lid->position(), (Vec2{125, 672})) << "back to its pick area";

    // Released and taken again at once: the pending return is cancelled.
    h.down({125, 672});
    h.step();
    h.up({125, 700});
    h.advance(0.1);
    h.down({125, 672});
    // Waits past the moment at which the first release would have ended its return. Had that not
    // been cancelled, the lid would be hidden and its icon shown again under the finger.
    h.advance(0.3);
    EXPECT_TRUE(lab->holdingLid);
    EXPECT_TRUE(lab->lid->isVisible());
    EXPECT_FALSE(lab->lidIcon->isVisible());
    EXPECT_EQ(lab->lid->zOrder(), 103) << "each raise goes one above the last";
}

// Index 99 has no row: the effects are still stopped, but nothing plays and voiceIndex keeps the
// number asked for. Index 16 ends at 15 through its side effect, with its own sound alone.
TEST_F(Tables, TheVoiceTablePlaysEveryNamedSoundAndItsSideEffect) {
    struct Case {
        int index;
        std::vector<std::string> sounds;
        int indexAfter;
    };
    for (const Case& c : std::vector<Case>{
             {1, {"Joint sound.mp3", "let's do a new experiment .mp3"}, 1},
             {16, {"place a wooden stand.mp3"}, 15},
             {99, {}, 99},
         }) {
        h.trace().clear();
        lab->voiceAfter(c.index, 0.5f);
        h.advance(0.55);
        EXPECT_EQ(h.events("effects-stop").size(), 1u) << c.index;
        EXPECT_EQ(h.events("effect"), c.sounds) << c.index;
        EXPECT_EQ(lab->voiceIndex, c.indexAfter) << c.index;
    }
}

namespace {
// An experiment that gives `check_Phases` its own body and schedules it by both names.
class twice_scheduled : public ExperimentLayer {
public:
    static twice_scheduled* create() { return engine::createAndInit<twice_scheduled>(); }
    bool init() override {
        if (!Layer::init()) return false;
        addSettingPanel(100000);
        addParticleOverlay(1000);
        addHintOverlay(800);
        addPlayArea();
        stepTable = {{.step = 2, .marker = Vec2{1, 1}, .voice = "pore water in it.mp3"}};
        return true;
    }
    // Counts the runs and then hands over to the base, which still plays the step's voice. A
    // second timer would thus show both in calls and in the trace.
    void check_Phases(float dt) override {
        ++calls;
        ExperimentLayer::check_Phases(dt);
    }
    int calls = 0;
};
} // namespace

// Both member pointers reach the same override, so the scheduler must see them as one callback.
// Two timers, due at 0.3 and 0.5 s, would both have run within the 1 s waited.
TEST_F(Tables, ACallbackScheduledByTheDerivedAndTheBaseNameIsOneTimer) {
    auto* layer = runLayer(twice_scheduled::create());
    h.step();
    layer->stepCounter = 2;
    layer->scheduleOnce(&twice_scheduled::check_Phases, 0.5f);
    layer->scheduleOnce(&ExperimentLayer::check_Phases, 0.3f);
    h.advance(1.0);
    EXPECT_EQ(layer->calls, 1);
    EXPECT_EQ(countOf("effect", "pore water in it.mp3"), 1) << "the voice-over plays once";
}

// Lifting the finger ends a touch that began before the conclusion opened, and that late end must
// not show the settings buttons again. Otherwise the menu button would let the player leave before
// the narration is over.
TEST_F(Tables, AFingerDownAcrossTheConclusionCannotBringTheMenuBackToSkipIt) {
    placeCupAndBag();
    h.down({125, 672});
    const Vec2 from{125, 672}, to = kLidTarget - Vec2{0, 50};
    for (int i = 1; i <= 30 && lab->holdingLid; ++i) {
        h.step();
        h.move(from + (to - from) * (float(i) / 30.0f));
    }
    ASSERT_TRUE(lab->lidOn);
    h.advance(0.7); // the conclusion opens while the finger is still down
    ASSERT_NE(con6, nullptr);
    h.up(lab->touchPoint);
    EXPECT_FALSE(lab->settingPanel->menuButton->isVisible());
    // The panel is scaled, so the button's own position is not where it appears; converting it
    // makes the tap land where a visible button would take it.
    const Vec2 menu = lab->settingPanel->menuButton->parent()->convertToWorldSpace(
        lab->settingPanel->menuButton->position());
    h.tap(menu);
    h.advance(1.0);
    EXPECT_EQ(runningSceneClass(), "table_experiment") << "the conclusion is read out to its end";
    EXPECT_FALSE(lab->settingPanel->menuButton->isVisible());
}
