// Experiment 8, the solar cooker. The child opens a pizza box, glues it inside, sticks foil on
// its bottom and lid and black paper on the bottom, closes it, cuts a flap into the lid, glues
// the opening, covers it with plastic and props the flap with a straw; outdoors the closed box
// cooks the pizza in the sunlight. Progress is held in one-shot phase flags: each step waits for
// its predecessor's flag and sets its own, and every drop lands the moment the item overlaps
// its target, while the finger is still moving.
#include "Phase8_SolarCoocker.h"

#include "ExperimentRegistry.h"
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
#include "engine/Scene.h"
#include "engine/SoundPlayer.h"
#include "engine/Sprite.h"

#include <string>
#include <utility>
#include <vector>

using namespace engine;

// Constructed during static initialisation, so number 8 is tied to the function pointer before any
// scene exists. The layer itself is built later, when scene() is called.
static const ExperimentRegistration registration{8, &Phase8_SolarCoocker::scene};

namespace {
// Where the finger holds each item in the air, from its centre.
constexpr Vec2 kGlueOffset{-25, -35};
// The plastic sheet shares this offset because it reuses the foil's sprites and home area with a
// changed picture; see show2ndPanel.
constexpr Vec2 kSheetOffset{0, 90};  // the foil and the plastic sheet
constexpr Vec2 kHandleOffset{0, 65}; // the black paper, the straw and the cutter

SoundPlayer& sound() {
    return Director::instance().sound();
}

// A picture change that the box shows as a short run of frames (0.1 s each).
std::unique_ptr<Animate> frames(std::vector<std::string> pictures) {
    // The length follows from the list: two pictures run for 0.2 s, a single one for 0.1 s. Many
    // steps pass a single picture, which makes this a slightly delayed picture swap.
    return Animate::create(Animation{std::move(pictures), 0.1f});
}

// Shows a hidden picture and lets it fade in from nothing.
void fadeIntoView(Node* node, float seconds) {
    // Opacity is set to 0 in the same call that shows the node, so the full picture does not flash
    // up before the fade begins.
    node->setVisible(true);
    node->setOpacity(0);
    node->runAction(FadeIn::create(seconds));
}

// A path the glue bottle or the cutter follows, point by point, before it fades away.
std::unique_ptr<IntervalAction> path(const std::vector<std::pair<Vec2, float>>& points, float fadeSeconds) {
    // The moves run strictly one after another, so the whole path lasts the sum of its point times
    // plus the fade. The pick gates and the delays of the next step's hints depend on that sum:
    // kFirstGluing takes 4.5 s plus a 0.5 s fade, kSecondGluing 3.25 s plus 0.5 s.
    std::vector<IntervalActionPtr> moves;
    for (const auto& [to, seconds] : points)
        moves.push_back(MoveTo::create(seconds, to));
    // The item ends at opacity 0 but keeps its visible flag. Whoever uses the same sprite again
    // has to restore its opacity, as the second glue pick does.
    moves.push_back(FadeOut::create(fadeSeconds));
    return Sequence::create(std::move(moves));
}

// The first gluing: a zig-zag over the lid (y 704 down to 468), then over the bottom (397 to 283).
const std::vector<std::pair<Vec2, float>> kFirstGluing = {
    {{487, 704}, 0.1f}, {{455, 677}, 0.1f}, {{484, 670}, 0.1f}, {{533, 672}, 0.2f}, {{447, 607}, 0.2f},
    {{605, 645}, 0.2f}, {{476, 544}, 0.2f}, {{685, 616}, 0.2f}, {{569, 507}, 0.2f}, {{764, 581}, 0.2f},
    {{685, 468}, 0.2f}, {{763, 487}, 0.2f}, {{451, 397}, 0.5f}, {{434, 365}, 0.1f}, {{505, 386}, 0.2f},
    {{449, 321}, 0.2f}, {{586, 390}, 0.2f}, {{493, 286}, 0.2f}, {{666, 390}, 0.2f}, {{601, 283}, 0.2f},
    {{756, 386}, 0.2f}, {{723, 289}, 0.2f}, {{792, 325}, 0.2f}};
// The second gluing: one loop around the cut opening.
const std::vector<std::pair<Vec2, float>> kSecondGluing = {{{436, 435}, 0.5f},  {{381, 315}, 0.75f},
                                                           {{447, 286}, 0.25f}, {{773, 289}, 0.75f},
                                                           {{837, 313}, 0.25f}, {{777, 434}, 0.75f}};
// The cut along the three sides of the flap.
const std::vector<std::pair<Vec2, float>> kCutting = {
    {{460, 513}, 0.01f}, {{409, 414}, 0.75f}, {{823, 414}, 1.0f}, {{779, 507}, 0.75f}};
} // namespace

// An icon waiting to be taken: after `delay`, it breathes between 0.9 and 1.0 for good.
void Phase8_SolarCoocker::iconPulse(Node* icon, float delay) {
    // One cycle takes 1 s, so 2000000 cycles last about 23 days. In practice the pulse ends
    // through stopAllActions on the icon, which also cancels a pulse still waiting in its delay.
    // Calling this on an icon that already pulses adds a second pulse beside the first, so stop
    // the old one beforehand.
    icon->runAction(after(
        delay,
        Repeat::create(Sequence::create(ScaleTo::create(0.5f, 0.9f), ScaleTo::create(0.5f, 1.0f)), 2000000)));
}

