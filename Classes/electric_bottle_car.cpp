// Experiment 1, the electric bottle car. The step counter waits at odd values (a touch on a
// panel slot, a tool or the car) and holds an item at the even value above; a drop sets the
// next odd value at once. Touches go off during each step's animation and come back through
// `touchEnable`; voice-overs come through `sound_call`, both scheduled once with the step's
// delay. The drilling and the propeller gluing happen on `closeUpLayer`, which slides in from
// the right over the bench.
#include "electric_bottle_car.h"

#include "ConclusionPopup.h"
#include "ExperimentRegistry.h"
#include "Globals.h"
#include "HintAnimation.h"
#include "ParticleSetup.h"
#include "PlayAreaBG.h"
#include "SettingPanal.h"

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Composite.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/SoundPlayer.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <map>

using namespace engine;

namespace {
// The close-up's parking place. Its children keep their own coordinates: with the layer here a
// child at x 512 is drawn at 512 + 1524 = 2036, and moving the layer to {0, 0} brings it to 512.
constexpr Vec2 kCloseUpAway{1524, 0};
// With the driller facing left, the tip box belongs 105 left of and 50 above its position, so at
// rest the box is at {715, 250}.
constexpr Vec2 kDrillerRest{820, 200};
// Where a returned item goes, per panel slot (x 130).
constexpr float kReturnLine[5] = {0, 665, 505, 340, 170};

// Keyed by the step counter's value at the moment sound_call fires. Steps 17, 21, 25, 29 and 39
// have no entry. Apart from the opening 0, the only even key is 40, because tapPropeller goes
// straight to 40 and asks for a voice there.
const std::map<int, std::string> kVoiceOvers = {
    {0, "take an empty plastic bottle.mp3"},
    {1, "make 4 holes 2 on each side with the help of a driller.mp3"},
    {3, "inserts 2 straws 1 by 1 in the holes.mp3"},
    {5, "repeat the process for the second straw.mp3"},
    {7, "insert a stick insidea straw.mp3"},
    {9, "repeat the same process.mp3"},
    {11, "cut the straw with the help of the paper cutter.mp3"},
    {13, "apply glue on both  the ends of the two stick.mp3"},
    {15, "make holesin the tyre  with the driller.mp3"},
    {19, "make holes with the driller.mp3"},
    {23, "make holes with the driller.mp3"},
    {27, "make holes with the driller.mp3"},
    {31, "apply glue on the centre of the bottle.mp3"},
    {33, "place a motor on 1 end.mp3"},
    {35, "place a bettery on another end.mp3"},
    {37, "attach the propeller.mp3"},
    {40, "apply glue on the propalure.mp3"},
    {41, "connect the wires.mp3"},
    {43, "repeat the same process.mp3"},
    {45, "place your car on the road.mp3"},
};

// One second long, and other delays are built on that: init starts the bottle's pulse after 1.0 s,
// and drillTyre keeps touches off for closeUpOut's two-second wait plus this slide. Changing the
// length means changing those too.
std::unique_ptr<IntervalAction> slideTo(Vec2 to, Easing curve) {
    return Ease::create(curve, MoveTo::create(1.0f, to));
}

// The drill at work on a hole: it shakes (ten little jumps) while it pushes in, then pulls back.
std::unique_ptr<IntervalAction> drilling(float push, float height, float jumpSeconds) {
    // Push and pull cancel out and the jumps move by {0, 0}, so the driller ends where it started:
    // with push -10, a start at x 520 goes to 510 and back. The caller sets the working position
    // first.
    return Sequence::create(
        Spawn::create(MoveBy::create(1.0f, {push, 0}), JumpBy::create(jumpSeconds, {0, 0}, height, 10)),
        MoveBy::create(0.5f, {-push, 0}));
}
} // namespace

// A static object, so its constructor runs during program start-up and hands over the number 1
// with the scene function. The same 1 goes to sendScreenName and openConclusion.
static const ExperimentRegistration registration{1, &electric_bottle_car::scene};

electric_bottle_car* electric_bottle_car::create() {
    return createAndInit<electric_bottle_car>();
}

Scene* electric_bottle_car::scene() {
    Scene* s = Scene::create();
    s->addChild(create());
    return s;
}

// --- creation ----------------------------------------------------------------------------------

bool electric_bottle_car::init() {
    stepCounter = 0;
    // The cuts made in the first and second straw: 0 whole, 1 left end cut, 2 right end cut, 3
    // both. cutStraws advances them and hintIndication reads them to choose the next end.
    stare_l = 0;
    stare_R = 0;
    if (!Layer::init()) return false;
    var_which_class = 10;
    setKeypadEnabled(true);

    addSettingPanel(100000);
    setTouchEnabled(true);
    addPlayArea();
    scheduleOnce(&electric_bottle_car::sound_call, 1.0f);
    playArea->panel_selection_in(4);
    sendScreenName(1);

    buildPanelIcons();
    // The bottle is two sprites at one spot, z 1 and z 5. Straws (4), sticks, motor and battery
    // (3) and fitted tyres (2) draw between them and so look as if they were inside or behind the
    // top part; glue marks and wires (6) lie over both.
    bottle = addSprite("bottle", "bottale_p1.png", {.position = {1512, 300}, .z = 1});
    bottleTop = addSprite("bottleTop", "bottle-top-part_p1.png", {.position = {1512, 300}, .z = 5});

    addParticleOverlay(1410065409);
    addHintOverlay(1705032704);
    // The hand waits where the bottle comes to rest: it would point at nothing off screen.
    hintOverlay->BlinkHint({512, 300}, 1.1f);
    // The pulse starts when the one-second slide has ended. Both are actions of the sprite, so the
    // stopAllActions in tapBottle cancels the slide and a pulse that is still waiting.
    for (Sprite* s : {bottle, bottleTop}) {
        s->runAction(slideTo({512, 300}, Easing::BackInOut));
        benchPulseAfter(s, 1.0f);
    }

    buildCloseUp();
    buildBench();

    stepCounter = 0;
    // Dimmed until their turn: finishing a step raises the next icon to 255, mostly through
    // cueIcon. The first set can be seen dimmed from the start; the later ones are also at scale 0
    // until penal_in.
    for (Sprite* icon :
         {strawIcon1, strawIcon2, stickIcon1, stickIcon2, cutterIcon, glueIcon1, tyreIcons[0], tyreIcons[1],
          tyreIcons[2], tyreIcons[3], glueIcon2, motorIcon, batteryIcon, propellerIcon, wireIcon1, wireIcon2})
        icon->setOpacity(150);
    return true;
}

