// Touch delivery: targeted handlers by priority, swallowing, menus, all-at-once layers, and
// changes made during delivery.
#include "engine/Director.h"
#include "engine/Harness.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Sends taps, drags and key presses through a Harness and checks who received them, and in what
// order. Recorder layers write a line of tag and phase for each touch callback through the shared
// journal pointer, and the tests compare the whole list, so an extra, lost or reordered delivery
// fails. Stage aims that pointer at its own log, so it has to exist before a Recorder gets a
// touch. The menu tests count item callbacks instead, one of them using a Recorder to see whether
// a touch got past the menu.
std::vector<std::string>* journal = nullptr;

// Overrides both handler forms: the callbacks taking a vector serve the all-at-once registration,
// those taking one Touch serve the targeted one. Both write the same words, so only the tag in a
// journal line tells handlers apart.
class Recorder : public Layer {
public:
    static Recorder* create(std::string tag) {
        auto* r = createAndInit<Recorder>();
        r->tag_ = std::move(tag);
        return r;
    }
    int priority = 0;
    // The answer of onTouchBegan, so it matters only to a targeted recorder. With false the
    // touch's later phases do not come here.
    bool claim = true;
    bool swallow = false;
    bool targeted = false;
    // Runs inside delivery, right after the "began" line is written, which lets a test change the
    // handlers while a touch is being passed round.
    std::function<void()> onBegan;
    void onTouchesBegan(const std::vector<Touch*>&) override { note("began"); }
    void onTouchesMoved(const std::vector<Touch*>&) override { note("moved"); }
    void onTouchesEnded(const std::vector<Touch*>&) override { note("ended"); }
    bool onTouchBegan(Touch*) override {
        note("began");
        return claim;
    }
    void onTouchMoved(Touch*) override { note("moved"); }
    void onTouchEnded(Touch*) override { note("ended"); }

protected:
    // Reads targeted, priority and swallow as they stand at this call, so they must be set before
    // touches are enabled.
    void registerWithTouchDispatcher() override {
        if (targeted)
            Director::instance().touchDispatcher().addTargeted(this, priority, swallow);
        else
            Layer::registerWithTouchDispatcher();
    }

private:
    // Writes the line before running the hook, so anything the hook causes is journalled after it.
    // The std::string makes the comparison one of text, not of pointers.
    void note(const char* what) {
        journal->push_back(tag_ + " " + what);
        if (std::string(what) == "began" && onBegan) onBegan();
    }
    std::string tag_;
};

// The harness is the first member because members are built in order: it is set up before
// Scene::create runs and before the constructor body uses the Director.
struct Stage {
    Harness harness{{}};
    Scene* scene = Scene::create();
    std::vector<std::string> log;
    Stage() {
        journal = &log;
        Director::instance().runWithScene(scene);
    }
    // Fills in the fields before setTouchEnabled, since registration depends on them. With the
    // defaults the recorder is an all-at-once layer, and priority and swallow go unused.
    Recorder* add(const std::string& tag, bool targeted = false, int priority = 0, bool swallow = false) {
        auto* r = Recorder::create(tag);
        r->targeted = targeted;
        r->priority = priority;
        r->swallow = swallow;
        scene->addChild(r);
        r->setTouchEnabled(true);
        return r;
    }
};

} // namespace

// The enabling order is mixed on purpose of the check: t-5 comes third yet hears first, as lower
// numbers go first and targeted handlers precede layers. All claim without swallowing, so each
// phase reaches all four.
TEST(Touches, TargetedByPriorityThenLayersInEnableOrder) {
    Stage s;
    s.add("layerA");
    s.add("t10", true, 10);
    s.add("t-5", true, -5);
    s.add("layerB");
    s.harness.tap({100, 100});
    EXPECT_EQ(s.log, (std::vector<std::string>{"t-5 began", "t10 began", "layerA began", "layerB began",
                                               "t-5 ended", "t10 ended", "layerA ended", "layerB ended"}));
}

// The claim at -10 hides both phases from the targeted handler at 0 as well as from the layer,
// although both were enabled earlier.
TEST(Touches, SwallowingHandlerKeepsTheTouch) {
    Stage s;
    s.add("layer");
    s.add("later", true, 0);
    auto* first = s.add("first", true, -10, true);
    (void)first;
    s.harness.tap({1, 1});
    EXPECT_EQ(s.log, (std::vector<std::string>{"first began", "first ended"}));
}

// Swallowing takes effect only with a claim: shy has swallow set but declines, so the layer gets
// both phases while shy gets no "ended".
TEST(Touches, UnclaimedTouchGoesOn) {
    Stage s;
    auto* shy = s.add("shy", true, -10, true);
    shy->claim = false;
    s.add("layer");
    s.harness.tap({1, 1});
    EXPECT_EQ(s.log, (std::vector<std::string>{"shy began", "layer began", "layer ended"}));
}