Phase8_SolarCoocker* Phase8_SolarCoocker::create() {
    return createAndInit<Phase8_SolarCoocker>();
}

// Each call builds a fresh layer with all its phase flags at their starting values, so entering
// the experiment again begins at the closed box.
Scene* Phase8_SolarCoocker::scene() {
    Scene* s = Scene::create();
    s->addChild(create());
    return s;
}

// The order matters. The play area has to exist before buildPanelIcons reads its panel slots,
// zCounter has to be set before buildBench counts up from it, and the hint overlay and
// lidTapMarker have to exist before the first ring is requested at the end.
bool Phase8_SolarCoocker::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    sendScreenName(8);
    addSettingPanel(100000);
    addPlayArea();
    // Four slots for the first load of tools: glue, foil, black paper and cutter. cutTheLid sends
    // the same four out again, and show2ndPanel brings in three.
    playArea->panel_selection_in(4);
    // The overlays and the settings panel get z values far above the sun view's 10000, so rings,
    // bursts and settings still show once the outdoor view covers the bench.
    addHintOverlay(1000000000);
    addParticleOverlay(1000000);
    touchAllowed = 1;
    zCounter = 100;

    buildBench();
    buildPanelIcons();
    buildSunView();

    // "take a pizza box.mp3" at 0.5 s, then "open the lid.mp3" 2 s later.
    voiceIndex = 1;
    schedule(&ExperimentLayer::setAudioSound, 2.0f, 1, 0.5f);
    // The box starts sliding at 1 s and arrives at 2 s, so the ring at 2.5 s points at a box that
    // stands still.
    hintOverlay->RoundHint(lidTapMarker->position(), 2.5f);
    playArea->idealSound(5);
    return true;
}

// Builds the workbench. Apart from the box, its sprites start invisible and fall into three
// groups: home areas over the panel slots where a pick begins, in-air pictures that follow the
// finger, and markers or finished parts lying on the box. Positions and overlap tests use the
// invisible ones too, so a hidden sprite here is not an idle one.
void Phase8_SolarCoocker::buildBench() {
    const auto hidden = [this](const char* name, const std::string& picture, Vec2 at, int z) {
        Sprite* s = addSprite(name, picture, {.position = at, .z = z});
        s->setVisible(false);
        return s;
    };
    // zCounter goes from 100 to 101 here and rises by one with each ++ below, reaching 110 at the
    // cutter's dotted line. Keep the order of these statements: it decides that each filled glue
    // picture lies above its outline and that all of them lie above the box.
    box = addSprite("box", "Phase8_AREA_box close.png", {.position = {1562, 449}, .z = ++zCounter});
    box->runAction(after(1.0f, Ease::create(Easing::ExponentialOut, MoveTo::create(1.0f, {562, 449}))));
    // The lid can be tapped only once the box has nearly arrived.
    lidTapMarker = hidden("lidTapMarker", "Icon.png", {567, 277}, 1000);
    // At scale 0 the marker has no area to hit. At 1.7 s the box is 0.7 through its exponential
    // slide, with about 8 of its 1000 units left to go, and the marker grows to full width and
    // double height at once.
    lidTapMarker->setScale(0);
    lidTapMarker->runAction(after(1.7f, ScaleTo::create(0, 1.0f, 2.0f)));
    lidCloseMarker = hidden("lidCloseMarker", "Icon.png", {568, 664}, 1000);
    glueHome = hidden("glueHome", "Phase8_PNL_glue.png", {125, 672}, 0);
    glueInAir = hidden("glueInAir", "Phase8_AREA_glue-in-air.png", {125, 672}, 0);
    glueTarget1 = hidden("glueTarget1", "Icon.png", {445, 665}, ++zCounter);
    glueInBox2Line = hidden("glueInBox2Line", "Phase8_AREA_glue-in-box-2-line.png", {559, 547}, ++zCounter);
    glueInBox2 = hidden("glueInBox2", "Phase8_AREA_glue-in-box-2.png", {559, 547}, ++zCounter);
    glueInBox1Line = hidden("glueInBox1Line", "Phase8_AREA_glue-in-box-1-line.png", {565, 302}, ++zCounter);
    glueInBox1 = hidden("glueInBox1", "Phase8_AREA_glue-in-box-1.png", {565, 302}, ++zCounter);
    glueTarget2 = hidden("glueTarget2", "Icon.png", {389, 393}, ++zCounter);
    glueOnBoxLine = hidden("glueOnBoxLine", "Phase8_AREA_glue-on-box-line.png", {561, 321}, ++zCounter);
    glueOnBox = hidden("glueOnBox", "Phase8_AREA_glue-on-box.png", {561, 321}, ++zCounter);
    foilHome = hidden("foilHome", "Phase8_PNL_silver-foil.png", {127, 529}, 0);
    foilInAir = hidden("foilInAir", "Phase8_AREA_silver-soil-paper-in-air.png", {127, 509}, 0);
    // This marker serves three drops: the first foil, the black paper and, after the cut, the
    // plastic sheet.
    boxBottomMarker = hidden("boxBottomMarker", "Icon.png", {566, 309}, 1000);
    lidFoilMarker = hidden("lidFoilMarker", "Icon.png", {564, 555}, 1000);
    blackPaperHome = hidden("blackPaperHome", "Phase8_PNL_black-paper.png", {126, 346}, 0);
    blackPaperInAir = hidden("blackPaperInAir", "Phase8_AREA_black-paper.png", {126, 346}, 0);
    cutterDottedLine =
        hidden("cutterDottedLine", "Phase8_AREA_cutter-dotted-line.png", {554, 347}, ++zCounter);
    cutterTarget = hidden("cutterTarget", "Icon.png", {391, 388}, 1000);
    cutterHome = hidden("cutterHome", "Phase8_PNL_cutter.png", {126, 181}, 0);
    cutterInAir = hidden("cutterInAir", "Phase8_AREA_cutter-in-air.png", {126, 181}, 0);
    // Its fixed z of 105 is below the glue on the box at 108 and 109. coverWithPlastic hides that
    // glue in the same step that shows the sheet, so the two are not seen together.
    plasticSheet = hidden("plasticSheet", "Phase8_AREA_Plastic_paper.png", {562, 449}, 105);
    // The straw sprite is also its own drop target: it lies invisible at its final place and
    // propWithTheStraw merely shows it.
    straw = hidden("straw", "Phase8_AREA_strow.png", {731, 439}, 106);
}