// Four sets of icons are created at once and share the same four slots. A lone icon sits at {135,
// 95}; where a slot holds two, as with tyres 0 and 1 in slot 3, they are set apart diagonally.
void electric_bottle_car::buildPanelIcons() {
    const Vec2 alone{135, 95}, first{120, 110}, second{150, 80};
    strawIcon1 = addPanelIcon("strawIcon1", "btn_straw_p1.png", 1, alone);
    strawIcon2 = addPanelIcon("strawIcon2", "btn_straw_p1.png", 2, alone);
    stickIcon1 = addPanelIcon("stickIcon1", "btn_stick_p1.png", 3, alone);
    stickIcon2 = addPanelIcon("stickIcon2", "btn_stick_p1.png", 4, alone);

    cutterIcon = addPanelIcon("cutterIcon", "btn_cutter_p1.png", 1, alone);
    glueIcon1 = addPanelIcon("glueIcon1", "btn_glue_p1.png", 2, alone);
    tyreIcons[0] = addPanelIcon("tyreIcons[0]", "tyre-in-panel_p1.png", 3, first);
    tyreIcons[1] = addPanelIcon("tyreIcons[1]", "tyre-in-panel_p1.png", 3, second);
    tyreIcons[2] = addPanelIcon("tyreIcons[2]", "tyre-in-panel_p1.png", 4, first);
    tyreIcons[3] = addPanelIcon("tyreIcons[3]", "tyre-in-panel_p1.png", 4, second);

    glueIcon2 = addPanelIcon("glueIcon2", "btn_glue_p1.png", 1, alone);
    motorIcon = addPanelIcon("motorIcon", "btn_moter_p1.png", 2, alone);
    batteryIcon = addPanelIcon("batteryIcon", "btn_bty_p1.png", 3, alone);
    propellerIcon = addPanelIcon("propellerIcon", "fen_p1.png", 4, alone);

    wireIcon1 = addPanelIcon("wireIcon1", "btn_wieer_p1.png", 1, first);
    wireIcon2 = addPanelIcon("wireIcon2", "btn_wier_p1.png", 1, second);

    // Scale 0 keeps the later sets out of sight behind the first one. penal_in brings them to
    // scale 1 at steps 11, 31 and 41, while the panel is being changed.
    for (Sprite* later : {cutterIcon, glueIcon1, tyreIcons[0], tyreIcons[1], tyreIcons[2], tyreIcons[3],
                          glueIcon2, motorIcon, batteryIcon, propellerIcon, wireIcon1, wireIcon2})
        later->setScale(0);
}

// The close-up's sprites are tested against touchPoint, which is in the experiment's own space.
// The two spaces agree only while closeUpLayer stands at {0, 0}, so a position here is the place
// on screen once the layer has slid in.
void electric_bottle_car::buildCloseUp() {
    closeUpLayer = Layer::create();
    closeUpLayer->setName("closeUpLayer");
    closeUpLayer->setPosition(kCloseUpAway);
    addChild(closeUpLayer, 10000000);
    auto in = [this](const char* name, const char* picture, Vec2 at, float scale, int z) {
        return addSprite(name, picture, {.position = at, .scale = {scale, scale}, .z = z}, closeUpLayer);
    };
    closeUpBackdrop = in("closeUpBackdrop", "penal_black_p1.png", {512, 387}, 1, 0);
    closeUpFrame = in("closeUpFrame", "panel_p1.png", {600, 387}, 1, 5);
    closeUpBottle = in("closeUpBottle", "penal_bottale_p1.png", {512, 387}, 1, 5);
    driller = addSprite("driller", "penal_driler_p1.png",
                        {.position = kDrillerRest, .z = 6, .anchor = {0.6f, 0.92f}}, closeUpLayer);
    driller->setFlipX(true);
    // Never drawn, it serves as the box of the drill bit. drillBottle and drillTyre move it along
    // with the driller and test it against the holes.
    drillTip = in("drillTip", "Intersect.png", kDrillerRest + Vec2{-105, 50}, 1, 5);
    drillTip->setVisible(false);
    // Even indices are the left holes and odd ones the right. drillBottle relies on this order to
    // decide which way the driller must face, and hintIndication to offer the right pair first.
    const Vec2 holes[4] = {{440, 460}, {550, 460}, {430, 385}, {560, 385}};
    for (int i = 0; i < 4; ++i) {
        closeUpHoles[i] =
            in(("closeUpHoles[" + std::to_string(i) + "]").c_str(), "penal_round_p1.png", holes[i], 1, 5);
        closeUpHoles[i]->setVisible(false);
    }
    // From here on, sprites with scale 0 wait for a later scene of the same close-up: the tyre for
    // step 15, the propeller and glue for step 39, the road and car for the finale.
    closeUpTyre = in("closeUpTyre", "tyre_p1.png", {390, 390}, 0, 5);
    tyreHole = in("tyreHole", "small-hole-in-tyre_p1.png", {415, 390}, 1, 5);
    tyreHole->setVisible(false);
    closeUpPropeller = in("closeUpPropeller", "penal_fen_p1.png", {500, 400}, 0, 5);
    glueTube = in("glueTube", "penal_glue_on_panel_p1.png", {660, 240}, 0, 5);
    glueTube->setRotation(45);
    propellerGlue = in("propellerGlue", "penal_glue-on-fen_p1.png", {510, 405}, 0, 5);
    propellerGlue->setVisible(false);
    roadBackdrop = in("roadBackdrop", "bg_p1.png", {510, 405}, 0, 5);
    car = in("car", "bottle-car-off_p1.png", {270, 330}, 0, 6);
    // The fan sits half the car's right edge along, taken while the car still has scale 0.
    const float rightEdge = car->boundingBox().maxX();
    // At scale 0 the car's box shrinks to its position, so rightEdge is 270 and the fan gets x 135
    // in the car's own space. Creating the car at full scale would put the fan elsewhere.
    carFan = addSprite("carFan", "car-fan-1_p1.png",
                       {.position = {rightEdge / 2, 70}, .scale = {0, 0}, .z = 5}, car);
}

void electric_bottle_car::buildBench() {
    const Vec2 holes[4] = {{473, 360}, {552, 360}, {468, 300}, {557, 300}};
    const Vec2 spots[4] = {{445, 360}, {585, 360}, {445, 300}, {585, 300}};
    for (int i = 0; i < 4; ++i) {
        const std::string n = "[" + std::to_string(i) + "]";
        bottleHoles[i] =
            addSprite(("bottleHoles" + n).c_str(), "penal_round_p1.png", {.position = holes[i], .z = 3});
        bottleHoles[i]->setVisible(false);
        // Invisible targets shared by several steps. They mean nothing until the pick-up of a
        // carry has moved them into place, so a new row that uses one must set its position in its
        // prepare function.
        dropMarkers[i] =
            addSprite(("dropMarkers" + n).c_str(), "Intersect.png", {.position = kParked, .z = 5});
        dropMarkers[i]->setVisible(false);
    }
    auto later = [this](const char* name, const char* picture, Vec2 at, int z) {
        return addSprite(name, picture, {.position = at, .scale = {0, 0}, .z = z});
    };
    straw1 = later("straw1", "stare_1_p1.png", {128, 665}, 4);
    straw2 = later("straw2", "stare_2_p1.png", {128, 500}, 4);
    stick1 = later("stick1", "stick_p1.png", {128, 340}, 3);
    stick2 = later("stick2", "stick_p1.png", {128, 170}, 3);
    cutter = later("cutter", "cutter_p1.png", {128, 665}, 3);
    glueBottle = later("glueBottle", "btn_glue_p1.png", {128, 500}, 3);
    glueBottle->setRotation(-90);
    wheels[0] = later("wheels[0]", "rear-tyre_p1.png", {115, 355}, 3);
    wheels[1] = later("wheels[1]", "rear-tyre_p1.png", {145, 325}, 3);
    wheels[2] = later("wheels[2]", "front-tyre_p1.png", {115, 185}, 3);
    wheels[3] = later("wheels[3]", "front-tyre_p1.png", {145, 155}, 3);
    for (int i = 0; i < 4; ++i) {
        // These marks serve twice: at the four stick ends in steps 13 to 30, then, the first two
        // only, at the middle of the bottle from step 31. Their visibility is also the record of
        // what has been glued.
        glueSpots[i] = addSprite(("glueSpots[" + std::to_string(i) + "]").c_str(),
                                 "glue-on-straw-layer_p1.png", {.position = spots[i], .z = 6});
        glueSpots[i]->setVisible(false);
    }
    motor = later("motor", "moter_p1.png", {128, 500}, 3);
    battery = later("battery", "btry_p1.png", {128, 340}, 3);
    propeller = later("propeller", "fen_p1.png", {128, 170}, 3);
    wire1 = later("wire1", "wier_1_p1.png", {115, 675}, 3);
    wire2 = later("wire2", "wier_2_p1.png", {145, 650}, 3);
}