TEST(Touches, MenuClaimsOnlyOverAnEnabledVisibleItem) {
    struct Row {
        const char* what;
        bool itemEnabled, itemVisible, menuEnabled, parentVisible;
        Vec2 at;
        bool fires;
    };
    const std::vector<Row> rows = {
        {"on the item", true, true, true, true, {222, 194}, true},
        {"beside the item", true, true, true, true, {500, 500}, false},
        {"disabled item lets the touch through", false, true, true, true, {222, 194}, false},
        {"hidden item", true, false, true, true, {222, 194}, false},
        {"disabled menu", true, true, false, true, {222, 194}, false},
        {"hidden ancestor", true, true, true, false, {222, 194}, false},
    };
    for (const Row& r : rows) {
        Stage s;
        int fired = 0;
        // The menu hangs under a holder so that the last row can hide an ancestor while the menu's
        // and the item's own flags stay on.
        auto* holder = Layer::create();
        s.scene->addChild(holder);
        auto* item = MenuItemImage::create("missing.png", "missing.png", [&](MenuItem*) { ++fired; });
        auto* menu = Menu::create({item});
        menu->setPosition({222, 194});
        holder->addChild(menu);
        item->setEnabled(r.itemEnabled);
        item->setVisible(r.itemVisible);
        menu->setEnabled(r.menuEnabled);
        holder->setVisible(r.parentVisible);
        s.add("layer");
        s.harness.tap(r.at);
        // Each row has a fresh Stage and counter, so no row sees another's touches. An unclaimed
        // tap leaves two lines, "layer began" and "layer ended".
        EXPECT_EQ(fired, r.fires ? 1 : 0) << r.what;
        // A claimed touch is swallowed; any other reaches the layer.
        EXPECT_EQ(s.log.size(), r.fires ? 0u : 2u) << r.what;
    }
}

TEST(Touches, MenuItemUnderTheFingerWhenLiftedIsActivated) {
    Stage s;
    int a = 0, b = 0;
    auto* itemA = MenuItemImage::create("missing.png", "missing.png", [&](MenuItem*) { ++a; });
    auto* itemB = MenuItemImage::create("missing.png", "missing.png", [&](MenuItem*) { ++b; });
    // Item positions are relative to the menu: 100 + 200 puts itemB at x = 300, where the first
    // drag ends.
    itemB->setPosition({200, 0});
    auto* menu = Menu::create({itemA, itemB});
    menu->setPosition({100, 100});
    s.scene->addChild(menu);
    s.harness.down({100, 100});
    s.harness.move({300, 100});
    s.harness.up({300, 100});
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    s.harness.down({100, 100});
    s.harness.move({600, 600});
    s.harness.up({600, 600});
    // The second drag starts on itemA but lifts over neither item, so the total stays at the 1
    // from the first drag.
    EXPECT_EQ(a + b, 1);
}

// Neither the second move nor the lift is journalled: a layer switched off during a touch gets no
// closing "ended".
TEST(Touches, SwitchingTouchesOffMidDragStopsDelivery) {
    Stage s;
    auto* layer = s.add("layer");
    s.harness.down({10, 10});
    s.harness.move({20, 20});
    layer->setTouchEnabled(false);
    s.harness.move({30, 30});
    s.harness.up({30, 30});
    EXPECT_EQ(s.log, (std::vector<std::string>{"layer began", "layer moved"}));
}

// The late layer misses the "began" that created it but hears "ended" of the same tap, since an
// all-at-once layer needs no earlier claim. The null check keeps a further "began" from adding
// another layer.
TEST(Touches, HandlersAddedDuringDeliveryJoinAfterIt) {
    Stage s;
    Recorder* late = nullptr;
    auto* first = s.add("first");
    first->onBegan = [&] {
        if (!late) late = s.add("late");
    };
    s.harness.tap({1, 1});
    EXPECT_EQ(s.log, (std::vector<std::string>{"first began", "first ended", "late ended"}));
}

// Each axis scales on its own and y is flipped: x = 1024 of 2048 gives 512 of 1024, and y = 0 at
// the top gives 768. Changing the frame leaves winSize as it was.
TEST(Touches, ViewCoordinatesStretchOverTheWindow) {
    Harness h{{}};
    Director& d = Director::instance();
    d.setFrameSize({2048, 768});
    EXPECT_EQ(d.convertToGL({1024, 0}), (Vec2{512, 768}));
    EXPECT_EQ(d.convertToGL({0, 768}), (Vec2{0, 0}));
    EXPECT_EQ(d.winSize(), (Size{1024, 768}));
}

TEST(Touches, BackKeyReachesEveryEnabledLayer) {
    struct Key : Layer {
        static Key* create() { return createAndInit<Key>(); }
        int presses = 0;
        void keyBackClicked() override { ++presses; }
    };
    Stage s;
    auto* a = Key::create();
    auto* b = Key::create();
    auto* off = Key::create();
    s.scene->addChild(a);
    s.scene->addChild(b);
    s.scene->addChild(off);
    a->setKeypadEnabled(true);
    b->setKeypadEnabled(true);
    s.harness.back();
    EXPECT_EQ(a->presses + b->presses, 2);
    EXPECT_EQ(off->presses, 0);
}

// The press lands at the centre of the 1024 by 768 window. The step between removal and the next
// move matters: after it the menu must not touch the item it had under the finger, and the local
// pointer is not used either.
TEST(Touches, MenuItemRemovedUnderTheFingerIsNeitherUsedNorActivated) {
    Stage s;
    int fired = 0;
    auto* item = MenuItemImage::create("missing.png", "missing.png", [&](MenuItem*) { ++fired; });
    auto* menu = Menu::create({item});
    s.scene->addChild(menu);
    s.harness.down({512, 384});
    item->removeFromParent();
    s.harness.step(); // the frame's pool lets go of everything created so far
    s.harness.move({515, 384});
    s.harness.up({515, 384});
    EXPECT_EQ(fired, 0);
}