// Icons are the visible pictures inside the panel slots; the touch areas are the separate home
// sprites on the bench. Opacity tells the child what is usable: 150 means waiting, and the step
// that unlocks an item raises it to 255.
void Phase8_SolarCoocker::buildPanelIcons() {
    const auto icon = [this](const char* name, const char* picture, int slot, float heightShare) {
        const Size s = playArea->panelSlots[slot]->contentSize();
        // The place is a share of the slot's own size, so an icon keeps its relative position if a
        // slot's size changes.
        Sprite* i = addPanelIcon(name, picture, slot, {0.6f * s.width, heightShare * s.height});
        i->setOpacity(150);
        return i;
    };
    gluePanelIcon = icon("gluePanelIcon", "Phase8_PNL_glue.png", 1, 0.55f);
    foilPanelIcon = icon("foilPanelIcon", "Phase8_PNL_silver-foil.png", 2, 0.65f);
    blackPaperPanelIcon = icon("blackPaperPanelIcon", "Phase8_PNL_black-paper.png", 3, 0.55f);
    cutterPanelIcon = icon("cutterPanelIcon", "Phase8_PNL_cutter.png", 4, 0.55f);
}

// Builds the whole outdoor view as children of one layer parked at x -2000, so a single
// setPosition in intoTheSun reveals everything. Parts here are hidden through opacity 0 rather
// than the visible flag, and the steps in the sun switch them by opacity as well.
void Phase8_SolarCoocker::buildSunView() {
    // Off screen until the box goes outdoors; its clouds drift from the start all the same.
    sunLayer = addMember("sunLayer", Layer::create(), {.position = {-2000, 0}, .z = 10000});
    sunBackground = addSprite("sunBackground", "Phase8_AREA_bg.png",
                              {.position = {512, 384}, .scale = {1.2f, 1.0f}}, sunLayer);
    table = addSprite("table", "Phase8_AREA_table.png", {.position = {512, 300}}, sunLayer);
    sunBox = addSprite("sunBox", "Phase8_AREA_box-open.png", {.position = {512, 400}}, sunLayer);
    pizzaInBox = addSprite("pizzaInBox", "Phase8_AREA_pazza full 1.png", {.position = {512, 290}}, sunLayer);
    pizzaCooking = addSprite("pizzaCooking", "Phase8_AREA_pizza 1.png",
                             {.position = {512, 317}, .opacity = 0}, sunLayer);
    plasticWindow =
        addSprite("plasticWindow", "plastic-paper.png", {.position = {512, 400}, .opacity = 0}, sunLayer);
    sunLight = addSprite("sunLight", "Phase8_AREA_sun-light.png",
                         {.position = {650, 625}, .z = 10, .opacity = 0}, sunLayer);

    struct Cloud {
        const char* name;
        const char* picture;
        float startY, delay, loopY;
    };
    // The fourth cloud starts lower and crosses at 675 from the end of its first crossing on.
    for (const Cloud& c : {Cloud{"cloud1", "Phase8_AREA_Cloud 1.png", 700, 0, 700},
                           Cloud{"cloud2", "Phase8_AREA_Cloud-2.png", 725, 10, 725},
                           Cloud{"cloud3", "Phase8_AREA_Cloud-3.png", 650, 20, 650},
                           Cloud{"cloud4", "Phase8_AREA_Cloud-4.png", 625, 30, 675}}) {
        // Each crossing covers 1300 units in 40 s, and the delays are 10 s apart, so the clouds
        // follow each other at 325 units. All loops have the same length of 40.01 s, which keeps
        // that spacing.
        Sprite* cloud = addSprite(c.name, c.picture, {.position = {-100, c.startY}}, sunLayer);
        // Moves right at height `from`, then jumps back to the left edge at height `to` in 0.01 s,
        // out of sight. For the fourth cloud the first call is (625, 675): it drifts at 625 and
        // returns at 675, and the repeated (675, 675) then holds that height.
        auto crossing = [](float from, float to) {
            return Sequence::create(MoveTo::create(40, {1200, from}), MoveTo::create(0.01f, {-100, to}));
        };
        cloud->runAction(Sequence::create(DelayTime::create(c.delay), crossing(c.startY, c.loopY),
                                          Repeat::create(crossing(c.loopY, c.loopY), 200000 - 1)));
    }
    sunOpenMarker =
        addSprite("sunOpenMarker", "Icon-72.png", {.position = {512, 274}, .z = 10, .opacity = 0}, sunLayer);
    sunCloseMarker =
        addSprite("sunCloseMarker", "Icon-72.png", {.position = {512, 565}, .z = 10, .opacity = 0}, sunLayer);
}