// --- the tables ---------------------------------------------------------------------------------

void electric_bottle_car::buildTables() {
    // Must run after the sprites exist: the rows copy pointers such as straw1 and glueSpots[k] at
    // this moment, and would keep null for a sprite created later. Both tables are refilled from
    // scratch, so a second call does not double them.
    voices.clear();
    for (const auto& [step, voice] : kVoiceOvers)
        voices.push_back({.index = step, .sounds = {voice}});

    // Every carry of this experiment is taken at the finger and carried 50 above it; a release
    // sends it to x 130 on its slot's return line.
    auto fromSlot = [this](int step, int slot, Sprite* item, Sprite* icon) {
        // The slot must be 1 to 4, since it indexes kReturnLine, whose entry 0 is a filler. Slot
        // 2, for example, returns its item to {130, 505}.
        return Carry{.step = step,
                     .slot = slot,
                     .taking = Taking::ToFinger,
                     .held = {item},
                     .icon = icon,
                     .slotPlace = {130, kReturnLine[slot]},
                     .followOffset = {0, 50},
                     .landing = Landing::None,
                     .sound = "",
                     .then = Then::Own};
    };
    // A carry that lands on `target`: the drop's sound, touches off for a while, the item put
    // in place by `placing`, the next odd step and its voice-over (none when `voiceDelay` < 0).
    auto onto = [&, this](int step, int slot, Sprite* item, Sprite* icon, Sprite* const* target,
                          std::string sound, std::function<void()> prepare, std::function<void()> placing,
                          float touchesBack = 1.0f, float voiceDelay = 1.0f) {
        Carry row = fromSlot(step, slot, item, icon);
        row.marker = target;
        row.sound = std::move(sound);
        row.onPick = [this, prepare] {
            hintOverlay->HideHint();
            prepare();
            settingPanel->SettingPenalHide();
        };
        // The item's actions are stopped before placing(), because placing() starts its slide or
        // pop; in the other order the item would freeze at its start point. Step 37 passes a voice
        // delay of -1, as step 39 has no voice-over.
        row.onDrop = [this, item, placing, touchesBack, voiceDelay] {
            touchesOffFor(touchesBack);
            item->stopAllActions();
            placing();
            if (voiceDelay >= 0) soundCallAfter(voiceDelay);
        };
        return row;
    };
    // A tool from the panel that works by strokes: `stroke` runs on every move.
    auto tool = [&, this](int step, int slot, Sprite* item, Sprite* icon, std::function<void()> prepare,
                          std::function<void()> stroke) {
        // No marker and no onDrop are set. The stroke decides when the work is done by writing
        // stepCounter itself: for the cutter, 12 while held, 11 after a cut that leaves more to
        // do, 13 after the last.
        Carry row = fromSlot(step, slot, item, icon);
        row.onPick = [this, prepare] {
            hintOverlay->HideHint();
            // A tool's ring comes from `hintIndication`, at the end it works on.
            hintOverlay->HideRoundHint();
            prepare();
            settingPanel->SettingPenalHide();
        };
        row.whileHeld = std::move(stroke);
        return row;
    };
    auto marker = [this](int i, Vec2 at) { dropMarkers[i]->setPosition(at); };
    auto ring = [this](Vec2 at) { hintOverlay->RoundHint(at, 0.1f); };

    // A straw or a stick slides through the bottle from its left, leaving a burst at its tip.
    auto pushThrough = [this](Sprite* item, float y, int z, float burstDx, Sprite* nextIcon, bool pulseNext) {
        // Captured by copy because the returned function runs at the drop, long after buildTables
        // has ended; references to item, y or z would dangle by then. A height of 360 lines up
        // with the upper pair of holes, 300 with the lower.
        return [=, this] {
            item->setPosition({380, y});
            item->runAction(MoveTo::create(0.5f, {515, y}));
            item->setZOrder(z);
            cueIcon(nextIcon, pulseNext);
            burst({item->position().x + burstDx, item->position().y}, 1);
        };
    };
    // A tyre goes onto its glued stick end: the left ones from the left, the right ones from the right.
    auto tyre = [&, this](int k) {
        // Tyre k waits at step 17 + 4k, that is 17, 21, 25 and 29, the value drillTyre leaves
        // behind. Even k is a left wheel and odd k a right one, in the same order as glueSpots.
        Sprite* spot = glueSpots[k];
        const float side = (k % 2 == 0) ? -1.0f : 1.0f;
        return onto(
            17 + 4 * k, k < 2 ? 3 : 4, wheels[k], tyreIcons[k], &glueSpots[k], "wheel joint tap.mp3",
            [=, this] {
                wheels[k]->setFlipX(k % 2 == 1);
                ring(spot->position());
            },
            [=, this] {
                // Hiding the mark is more than looks: glueBottleMiddle uses marks 0 and 1 again
                // and takes a visible one as already glued, so a mark left visible here would
                // count as done at step 32.
                spot->setVisible(false);
                // The wheel starts 30 outside the mark and settles 15 outside it. For k = 0 the
                // mark is at x 445, so it goes from 415 to 430; for k = 1, at 585, from 615 to
                // 600.
                wheels[k]->setPosition({spot->position().x + side * 30, spot->position().y});
                wheels[k]->runAction(
                    Ease::create(Easing::BackOut,
                                 MoveTo::create(0.5f, {spot->position().x + side * 15, spot->position().y})));
                wheels[k]->setZOrder(2);
                burst(spot->position(), 1);
                if (k < 3) {
                    cueIcon(tyreIcons[k + 1]);
                    return;
                }
                // After the last tyre the panel changes sets. The icon is only brightened here, as
                // penal_in shows it and starts its pulse at 3.5 s; the voice-over follows at 4.0
                // s.
                glueIcon2->setOpacity(255);
                scheduleOnce(&electric_bottle_car::penal_out, 0.1f);
                scheduleOnce(&electric_bottle_car::penal_in, 3.5f);
            },
            k == 0 ? 2.0f : 1.0f, k == 3 ? 4.0f : 1.0f);
    };
    // The place is passed as a function so that it is read at the drop. Marks 0 and 1 move to the
    // bottle's middle only when the glue is taken at step 31; read while the tables are built,
    // they would still give the stick ends.
    auto placeAndPop = [this](Sprite* item, std::function<Vec2()> place, Sprite* nextIcon) {
        return [=, this] {
            item->setPosition(place());
            if (nextIcon) cueIcon(nextIcon);
            popOnce(item);
            burst(item->position(), 0.5f);
        };
    };

    // One row for each step that is done by carrying something from the panel. The waits in
    // between, 1, 15, 19, 23, 27, 39 and 45, are played on the close-up or by tapping the bench,
    // and onStepTouchBegan handles them.
    carries = {
        onto(
            3, 1, straw1, strawIcon1, &dropMarkers[1], "Straw drag in bottle.mp3",
            [=, this] {
                marker(1, {480, 350});
                ring(bottleHoles[0]->position());
            },
            pushThrough(straw1, 360, 4, 120, strawIcon2, true), 0.5f),
        onto(
            5, 2, straw2, strawIcon2, &dropMarkers[1], "Straw drag in bottle.mp3",
            [=, this] {
                marker(1, {470, 300});
                ring(bottleHoles[2]->position());
            },
            pushThrough(straw2, 300, 4, 120, stickIcon1, true), 0.5f),
        onto(
            7, 3, stick1, stickIcon1, &dropMarkers[1], "stick drag in straw.mp3",
            [=, this] {
                marker(1, {470, 350});
                ring(glueSpots[0]->position());
            },
            pushThrough(stick1, 360, 3, 125, stickIcon2, true), 0.5f),
        onto(
            9, 4, stick2, stickIcon2, &dropMarkers[1], "stick drag in straw.mp3",
            [=, this] {
                marker(1, {470, 300});
                ring(glueSpots[2]->position());
            },
            [=, this] {
                // The returned function is called at once. The cutter's icon gets no pulse yet,
                // because it is still at scale 0; penal_in reveals it at 3.5 s and starts the
                // pulse, half a second before the voice-over.
                pushThrough(stick2, 300, 3, 120, cutterIcon, false)();
                scheduleOnce(&electric_bottle_car::penal_out, 1.0f);
                scheduleOnce(&electric_bottle_car::penal_in, 3.5f);
            },
            0.5f, 4.0f),
        tool(
            11, 1, cutter, cutterIcon,
            [=, this] {
                // The order is what cutStraws expects: 0 and 1 are the left and right end of the
                // first straw, 2 and 3 those of the second.
                marker(0, {450, 360});
                marker(1, {570, 360});
                marker(2, {450, 300});
                marker(3, {570, 300});
                scheduleOnce(&electric_bottle_car::hintIndication, 0.1f);
            },
            [this] { cutStraws(); }),
        tool(
            13, 2, glueBottle, glueIcon1,
            [this] { scheduleOnce(&electric_bottle_car::hintIndication, 0.0f); },
            [this] { glueStickEnds(); }),
        tyre(0),
        tyre(1),
        tyre(2),
        tyre(3),
        tool(
            31, 1, glueBottle, glueIcon2,
            [this] {
                // From here the first two marks stand at the middle of the bottle, and later steps
                // measure from them: the motor lands at {512, 380}, 20 above mark 0, and the
                // battery at {512, 310}, on mark 1. Taking the glue again just sets the same
                // values.
                glueSpots[0]->setPosition({512, 360});
                glueSpots[1]->setPosition({512, 310});
                glueSpots[0]->setRotation(-45);
                glueSpots[1]->setRotation(-45);
                scheduleOnce(&electric_bottle_car::hintIndication, 0.0f);
            },
            [this] { glueBottleMiddle(); }),
        onto(
            33, 2, motor, motorIcon, &dropMarkers[0], "plug & battery put on bottle.mp3",
            [=, this] {
                marker(0, glueSpots[0]->position());
                ring(glueSpots[0]->position());
            },
            placeAndPop(
                motor,
                [this] {
                    return glueSpots[0]->position() + Vec2{0, 20};
                },
                batteryIcon)),
        onto(
            35, 3, battery, batteryIcon, &dropMarkers[1], "plug & battery put on bottle.mp3",
            [=, this] {
                marker(1, glueSpots[1]->position());
                ring(glueSpots[1]->position());
            },
            placeAndPop(
                battery, [this] { return glueSpots[1]->position(); }, propellerIcon)),
        onto(
            37, 4, propeller, propellerIcon, &dropMarkers[1], "glue.mp3",
            [=, this] {
                marker(1, motor->position());
                ring(motor->position() + Vec2{0, 30});
            },
            [this] {
                // It waits on the motor, pulsing, for the child to tap it: the cue of step 39.
                propeller->setPosition(motor->position() + Vec2{0, 35});
                propeller->setZOrder(2);
                benchPulse(propeller);
                popOnce(propeller);
                burst(propeller->position(), 0.5f);
            },
            1.0f, -1),
        onto(
            41, 1, wire2, wireIcon2, &dropMarkers[1], "cable joint tap.mp3",
            [=, this] {
                marker(1, glueSpots[0]->position());
                ring(battery->position());
            },
            [=, this] {
                cueIcon(wireIcon1);
                wire2->setZOrder(6);
                placeAndPop(
                    wire2,
                    [] {
                        return Vec2{476, 300};
                    },
                    nullptr)();
            }),
        onto(
            43, 1, wire1, wireIcon1, &dropMarkers[1], "cable joint tap.mp3",
            [=, this] {
                marker(1, glueSpots[0]->position());
                ring(glueSpots[0]->position());
            },
            [=, this] {
                scheduleOnce(&electric_bottle_car::penal_out, 0.1f);
                wire1->setZOrder(6);
                placeAndPop(
                    wire1,
                    [] {
                        return Vec2{544, 300};
                    },
                    nullptr)();
                // The road waits one second and slides for one, so the two-second voice delay of
                // this row lets the words of step 45 begin as the road arrives.
                finaleSetUp();
            },
            1.0f, 2.0f),
    };
}

// --- shared moves ------------------------------------------------------------------------------

void electric_bottle_car::touchesOffFor(float seconds) {
    // Switching off and scheduling the return belong together; without the second call the
    // experiment would stop answering the finger. The time should cover the animation just
    // started.
    setTouchEnabled(false);
    scheduleOnce(&electric_bottle_car::touchEnable, seconds);
}

void electric_bottle_car::soundCallAfter(float seconds) {
    scheduleOnce(&electric_bottle_car::sound_call, seconds);
}

void electric_bottle_car::benchPulse(Node* node) {
    pulse(node, 1.1f);
}

void electric_bottle_car::benchPulseAfter(Node* node, float delay) {
    // The wait runs as an action of the node itself, so stopAllActions on the node also cancels a
    // pulse that has not begun.
    node->runAction(
        Sequence::create(DelayTime::create(delay), CallFunc::create([this, node] { benchPulse(node); })));
}

void electric_bottle_car::popOnce(Node* node) {
    node->runAction(Sequence::create(ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.2f, 1.0f)));
}

void electric_bottle_car::cueIcon(Sprite* icon, bool withPulse) {
    icon->setOpacity(255);
    if (withPulse) benchPulse(icon);
}

void electric_bottle_car::toolBackToSlot(Sprite* tool, Sprite* icon, Vec2 slotPlace) {
    // Tagged as a return, so that taking the tool again at once cancels it.
    tool->runAction(
            Sequence::create(DelayTime::create(1.0f), MoveTo::create(0.5f, slotPlace), ScaleTo::create(0, 0)))
        ->setTag(kReturnTag);
    // The icon comes back at 1.5 s, just as the tool, after a wait of 1.0 s and a move of 0.5 s,
    // drops to scale 0 at the slot. The two look like one object.
    icon->runAction(Sequence::create(DelayTime::create(1.5f), ScaleTo::create(0, 1)));
    benchPulseAfter(icon, 1.5f);
}