// Fills the two tables that drive the dragging and the voices. Several rules share one home area:
// glueHome has two, foilHome three and blackPaperHome two. Their gates exclude each other because
// the done flags are set in a fixed chain, so at most one rule per area is open. A new step needs
// a gate that keeps this true.
void Phase8_SolarCoocker::buildTables() {
    // The glue bottle's path counts as finished when the sprite has no action left. The foil and
    // plastic gates use it because glue1Done and glue2Done are set when the gluing starts, not
    // when it ends: after the first gluing the foil can be taken from about 5 s on.
    const auto glueFinished = [this] { return glueInAir->numberOfRunningActions() == 0; };
    // Cancels a voice call that is still scheduled when an item is taken, so the instruction to
    // take it does not start once the child is already carrying it.
    const auto keepVoiceForNow = [this] { unschedule(&ExperimentLayer::setAudioSound); };
    pickRules = {
        {.box = glueHome,
         .gate = [this] { return boxOpened == 1 && glue1Done == 0; },
         .held = {glueInAir},
         .panelPicture = gluePanelIcon,
         .pickOffset = kGlueOffset,
         .ringNode = glueTarget1,
         .ringDelay = 0.01f,
         .log = "Glue select",
         .holding = &dragGlue,
         .returnItem = 1,
         .target = glueTarget1,
         .onPick = keepVoiceForNow,
         .onDrop = [this] { glueBothSides(); }},
        {.box = foilHome,
         .gate = [this, glueFinished] { return glue1Done == 1 && foil1Done == 0 && glueFinished(); },
         .held = {foilInAir},
         .panelPicture = foilPanelIcon,
         .pickOffset = kSheetOffset,
         .ringNode = boxBottomMarker,
         .ringDelay = 0.01f,
         .log = "Foil select",
         .holding = &dragFoil,
         .returnItem = 2,
         .target = boxBottomMarker,
         // A second piece of foil remains: the icon stays in the panel, dimmed.
         .onPick =
             [this, keepVoiceForNow] {
                 // This rule names the icon as its panelPicture, so these lines override what
                 // happens to that picture on a pick. The icon returns to 255 in foilOnTheBottom,
                 // or in bottalSelectEnded if the foil is let go elsewhere.
                 keepVoiceForNow();
                 foilPanelIcon->setVisible(true);
                 foilPanelIcon->setOpacity(150);
             },
         .onDrop = [this] { foilOnTheBottom(); }},
        {.box = foilHome,
         .gate =
             [this, glueFinished] {
                 // foil1Done is what tells this rule from the previous one: the same home area and
                 // sprite now lead to the lid instead of the bottom.
                 return glue1Done == 1 && foil1Done == 1 && foil2Done == 0 && glueFinished();
             },
         .held = {foilInAir},
         .panelPicture = foilPanelIcon,
         .pickOffset = kSheetOffset,
         .ringNode = lidFoilMarker,
         .ringDelay = 0.01f,
         .log = "Foil select",
         .holding = &dragFoil,
         .returnItem = 2,
         .target = lidFoilMarker,
         .onPick = keepVoiceForNow,
         .onDrop = [this] { foilOnTheLid(); }},
        {.box = blackPaperHome,
         .gate = [this] { return foil2Done == 1 && blackPaperDone == 0; },
         .held = {blackPaperInAir},
         .panelPicture = blackPaperPanelIcon,
         .pickOffset = kHandleOffset,
         .ringNode = boxBottomMarker,
         .ringDelay = 0.01f,
         .log = "Paper select",
         .holding = &dragBlackPaper,
         .returnItem = 3,
         .target = boxBottomMarker,
         .onPick = keepVoiceForNow,
         .onDrop = [this] { lineWithBlackPaper(); }},
        // The cutter's icon stays in the panel while the cutter is in the air.
        {.box = cutterHome,
         .gate = [this] { return boxClosed == 1 && lidCut == 0; },
         .held = {cutterInAir},
         .pickOffset = kHandleOffset,
         .ringNode = cutterTarget,
         .ringDelay = 0.01f,
         .log = "cutter select",
         .holding = &dragCutter,
         .returnItem = 4,
         .target = cutterTarget,
         .onPick = keepVoiceForNow,
         .onDrop = [this] { cutTheLid(); }},
        // The glue faded out after the first gluing: it shows again in the hand.
        {.box = glueHome,
         .gate = [this] { return flapOpened == 1 && glue2Done == 0; },
         .held = {glueInAir},
         .panelPicture = gluePanelIcon,
         .pickOffset = kGlueOffset,
         .ringNode = glueTarget2,
         .ringDelay = 0.01f,
         .log = "Glue select 3",
         .holding = &dragGlue,
         .returnItem = 1,
         .target = glueTarget2,
         .onPick =
             [this, keepVoiceForNow] {
                 // The first gluing ended with a fade to opacity 0. Without the reset below, the
                 // bottle would follow the finger unseen.
                 keepVoiceForNow();
                 glueInAir->setOpacity(255);
             },
         .onDrop = [this] { glueAroundTheOpening(); }},
        {.box = foilHome,
         .gate = [this, glueFinished] { return glue2Done == 1 && plasticDone == 0 && glueFinished(); },
         .held = {foilInAir},
         .panelPicture = foilPanelIcon,
         .pickOffset = kSheetOffset,
         .ringNode = boxBottomMarker,
         .ringDelay = 0.01f,
         .log = "plastic select 2",
         .holding = &dragFoil,
         .returnItem = 2,
         .target = boxBottomMarker,
         .onPick = keepVoiceForNow,
         .onDrop = [this] { coverWithPlastic(); }},
        {.box = blackPaperHome,
         .gate = [this] { return plasticDone == 1 && strawDone == 0; },
         .held = {blackPaperInAir},
         .panelPicture = blackPaperPanelIcon,
         .pickOffset = kHandleOffset,
         .ringNode = straw,
         .ringDelay = 0.01f,
         .log = "stro select",
         .holding = &dragBlackPaper,
         .returnItem = 3,
         .target = straw,
         .onPick = keepVoiceForNow,
         .onDrop = [this] { propWithTheStraw(); }},
    };

    voices = {
        {.index = 1, .sounds = {"take a pizza box.mp3"}, .also = [this] { voiceIndex = 2; }},
        {.index = 2, .sounds = {"open the lid.mp3"}},
        {.index = 3, .sounds = {"place glue on both the sides.mp3"}},
        {.index = 4, .sounds = {"stick an aluminium foil at the bottom of the pizza box.mp3"}},
        {.index = 5, .sounds = {"take another aluminium foil piece and stick it to the lid.mp3"}},
        {.index = 6,
         .sounds = {"take a black construction paper and stick at the bottom of the pizza box.mp3"}},
        {.index = 7, .sounds = {"close the pizza box.mp3"}},
        {.index = 8, .sounds = {"with the help of a paper cutter cut the lid.mp3"}},
        {.index = 9, .sounds = {"open the part of the lid which is cut.mp3"}},
        {.index = 10, .sounds = {"take some glue and apply on all the sides of the pizza box.mp3"}},
        {.index = 11, .sounds = {"place a plastic sheet on the box.mp3"}},
        {.index = 12, .sounds = {"take a stick and place it between the lid and the pizza box.mp3"}},
        {.index = 13,
         .sounds = {"you can take a pizza place it in the oven and put it in the open place.mp3"}},
        {.index = 14,
         .sounds = {"let's sun raise fall on the pizza box .mp3"},
         .also = [this] { voiceIndex = 2; }},
        {.index = 16, .sounds = {"you can see your pizza is ready now.mp3"}},
    };
}