void electric_bottle_car::closeUpIn() {
    // Sliding in also turns the bench off, but closeUpOut does not turn it on again: whoever
    // finishes a close-up step calls benchOn.
    closeUpLayer->runAction(slideTo({0, 0}, Easing::BackOut));
    benchOff();
}

void electric_bottle_car::closeUpOut() {
    // The two seconds leave time to see the work finish: a drilling takes 1.5 s, the spreading of
    // the glue 1.2 s. The layer is fully away after 3 s.
    closeUpLayer->runAction(
        Sequence::create(DelayTime::create(2.0f), slideTo(kCloseUpAway, Easing::BackInOut)));
}

// While the close-up is in view the lab and the settings panel keep their hands off.
void electric_bottle_car::benchOff() {
    playArea->setTouchEnabled(false);
    settingPanel->SettingTouchOff();
}

void electric_bottle_car::benchOn() {
    playArea->setTouchEnabled(true);
    settingPanel->SettingTouchOn();
}

void electric_bottle_car::burstOf(const char* definition, Vec2 at, Node* parent) {
    // When no particle system comes back from the definition, the burst is left out and the step
    // goes on.
    if (ParticleSystem* p = ParticleSystem::create(definition)) {
        p->setPosition(at);
        p->setScale(1);
        parent->addChild(p, 1001);
    }
}

// The box is in the space of the node's parent and the touch in this layer's space. For a sprite
// of the close-up they match only when that layer is at {0, 0}.
bool electric_bottle_car::onBox(const Node* node) const {
    return node->boundingBox().contains(touchPoint);
}

bool electric_bottle_car::probeMeets(Vec2 origin, Size size, const Node* node) const {
    // The origin is the lower left corner of the probe. Callers shift it from the finger to the
    // working end of the tool, which is drawn away from the finger.
    return Rect{origin.x, origin.y, size.width, size.height}.intersects(node->boundingBox());
}

// --- scheduled calls ---------------------------------------------------------------------------

void electric_bottle_car::touchEnable(float) {
    setTouchEnabled(true);
}

void electric_bottle_car::sound_call(float) {
    // The step is read when the timer fires, not when it was scheduled. Callers therefore set the
    // new step first, and the voice is the one for wherever the player is by then.
    playVoice(stepCounter);
}

void electric_bottle_car::hintIndication(float) {
    // Finds the first spot still to be done: a hole or glue mark becomes visible when it is
    // finished, so the first hidden one in the given order is next. Null, when none is left, shows
    // no ring.
    auto firstHidden = [](std::initializer_list<Sprite*> order) -> Sprite* {
        for (Sprite* s : order)
            if (!s->isVisible()) return s;
        return nullptr;
    };
    Sprite* target = nullptr;
    switch (stepCounter) {
    case 2:
        target = firstHidden({closeUpHoles[1], closeUpHoles[3], closeUpHoles[0], closeUpHoles[2]});
        break;
    case 12:
        // The cut ends have no visible sprite, so the glue marks stand in for them, lying close
        // by: mark 0 at {445, 360} for the cut at {450, 360}. State 1 has its left end done and
        // points right; 0 and 2 point left.
        if (stare_l != 3)
            target = stare_l == 1 ? glueSpots[1] : glueSpots[0];
        else if (stare_R != 3)
            target = stare_R == 1 ? glueSpots[3] : glueSpots[2];
        break;
    case 14:
        target = firstHidden({glueSpots[0], glueSpots[1], glueSpots[2], glueSpots[3]});
        break;
    case 32:
        target = firstHidden({glueSpots[0], glueSpots[1]});
        break;
    default:
        break;
    }
    if (target) hintOverlay->RoundHint(target->position(), 0);
}

void electric_bottle_car::penal_in(float) {
    auto show = [](std::initializer_list<Sprite*> icons) {
        for (Sprite* icon : icons)
            icon->setScale(1);
    };
    // The set of icons is chosen by the step at the time the timer fires, so callers must have
    // moved the counter to 11, 31 or 41 before then. The pulse goes to the icon of the tool or
    // wire to be used first.
    switch (stepCounter) {
    case 11:
        show({cutterIcon, glueIcon1, tyreIcons[0], tyreIcons[1], tyreIcons[2], tyreIcons[3]});
        benchPulse(cutterIcon);
        break;
    case 31:
        show({motorIcon, batteryIcon, propellerIcon, glueIcon2});
        benchPulse(glueIcon2);
        break;
    case 41:
        show({wireIcon1, wireIcon2});
        benchPulse(wireIcon2);
        break;
    default:
        break;
    }
    // Both wires share slot 1, so the last set needs one slot where the others use four.
    playArea->panel_selection_in(stepCounter == 41 ? 1 : 4);
}

void electric_bottle_car::penal_out(float) {
    playArea->panel_selection_out(4);
}

void electric_bottle_car::call_con(float) {
    openConclusion(1);
}

// --- touches ------------------------------------------------------------------------------------

void electric_bottle_car::onTouchesBegan(const std::vector<Touch*>& touches) {
    ExperimentLayer::onTouchesBegan(touches);
    engine::log("X==%f ,%f", touchPoint.x, touchPoint.y);
    engine::log("var step = %d", stepCounter);
}

void electric_bottle_car::onTouchesMoved(const std::vector<Touch*>& touches) {
    engine::log("var step = %d", stepCounter);
    ExperimentLayer::onTouchesMoved(touches);
    engine::log("X==%f ,%f", touchPoint.x, touchPoint.y);
}

void electric_bottle_car::onStepTouchBegan() {
    switch (stepCounter) {
    case 0:
        tapBottle();
        break;
    case 1:
        takeDriller();
        break;
    case 15:
    case 19:
    case 23:
    case 27:
        // Turns the four waiting steps into a tyre number: 15 gives 0, 19 gives 1, 23 gives 2 and
        // 27 gives 3. onStepTouchMoved does the same from 16 for the held driller.
        tyreWaitStep((stepCounter - 15) / 4);
        break;
    case 39:
        tapPropeller();
        break;
    case 45:
        drive();
        break;
    default:
        break;
    }
}

void electric_bottle_car::onStepTouchMoved() {
    switch (stepCounter) {
    case 2:
        drillBottle();
        break;
    case 16:
    case 20:
    case 24:
    case 28:
        drillTyre((stepCounter - 16) / 4);
        break;
    case 40:
        glueThePropeller();
        break;
    default:
        break;
    }
}