// --- touches --------------------------------------------------------------------------------------

void Phase8_SolarCoocker::onStepTouchBegan() {
    // The early return gives this touch one effect. The same marker is used again later, when a
    // stroke over it opens the cut flap.
    if (hits(lidTapMarker) && boxOpened == 0) {
        openTheBox();
        return;
    }
    if (sunShown) {
        // The cooking animation doubles as a lock: from the closing until the last pizza frame
        // ends 5.5 s later, the sprite has a running action and taps on the sun markers do
        // nothing.
        const bool cooking = pizzaCooking->numberOfRunningActions() > 0;
        if (hits(sunCloseMarker) && !cooking && sunStarted == 1 && sunBoxClosed == 0) closeInTheSun();
        if (hits(sunOpenMarker) && !cooking && sunBoxClosed == 1 && sunBoxOpened == 0) openInTheSun();
    }
    // This test stands after the sunShown block on purpose of order: intoTheSun sets sunShown, and
    // if it ran first, the same tap could go on to the close marker of the outdoor view.
    if (hits(box) && straw->isVisible() && !sunShown && strawDone == 1 && sunStarted == 0) intoTheSun();
}

void Phase8_SolarCoocker::onStepTouchMoved() {
    // Only a finger that holds nothing closes the box or opens the flap: a stroke over the lid.
    if (hits(lidCloseMarker) && blackPaperDone == 1 && boxClosed == 0) {
        closeTheBox();
        return;
    }
    // lidCut is set as soon as the cutter is dropped, before its path is done. The 2.5 s touch
    // lock in cutTheLid covers that gap.
    if (hits(lidTapMarker) && lidCut == 1 && flapOpened == 0) openTheFlap();
}

void Phase8_SolarCoocker::onTouchesEnded(const std::vector<Touch*>& touches) {
    ExperimentLayer::onTouchesEnded(touches); // the idle timer, the settings, a release
    // Every lift is followed by 0.2 s in which touches are ignored.
    if (touchAllowed == 1) {
        // The check above matters for the cut: cutTheLid has already set touchAllowed to 0 for 2.5
        // s, and a lift during that time must not schedule an earlier unlock after 0.2 s.
        touchAllowed = 0;
        scheduleOnce(&Phase8_SolarCoocker::setTouchON, 0.2f);
    }
    engine::log("============================================");
    engine::log("ccp(POSX*%2.0f+I5_Height,POSY*%2.0f)", touchPoint.x, touchPoint.y);
    engine::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
    engine::log("============================================");
}

// Ends both locks, the 0.2 s after a lift and the 2.5 s during the cut.
void Phase8_SolarCoocker::setTouchON(float) {
    touchAllowed = 1;
}

// Runs when a held item is let go away from its target. The item number is read before the base
// call, so the test does not depend on what that call leaves in returnItem. Item 2 is the foil or,
// later, the plastic sheet; its icon may have been dimmed to 150 by the pick and goes back to 255.
void Phase8_SolarCoocker::bottalSelectEnded(float dt) {
    const bool foil = returnItem == 2;
    ExperimentLayer::bottalSelectEnded(dt);
    if (foil) foilPanelIcon->setOpacity(255);
}

// --- the step script --------------------------------------------------------------------------------

// Each step done on the box starts the same way: what played before stops, the step's own
// sound plays, and the ring that showed where to go is hidden.
void Phase8_SolarCoocker::stepSound(const char* effect, bool loop) {
    // Stopping comes first, or the new effect would be silenced too. This is also what ends a
    // looped sound such as the glue or the cutter at the latest. Since the old ring is hidden
    // here, a step that wants a new ring has to call RoundHint after stepSound.
    sound().stopAllEffects();
    sound().playEffect(effect, loop);
    hintOverlay->HideRoundHint();
}

// Setting boxOpened closes the tap test in onStepTouchBegan and opens the gate of the first glue
// rule. The two outlines that fade in show where the glue will go.
void Phase8_SolarCoocker::openTheBox() {
    stepSound("box open.mp3");
    boxOpened = 1;
    gluePanelIcon->setOpacity(255);
    iconPulse(gluePanelIcon, 0.25f);
    fadeIntoView(glueInBox2Line, 1.0f);
    fadeIntoView(glueInBox1Line, 1.0f);
    box->runAction(frames({"Phase8_AREA_box-half-open.png", "Phase8_AREA_box-open_1.png"}));
    particleOverlay->ResetParticle(false, box->position(), 0.1f);
    replaceVoice(3, 0.5f);
}

// Starts everything at once and lets delays keep the parts in step. The bottle works on the lid
// until 2.1 s and reaches the bottom at 2.6 s; the lid's glue fades in from 0 to 3 s and the
// bottom's from 2.5 to 5.5 s.
void Phase8_SolarCoocker::glueBothSides() {
    stepSound("glue drag.mp3", true);
    foilPanelIcon->setOpacity(255);
    glue1Done = 1;
    glueInBox2Line->setVisible(true);
    glueInBox1Line->setVisible(true);
    // The glue spreads on the lid while the bottle zig-zags over it, then on the bottom.
    glueInAir->runAction(path(kFirstGluing, 0.5f));
    fadeIntoView(glueInBox2, 3.0f);
    // fadeIntoView has no delay, so this fade is built by hand: the picture stays at scale 0 and
    // opacity 0 for 2.5 s, then takes its full size at once and fades in.
    glueInBox1->setVisible(true);
    glueInBox1->setOpacity(0);
    glueInBox1->setScale(0);
    glueInBox1->runAction(
        Sequence::create(DelayTime::create(2.5f), ScaleTo::create(0, 1.0f), FadeIn::create(3.0f)));
    particleOverlay->ResetParticle(false, box->position(), 4.0f);
    gluePanelIcon->stopAllActions();
    iconPulse(foilPanelIcon, 4.5f);
    replaceVoice(4, 4.5f);
}

// The box picture now includes the foil, so the loose foil and the glue under it are hidden in the
// same step. The lid's glue stays, as the second foil still has to cover it.
void Phase8_SolarCoocker::foilOnTheBottom() {
    stepSound("aluminium foil put tap.mp3");
    foil1Done = 1;
    foilPanelIcon->setOpacity(255);
    box->setPicture("Phase8_AREA_box-open-with-silver-foil-1.png");
    glueInBox1Line->setVisible(false);
    glueInBox1->setVisible(false);
    foilInAir->setVisible(false);
    // The foil icon is already pulsing from the gluing step. It has to stop before the new pulse
    // starts below, or two scale actions would work on it together.
    foilPanelIcon->stopAllActions();
    particleOverlay->ResetParticle(false, boxBottomMarker->position(), 0.1f);
    iconPulse(foilPanelIcon, 0.1f);
    replaceVoice(5, 0.5f);
}