void electric_bottle_car::onStepTouchEnded() {
    hintOverlay->HideRoundHint();
    // Only steps with a close-up tool are listed; lifting at 24, for instance, goes back to 23. A
    // stroke that succeeded has already written an odd value, so a later lift finds no case here
    // and cannot count back twice. Step 46 is absent too, so lifting the finger does not undo the
    // drive.
    switch (stepCounter) {
    case 2:
    case 16:
    case 20:
    case 24:
    case 28:
    case 40:
        // A tool stays where it was let go; the step waits for it to be taken again.
        stepCounter -= 1;
        break;
    default:
        break;
    }
}

// --- steps 0-14: the bottle, the holes, the axles -----------------------------------------------

void electric_bottle_car::tapBottle() {
    if (!hits(bottle)) return;
    for (Sprite* s : {bottle, bottleTop}) {
        s->stopAllActions();
        // Tapped while still sliding in, it settles where the holes and axles will be.
        s->setPosition({512, 300});
    }
    Director::instance().sound().playEffect("Tap.mp3");
    stepCounter = 1;
    hintOverlay->HideHint();
    // Touches stay off for 1.5 s, longer than the 1.0 s before the voice-over, so the counter
    // cannot move on to 2 before sound_call reads step 1.
    touchesOffFor(1.5f);
    hintOverlay->HideRoundHint();
    closeUpIn();
    // The squash and stretch ends at an even scale of 1, which also clears whatever size the
    // interrupted pulse left behind.
    for (Sprite* s : {bottle, bottleTop})
        s->runAction(Sequence::create(ScaleTo::create(0.2f, 1.1f, 0.9f), ScaleTo::create(0.2f, 0.9f, 1.1f),
                                      ScaleTo::create(0.2f, 1.0f)));
    soundCallAfter(1.0f);
}

void electric_bottle_car::takeDriller() {
    if (!onBox(driller)) return;
    Director::instance().sound().playEffect("Tap.mp3");
    stepCounter = 2;
    hintOverlay->HideRoundHint();
    // The ring depends on the step being 2 already: hintIndication has a case for the held value
    // and none for the waiting value 1.
    scheduleOnce(&electric_bottle_car::hintIndication, 0.0f);
    // Still shaking from the last hole, it is taken as it is.
    driller->stopAllActions();
    driller->setPosition(touchPoint);
    // The tip is placed for a driller facing left. The first move in drillBottle decides the side
    // afresh and corrects it if needed.
    drillTip->setPosition(driller->position() + Vec2{-105, 50});
    settingPanel->SettingPenalHide();
}

void electric_bottle_car::drillBottle() {
    // The bit faces the side the finger is on; the tip box follows the driller as it was.
    const Vec2 was = driller->position();
    // The line at 570 lies just right of the right-hand holes, at 550 and 560. A finger beyond it
    // turns the bit to the left to reach them; from anywhere else the bit points right, for the
    // left-hand holes.
    flip = touchPoint.x > 570;
    driller->setFlipX(flip);
    drillTip->setPosition(was + (flip ? Vec2{-105, 50} : Vec2{65, 50}));
    // Near the bottom edge the driller stays put.
    if (touchPoint.y > 100) driller->setPosition(touchPoint);

    for (int j = 0; j < 4; ++j) {
        hintOverlay->HideHint();
        Sprite* hole = closeUpHoles[j];
        // Finished holes are passed over, so resting the bit on one neither drills again nor
        // repeats the sound.
        if (!hole->boundingBox().intersects(drillTip->boundingBox()) || hole->isVisible()) continue;
        settingPanel->SettingPenalShow();
        const bool rightSide = j == 1 || j == 3;
        if (rightSide != flip) continue; // the driller must face the hole
        Director::instance().sound().playEffect("drill.mp3");
        touchesOffFor(1.0f);
        hintOverlay->HideRoundHint();
        hole->setVisible(true);
        burstOf("candleoff.plist", hole->position(), closeUpLayer);
        if (rightSide) {
            // Sets the bit on the hole. For hole 1 at {550, 460} the driller stands at {655, 410},
            // and the tip offset of -105, 50 leads back to {550, 460}.
            driller->setPosition(hole->position() + Vec2{105, -50});
            driller->runAction(drilling(-10, 0.5f, 1.0f));
        } else {
            driller->setPosition(hole->position() + Vec2{-70, -50});
            driller->runAction(drilling(10, 5, 0.1f));
        }
        // Back to waiting: the driller has to be taken again for the next hole. The check after
        // the loop replaces this with 3 when it was the last one.
        stepCounter = 1;
    }
    if (!std::all_of(closeUpHoles.begin(), closeUpHoles.end(), [](Sprite* h) { return h->isVisible(); }))
        return;
    // Runs once, because onStepTouchMoved calls this method only at step 2. Leaving 2 here also
    // ends the drilling for good.
    stepCounter = 3;
    settingPanel->SettingPenalShow();
    cueIcon(strawIcon1);
    benchOn();
    soundCallAfter(1.0f);
    // The bench bottle gets its matching holes while the close-up still covers it; the layer
    // begins to leave two seconds later.
    for (Sprite* h : bottleHoles)
        h->setVisible(true);
    // Unlike closeUpOut, this also shrinks the layer to 0 once it is away. tyreWaitStep has to
    // restore scale 1 for the first tyre, or the close-up would slide in unseen.
    closeUpLayer->runAction(Sequence::create(
        DelayTime::create(2.0f), slideTo(kCloseUpAway, Easing::BackInOut), ScaleTo::create(0, 0)));
    burst(closeUpBottle->position(), 1);
}

void electric_bottle_car::cutStraws() {
    hintOverlay->HideHint();
    // Markers 0, 1: left and right end of the first straw; 2, 3: of the second.
    for (int i = 0; i < 4; ++i) {
        Sprite* end = dropMarkers[i];
        const bool bothCut = stare_l == 3 && stare_R == 3;
        // The blade is above the finger: with the finger at {450, 285} the probe starts at {450,
        // 360}, on marker 0, and reaches 25 higher.
        if (probeMeets({touchPoint.x, touchPoint.y + 75}, {10, 25}, end) && !bothCut) {
            settingPanel->SettingPenalShow();
            int& state = i < 2 ? stare_l : stare_R;
            const bool left = i % 2 == 0;
            // True while this end is uncut. A left cut takes 0 to 1 or 2 to 3, a right cut 0 to 2
            // or 1 to 3; so right first and then left runs 0, 2, 3, and the straw's picture
            // changes at both cuts.
            const bool whole = left ? (state == 0 || state == 2) : (state == 0 || state == 1);
            if (whole) {
                Sprite* straw = i < 2 ? straw1 : straw2;
                if (state != 0) {
                    state = 3;
                    straw->setPicture("stare-cut_p1.png");
                } else {
                    state = left ? 1 : 2;
                    straw->setPicture(left ? "stare_cut_left_p1.png" : "stare_cut_right_p1.png");
                }
                Director::instance().sound().playEffect("Straw cutter.mp3");
                touchesOffFor(0.5f);
                hintOverlay->HideRoundHint();
                cutter->setPosition(end->position() + Vec2{0, -30});
                cutter->runAction(MoveTo::create(0.5f, end->position() + Vec2{0, -40}));
                burstOf("bananaDrop.plist", end->position(), this);
                toolBackToSlot(cutter, cutterIcon, {130, 665});
                // The cutter goes home after each cut and must be taken again; step 11 is where
                // its carry waits.
                stepCounter = 11;
            }
        }
        // Checked inside the loop, so the test for 13 is what keeps the finish from running again
        // for the markers still to be visited.
        if (stare_l == 3 && stare_R == 3 && stepCounter != 13) {
            cueIcon(glueIcon1);
            stepCounter = 13;
            // toolBackToSlot has just queued the icon's return for the last cut. Stopping the
            // icon's actions cancels that return and its pulse, since the cutter is not needed
            // again.
            cutterIcon->stopAllActions();
            soundCallAfter(1.0f);
            cutter->runAction(Sequence::create(DelayTime::create(0.5f), ScaleTo::create(0, 0)));
            burst(bottle->position(), 0.5f);
        }
    }
}