// Same pattern as the bottom, for the lid's glue. foil2Done closes the foil rules until the
// plastic sheet and opens the black paper's.
void Phase8_SolarCoocker::foilOnTheLid() {
    stepSound("aluminium foil put tap.mp3");
    blackPaperPanelIcon->setOpacity(255);
    foil2Done = 1;
    box->setPicture("Phase8_AREA_box-open-with-silver-foil-2.png");
    glueInBox2Line->setVisible(false);
    glueInBox2->setVisible(false);
    foilInAir->setVisible(false);
    foilPanelIcon->stopAllActions();
    particleOverlay->ResetParticle(false, lidFoilMarker->position(), 0.1f);
    iconPulse(blackPaperPanelIcon, 0.1f);
    replaceVoice(6, 0.5f);
}

// blackPaperDone does not open a pick rule: the next step is a stroke with an empty finger over
// lidCloseMarker, so the ring points there and no icon starts to pulse.
void Phase8_SolarCoocker::lineWithBlackPaper() {
    stepSound("construction black paper put tap.mp3");
    blackPaperDone = 1;
    blackPaperInAir->setVisible(false);
    box->setPicture("Phase8_AREA_box-open-with-black-paper.png");
    blackPaperPanelIcon->stopAllActions();
    particleOverlay->ResetParticle(false, boxBottomMarker->position(), 0.1f);
    hintOverlay->RoundHint(lidCloseMarker->position(), 1.0f);
    replaceVoice(7, 0.5f);
}

// boxClosed opens the cutter's gate. The box runs through a half-closed frame to the closed
// picture it had at the start, and the dotted line appears over it to show the cut.
void Phase8_SolarCoocker::closeTheBox() {
    stepSound("box close.mp3");
    boxClosed = 1;
    cutterPanelIcon->setOpacity(255);
    box->runAction(frames({"Phase8_AREA_box-close-with-black-paper.png", "Phase8_AREA_box close.png"}));
    iconPulse(cutterPanelIcon, 0.1f);
    particleOverlay->ResetParticle(false, box->position(), 0.1f);
    cutterDottedLine->setVisible(true);
    replaceVoice(8, 0.5f);
}

void Phase8_SolarCoocker::cutTheLid() {
    stepSound("paper cutter sound.mp3", true);
    lidCut = 1;
    cutterInAir->runAction(path(kCutting, 0.2f));
    cutterDottedLine->runAction(after(2.5f, frames({"Phase8_AREA_cutter-line.png"})));
    playArea->panel_selection_out(4);
    // No touch while the cutter goes round the flap.
    if (touchAllowed == 1) {
        touchAllowed = 0;
        scheduleOnce(&Phase8_SolarCoocker::setTouchON, 2.5f);
    }
    particleOverlay->ResetParticle(false, cutterDottedLine->position(), 2.6f);
    cutterPanelIcon->stopAllActions();
    hintOverlay->RoundHint(lidTapMarker->position(), 3.5f);
    replaceVoice(9, 2.5f);
}

// Opens the gate of the second glue rule and loads the panel again. The new outline marks the loop
// that glueAroundTheOpening will follow.
void Phase8_SolarCoocker::openTheFlap() {
    stepSound("box open.mp3");
    flapOpened = 1;
    box->runAction(frames({"Phase8_AREA_box-open-after-cutting.png"}));
    particleOverlay->ResetParticle(false, cutterDottedLine->position(), 0.1f);
    glueOnBoxLine->setVisible(true);
    iconPulse(gluePanelIcon, 0.25f);
    replaceVoice(10, 2.0f);
    show2ndPanel();
}

// Turns the foil into the plastic sheet and the black paper into the straw by changing pictures on
// the existing sprites. The drag flags, home areas and return numbers therefore stay those of the
// foil (2) and the paper (3). Both icons start at 150 because the glue comes first.
void Phase8_SolarCoocker::show2ndPanel() {
    gluePanelIcon->setVisible(true);
    foilPanelIcon->setVisible(true);
    foilPanelIcon->setOpacity(150);
    foilPanelIcon->runAction(frames({"Phase8_PNL_plastic-paper.png"}));
    foilPanelIcon->setPosition(foilPanelIcon->position() - Vec2{0, 10});
    foilInAir->runAction(frames({"Phase8_AREA_plastic-paper-in-air.png"}));
    blackPaperPanelIcon->setVisible(true);
    blackPaperPanelIcon->setOpacity(150);
    blackPaperPanelIcon->setPicture("Phase8_PNL_strow.png");
    blackPaperPanelIcon->setScale(0.95f);
    blackPaperPanelIcon->runAction(frames({"Phase8_PNL_strow.png"}));
    blackPaperInAir->runAction(frames({"Phase8_PNL_strow.png"}));
    playArea->panel_selection_in(3);
}

// The bottle is done after 3.75 s, which is when the plastic can first be taken. The sheet's icon
// starts to pulse at 4 s and the voice follows at 4.5 s.
void Phase8_SolarCoocker::glueAroundTheOpening() {
    stepSound("glue drag.mp3", true);
    foilPanelIcon->setOpacity(255);
    glue2Done = 1;
    glueOnBoxLine->setVisible(true);
    glueInAir->runAction(path(kSecondGluing, 0.5f));
    fadeIntoView(glueOnBox, 3.0f);
    gluePanelIcon->stopAllActions();
    particleOverlay->ResetParticle(false, glueOnBox->position(), 3.5f);
    replaceVoice(11, 4.5f);
    iconPulse(foilPanelIcon, 4.0f);
}

// The held sprite is hidden and the separate plasticSheet takes its place on the box; the glue is
// hidden because the sheet now covers it. plasticDone opens the straw's rule.
void Phase8_SolarCoocker::coverWithPlastic() {
    stepSound("plastic paper put on box.mp3");
    blackPaperPanelIcon->setOpacity(255);
    plasticDone = 1;
    plasticSheet->setVisible(true);
    glueOnBoxLine->setVisible(false);
    glueOnBox->setVisible(false);
    foilInAir->setVisible(false);
    foilPanelIcon->stopAllActions();
    particleOverlay->ResetParticle(false, boxBottomMarker->position(), 0.1f);
    iconPulse(blackPaperPanelIcon, 0.1f);
    replaceVoice(12, 0.5f);
}

// The last drag of the experiment. With strawDone set, no pick rule is open any more, and a tap on
// the box, where the ring points, leads outdoors.
void Phase8_SolarCoocker::propWithTheStraw() {
    stepSound("put tap.mp3");
    blackPaperPanelIcon->stopAllActions();
    hintOverlay->RoundHint(box->position(), 2.0f);
    strawDone = 1;
    blackPaperInAir->setVisible(false);
    straw->setVisible(true);
    playArea->panel_selection_out(3);
    particleOverlay->ResetParticle(false, straw->position(), 0.1f);
    replaceVoice(13, 2.0f);
}

// Sets sunStarted so that the box cannot be tapped a second time, and sunShown so that the outdoor
// markers begin to respond. A voice still waiting from the bench is cancelled first, or it would
// speak over the new view.
void Phase8_SolarCoocker::intoTheSun() {
    settingPanel->SettingPenalHide();
    unschedule(&ExperimentLayer::setAudioSound);
    sunStarted = 1;
    sunShown = true;
    sunLayer->setPosition({0, 0}); // the outdoor view covers the bench at once
    hintOverlay->HideRoundHint();
    hintOverlay->RoundHint(sunCloseMarker->position(), 0.5f);
    particleOverlay->ResetParticle(false, sunBox->position(), 0.1f);
    replaceVoice(7, 0.75f);
}

// Swaps the pizza lying in the open box for the cooking one on top of it, and changes the hidden
// picture meanwhile. The ring at 6 s comes after the last pizza frame at 5.5 s, so it appears when
// the open marker already accepts a tap.
void Phase8_SolarCoocker::closeInTheSun() {
    settingPanel->SettingPenalHide();
    unschedule(&ExperimentLayer::setAudioSound);
    sound().stopAllEffects();
    sound().playEffect("box close.mp3");
    sunBoxClosed = 1;
    sunBox->setPicture("Phase8_AREA_box-close.png");
    plasticWindow->setOpacity(255);
    // The light has to start from 0 here for the 4 s fade below to show it growing.
    sunLight->setOpacity(0);
    pizzaInBox->setOpacity(0);
    pizzaCooking->setOpacity(255);
    pizzaInBox->setPicture("Phase8_AREA_pazza full 2.png"); // seen when the box opens again
    // The sunlight grows for 4 s; the pizza cooks through four frames from 1.5 s to 5.5 s.
    pizzaCooking->runAction(
        after(1.5f, Animate::create(Animation{{"Phase8_AREA_pizza 1.png", "Phase8_AREA_pizza 2.png",
                                               "Phase8_AREA_pizza 3.png", "Phase8_AREA_pizza 4.png"},
                                              1.0f})));
    sunLight->runAction(FadeTo::create(4.0f, 255));
    hintOverlay->HideRoundHint();
    hintOverlay->RoundHint(sunOpenMarker->position(), 6.0f);
    particleOverlay->ResetParticle(false, sunBox->position(), 0.1f);
    // "let's sun raise fall on the pizza box .mp3" at 1 s, then "open the lid.mp3" at 6 s.
    voiceIndex = 14;
    schedule(&ExperimentLayer::setAudioSound, 5.0f, 1, 1.0f);
}

// Reverses the swap of closeInTheSun: the cooking pizza and the plastic window go dark and the
// pizza in the box, now with its second picture, shows. The voice comes at 1.5 s and the burst at
// 3 s, and the conclusion waits until 3.5 s so that both have begun.
void Phase8_SolarCoocker::openInTheSun() {
    settingPanel->SettingPenalHide();
    unschedule(&ExperimentLayer::setAudioSound);
    hintOverlay->HideRoundHint();
    sound().stopAllEffects();
    sound().playEffect("box open.mp3");
    sunBoxOpened = 1;
    sunBox->setPicture("Phase8_AREA_box-open.png");
    plasticWindow->setOpacity(0);
    pizzaInBox->setOpacity(255);
    pizzaCooking->setOpacity(0);
    particleOverlay->ResetParticle(true, sunBox->position(), 3.0f);
    scheduleOnce(&Phase8_SolarCoocker::call_con, 3.5f);
    replaceVoice(16, 1.5f);
}

// The 8 is the number this experiment is registered under at the top, and also the one given to
// sendScreenName; keep the three equal.
void Phase8_SolarCoocker::call_con(float) {
    openConclusion(8);
}