void electric_bottle_car::glueStickEnds() {
    hintOverlay->HideHint();
    for (int k = 0; k < 4; ++k) {
        Sprite* spot = glueSpots[k];
        // The spout is left of and above the finger: with the finger at {485, 340} the probe
        // starts at {445, 360}, exactly on mark 0. A mark that is already visible is not glued
        // twice.
        if (probeMeets({touchPoint.x - 40, touchPoint.y + 20}, {10, 10}, spot) && !spot->isVisible()) {
            settingPanel->SettingPenalShow();
            Director::instance().sound().playEffect("glue.mp3");
            touchesOffFor(0.5f);
            hintOverlay->HideRoundHint();
            spot->setVisible(true);
            glueBottle->setPosition(spot->position() + Vec2{35, 35});
            glueBottle->runAction(MoveTo::create(0.5f, spot->position() + Vec2{50, 35}));
            toolBackToSlot(glueBottle, glueIcon1, {130, 505});
            stepCounter = 13;
        }
        // The counter test makes the finish run once, although the loop may go on to further marks
        // after the last one was glued.
        if (stepCounter != 15 &&
            std::all_of(glueSpots.begin(), glueSpots.end(), [](Sprite* s) { return s->isVisible(); })) {
            stepCounter = 15;
            cueIcon(tyreIcons[0]);
            glueIcon1->stopAllActions();
            soundCallAfter(1.0f);
            // Gone after 0.5 + 0.2 + 0.2 = 0.9 s, before the return queued by toolBackToSlot
            // starts to move it at 1.0 s, so the bottle vanishes at the stick and does not travel
            // home.
            glueBottle->runAction(Sequence::create(DelayTime::create(0.5f), ScaleTo::create(0.2f, 1.1f),
                                                   ScaleTo::create(0.2f, 0)));
            burst(bottle->position(), 1);
        }
    }
}

// --- steps 15-30: the tyres ---------------------------------------------------------------------

void electric_bottle_car::tyreWaitStep(int tyre) {
    // Tyres 0 and 1 lie in slot 3, 2 and 3 in slot 4. The step takes two touches: one on the slot
    // brings the close-up, one on the driller starts the drilling. The first leaves the counter
    // alone, so the slot still answers.
    const int slot = tyre < 2 ? 3 : 4;
    if (slotHit(slot)) {
        if (tyre == 0) {
            // The glue bottle, finished at slot 2, is moved unseen to the line of slot 1, where
            // its second icon waits for step 31.
            glueBottle->setPosition({128, 665});
            closeUpLayer->setScale(1);
        }
        Director::instance().sound().playEffect("Tap.mp3");
        hintOverlay->HideHint();
        touchesOffFor(1.0f);
        hintOverlay->HideRoundHint();
        closeUpIn();
        driller->setPosition(kDrillerRest);
        driller->setFlipX(true);
        tyreIcons[tyre]->stopAllActions();
        // The close-up changes from bottle to tyre once, for the first tyre. The drilled holes are
        // hidden by scale because they are visible by now. Later tyres use the same tyre picture,
        // so hiding the hole is enough to make it look new.
        if (tyre == 0) {
            closeUpBottle->setScale(0);
            closeUpTyre->setScale(1);
            for (Sprite* h : closeUpHoles)
                h->setScale(0);
        } else {
            tyreHole->setVisible(false);
        }
    }
    // The driller's box is in the close-up's own space and is taken as it stands, even with the
    // close-up away: a touch there takes the driller without the slot.
    if (onBox(driller)) {
        driller->stopAllActions();
        // From the waiting step to the held one, for example 23 to 24 for tyre 2. onStepTouchMoved
        // passes the moves to drillTyre from then on.
        stepCounter = 16 + 4 * tyre;
        hintOverlay->RoundHint(tyreHole->position(), 0);
        settingPanel->SettingPenalHide();
    }
}

void electric_bottle_car::drillTyre(int tyre) {
    hintOverlay->HideHint();
    if (touchPoint.y > 100) driller->setPosition(touchPoint);
    // The driller has already been moved, so the box matches this very touch. One offset is
    // enough, as tyreWaitStep turned the driller to the left when the close-up came in. Below y
    // 100 the driller stays, and the box with it.
    drillTip->setPosition(driller->position() + Vec2{-105, 50});
    if (!tyreHole->boundingBox().intersects(drillTip->boundingBox()) || tyreHole->isVisible()) return;
    settingPanel->SettingPenalShow();
    Director::instance().sound().playEffect("drill.mp3");
    // Matches closeUpOut: two seconds of waiting and one of sliding, so touches return when the
    // bench is clear again.
    touchesOffFor(3.0f);
    hintOverlay->HideRoundHint();
    tyreHole->setVisible(true);
    tyreHole->runAction(
        Animate::create(Animation{{"small-hole-in-tyre_p1.png", "big-hole-in-tyre_p1.png"}, 0.5f}));
    driller->setPosition(tyreHole->position() + Vec2{105, -50});
    driller->runAction(drilling(-10, 0.5f, 1.0f));
    closeUpOut();
    // The value at which this tyre's carry waits: 17, 21, 25 or 29. The drilled tyre is now taken
    // from the panel and put on its stick.
    stepCounter = 17 + 4 * tyre;
    burstOf("candleoff.plist", tyreHole->position(), closeUpLayer);
    burst(tyreHole->position(), 1);
    benchOn();
    if (tyre % 2 == 1) soundCallAfter(1.0f);
    // After the last tyre the picture is cleared away for the propeller scene. At 5 s the close-up
    // has been gone for two seconds, so the shrinking is not seen.
    if (tyre == 3)
        closeUpTyre->runAction(Sequence::create(DelayTime::create(5.0f), ScaleTo::create(0.2f, 0)));
}

// --- steps 31-44: glue marks, motor, battery, propeller, wires -----------------------------------

void electric_bottle_car::glueBottleMiddle() {
    hintOverlay->HideHint();
    // Only the first two marks take part. They were moved to the middle when the glue was taken,
    // and they start hidden because the tyres covered them in turn.
    for (int k = 0; k < 2; ++k) {
        Sprite* spot = glueSpots[k];
        // The probe is below the finger here, where glueStickEnds has it above: a finger at {552,
        // 390} touches mark 0 at {512, 360}.
        if (probeMeets({touchPoint.x - 40, touchPoint.y - 30}, {10, 10}, spot) && !spot->isVisible()) {
            settingPanel->SettingPenalShow();
            Director::instance().sound().playEffect("glue.mp3");
            touchesOffFor(1.0f);
            hintOverlay->HideRoundHint();
            spot->setVisible(true);
            glueBottle->setPosition(spot->position() + Vec2{35, 30});
            glueBottle->runAction(MoveTo::create(1.0f, spot->position() + Vec2{50, 40}));
            stepCounter = 31;
            toolBackToSlot(glueBottle, glueIcon2, {130, 665});
        }
        // As in the other strokes, the counter test lets the finish run once even when the loop
        // has another mark to visit.
        if (stepCounter != 33 && glueSpots[0]->isVisible() && glueSpots[1]->isVisible()) {
            settingPanel->SettingPenalShow();
            stepCounter = 33;
            cueIcon(motorIcon);
            soundCallAfter(1.0f);
            // Cancels the icon's return that toolBackToSlot queued for the second mark; the glue
            // bottle is done.
            glueIcon2->stopAllActions();
            glueBottle->runAction(Sequence::create(DelayTime::create(1.0f), ScaleTo::create(0.2f, 1.1f),
                                                   ScaleTo::create(0.2f, 0)));
            burst(spot->position(), 0.5f);
        }
    }
}

void electric_bottle_car::tapPropeller() {
    if (hits(propeller)) {
        Director::instance().sound().playEffect("Tap.mp3");
        propeller->stopAllActions();
        // Tapping the propeller counts as holding the tube at once, so a drag can glue straight
        // away. If the finger is lifted first the step falls back to 39, and the touch on the tube
        // below brings it to 40 again.
        stepCounter = 40;
        hintOverlay->HideHint();
        touchesOffFor(1.0f);
        hintOverlay->HideRoundHint();
        closeUpIn();
        soundCallAfter(1.0f);
        for (Sprite* s : {propellerGlue, glueTube, closeUpPropeller})
            s->setScale(1);
        carFan->stopAllActions();
        closeUpBottle->setScale(0);
        driller->setPosition(kDrillerRest);
        driller->stopAllActions();
        // The driller shares the close-up with the glue tube, so it is stopped and shrunk to leave
        // the scene to the tube; the bottle and its holes are hidden by scale as well.
        driller->setScale(0);
        tyreHole->setVisible(false);
        glueTube->stopAllActions();
        // Above the propeller and its glue, which have z 5, so the tube passes in front of them.
        glueTube->setZOrder(10);
        for (Sprite* h : closeUpHoles)
            h->setScale(0);
        settingPanel->SettingPenalHide();
    }
    // Taking the tube again after letting it go.
    if (onBox(glueTube)) {
        hintOverlay->RoundHint(closeUpPropeller->position(), 0.01f);
        stepCounter = 40;
    }
}

void electric_bottle_car::glueThePropeller() {
    hintOverlay->HideHint();
    glueTube->setPosition({touchPoint.x, touchPoint.y + 50});
    // The nozzle is 30 left of and below the finger: at {540, 435} the probe starts at {510, 405},
    // the place of the glue. The glue is still invisible then, and its box serves as the target.
    if (!probeMeets({touchPoint.x - 30, touchPoint.y - 30}, {10, 10}, propellerGlue)) return;
    settingPanel->SettingPenalShow();
    Director::instance().sound().playEffect("glue.mp3");
    touchesOffFor(1.0f);
    propellerGlue->setVisible(true);
    // Made visible at opacity 0 and then faded in over one second, while the tube moves; otherwise
    // the glue would appear all at once.
    propellerGlue->setOpacity(0);
    propellerGlue->runAction(FadeTo::create(1.0f, 255));
    // The tube spreads the glue over the hub.
    glueTube->setPosition({582, 438});
    // Six moves of 0.2 s, 1.2 s in all. The first goes to where the tube already stands and so
    // acts as a short pause.
    std::vector<IntervalActionPtr> spread;
    for (Vec2 p :
         {Vec2{582, 438}, Vec2{550, 424}, Vec2{582, 455}, Vec2{537, 442}, Vec2{564, 475}, Vec2{531, 466}})
        spread.push_back(MoveTo::create(0.2f, p));
    glueTube->runAction(Sequence::create(std::move(spread)));
    // The times follow one another: the close-up leaves at 2 s and is away at 3 s, the wires'
    // panel comes at 3.3 s and the voice-over at 4 s. penal_in and sound_call both depend on the
    // counter being 41 by then.
    closeUpOut();
    stepCounter = 41;
    soundCallAfter(4.0f);
    scheduleOnce(&electric_bottle_car::penal_out, 1.0f);
    scheduleOnce(&electric_bottle_car::penal_in, 3.3f);
    burst(propellerGlue->position(), 1);
    // Brightened only. The icon is at scale 0 until penal_in, which also starts its pulse.
    wireIcon2->setOpacity(255);
    benchOn();
}

// --- steps 45-46: the drive --------------------------------------------------------------------

void electric_bottle_car::finaleSetUp() {
    // The propeller scene is cleared and its actions stopped, so that no leftover move or fade
    // works on the hidden sprites. The bottle, the tyre and the driller were shrunk in earlier
    // steps.
    for (Sprite* s : {closeUpFrame, closeUpPropeller, glueTube, propellerGlue}) {
        s->stopAllActions();
        s->setScale(0);
    }
    for (Sprite* s : {roadBackdrop, carFan, car})
        s->setScale(1);
    benchPulseAfter(car, 1.0f);
    // The one-second wait lets the second wire's pop and burst be seen before the road covers the
    // bench.
    closeUpLayer->runAction(Sequence::create(DelayTime::create(1.0f), slideTo({0, 0}, Easing::BackInOut)));
    // No benchOn answers this one: the drive is the last step, so the lab and the settings panel
    // stay off.
    benchOff();
}

void electric_bottle_car::drive() {
    // Taken as it stands in the close-up: it can be tapped while the road still slides in.
    if (!onBox(car)) return;
    // None of the touch switches has a case for 46, so further taps cannot start the drive, its
    // sounds or the conclusion a second time.
    stepCounter = 46;
    // Ends the pulse, which would otherwise keep changing the car's size on the road.
    car->stopAllActions();
    SoundPlayer& sound = Director::instance().sound();
    sound.playEffect("bottle cart sound.mp3");
    sound.playEffect("cable joint tap.mp3");
    car->setPicture("bottle-car-on_p1.png");
    // From x 270 to 770 in three seconds. The conclusion opens at 5.5 s, two and a half seconds
    // after the car has stopped.
    car->runAction(MoveBy::create(3.0f, {500, 0}));
    particleOverlay->ResetParticle(true, wire1->position(), 5);
    scheduleOnce(&electric_bottle_car::call_con, 5.5f);
    // The fan is a child of the car and travels with it, so it needs only the change of pictures.
    // The loop has no end of its own and goes on after the car has stopped.
    carFan->runAction(
        RepeatForever::create(Animate::create(Animation{{"car-fan-2_p1.png", "car-fan-1_p1.png"}, 0.5f})));
    settingPanel->SettingPenalHide();
    hintOverlay->HideRoundHint();
}
