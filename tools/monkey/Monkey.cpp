// What the monkey aims at is read off the running scene each move, never listed by hand, so an
// experiment added to the game is played as soon as it is in the list.
#include "Monkey.h"

#include "ExperimentLayer.h"
#include "ExperimentRegistry.h"
#include "GameApplication.h"
#include "Globals.h"
#include "HintAnimation.h"
#include "PlayAreaBG.h"
#include "demoClass.h"

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Harness.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/Store.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <memory>

namespace {

using engine::Vec2;

// The canvas the monkey plays on. Random points, the on-screen test and the renderer size share
// it, so they must change together.
constexpr float kWidth = 1024, kHeight = 768;

// Texts a host might send for the view scale, the odd ones first.
const char* const kScaleTexts[] = {
    "89",  "-2147483648", "2147483647", "abc",  "12abc", "1e9", "0x10", "-0", "99999999999999999999",
    "+-3", "100",         "0",          "50.5", "ÿþ",    "  7", "-1"};

// to_chars gives the shortest text that reads back as the same float, whatever the locale, so a
// replayed script gets the same coordinates. It adds no terminating zero, hence the string built
// from a range.
std::string number(float v) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return std::string(text, end);
}

std::string seconds(double s) {
    return number(float(s));
}

// The node's content rectangle on the canvas (axis aligned).
engine::Rect worldBox(const engine::Node& n) {
    // All four corners are transformed, because under rotation any of them can be the extreme one:
    // a 100 by 50 node turned a quarter gives a 50 by 100 box. The limits start inside out so that
    // the first corner replaces them.
    const engine::Transform t = n.nodeToWorldTransform();
    const engine::Size s = n.contentSize();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vec2 c : {Vec2{0, 0}, Vec2{s.width, 0}, Vec2{0, s.height}, Vec2{s.width, s.height}}) {
        const Vec2 p = t.apply(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

// The edges count as on screen, which matches randomPoint(), whose rounding can give exactly 1024
// or 768.
bool onScreen(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 0 && p.y >= 0 && p.x <= kWidth &&
           p.y <= kHeight;
}

bool shownWithAncestors(const engine::Node* n) {
    for (; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

std::size_t treeSize(const engine::Node& n) {
    std::size_t count = 1;
    for (const engine::Node* c : n.children())
        count += treeSize(*c);
    return count;
}

// Looks only at the direct children of the scene and takes the first match. Null means that no
// experiment is running, for instance on the list.
ExperimentLayer* runningExperiment() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return nullptr;
    for (engine::Node* c : scene->children())
        if (auto* e = dynamic_cast<ExperimentLayer*>(c)) return e;
    return nullptr;
}

} // namespace

/// A place worth touching, and what it is.
struct Monkey::Spot {
    /// `FarMenuItem`: a menu item scrolled off the screen (a page of the list further on).
    enum Kind { MenuItem, FarMenuItem, Picture, Moving, Slot, Target, Hint };
    Kind kind;
    // Centre of the node's box on the canvas. For a FarMenuItem its x lies outside the canvas, so
    // it gives a direction to swipe in and not a place to touch.
    Vec2 at;
};

// The seed is read from options_ because the parameter has already been moved from, so options_
// must be declared before random_ in the class. The monkey's choices all draw on this one
// generator.
Monkey::Monkey(Options options)
    : options_(std::move(options)), random_(options_.seed * 0x9E3779B97F4A7C15ull + 1) {}

double Monkey::uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random_);
}

// Gives 0 to n - 1, so n must be at least 1. Callers with a list make sure first that it is not
// empty.
int Monkey::below(int n) {
    return int(std::uniform_int_distribution<int>(0, n - 1)(random_));
}

// Braces evaluate left to right, so x is drawn before y and the random sequence stays fixed. Whole
// numbers keep the script short.
Vec2 Monkey::randomPoint() {
    return Vec2{float(std::round(uniform(0, kWidth))), float(std::round(uniform(0, kHeight)))};
}

// Lines are written before the action they describe and flushed at once, so if the process dies
// during a move, the script already ends with that move.
void Monkey::note(const std::string& line) {
    script_ << line << '\n';
    script_.flush();
}

std::string Monkey::screen() const {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene || scene->children().empty()) return "(none)";
    return scene->children().front()->className();
}

// Only the first fault is kept, as later ones may just follow from it. A non-empty fault also ends
// the loops in run(), wait() and checkNotStranded().
bool Monkey::fail(const std::string& what) {
    if (result_.fault.empty())
        result_.fault = what + " at " + seconds(engine::Director::instance().time()) + " s on " + screen();
    return false;
}

Monkey::Result Monkey::run() {
    std::filesystem::create_directories(options_.workDir);
    result_.script = options_.workDir / ("monkey-" + std::to_string(options_.seed) + ".play");
    const std::filesystem::path storeFile = options_.workDir / engine::Store::kFileName;
    // An old store would bring its own progress into this run.
    std::filesystem::remove(storeFile);

    // Most runs start with every experiment open; some with progress part way, so that
    // finishing one raises it.
    const int progress = below(3) == 0 ? 1 + below(13) : 13;
    {
        // The block ends this Store before the harness opens the same file. Progress is 13 in two
        // runs out of three, and otherwise drawn evenly from 1 to 13, where 13 means that all
        // twelve are done.
        engine::Store before(storeFile, nullptr, [](const std::string&) {});
        before.setBool("IsFirstTime", true);
        before.setInt("levelNoSeq", progress);
        before.flush();
    }
    // frame() compares against this from its first call, so it has to start at the value just
    // stored.
    result_.progressAtStart = highestProgress_ = progress;
    script_.open(result_.script, std::ios::trunc);
    note("# quorvex-monkey --seed " + std::to_string(options_.seed) + " --minutes " +
         number(float(options_.minutes)));
    note("# replay on a fresh data folder: quorvex --headless --seed " + std::to_string(options_.seed) +
         " --set IsFirstTime=true --set levelNoSeq=" + std::to_string(progress) +
         " --data-dir DIR --script " + result_.script.filename().string());

    engine::Harness harness({.resources = options_.resources, .storeFile = storeFile, .seed = options_.seed});
    resetGlobals();
    rendererInit(int(kWidth), int(kHeight));

    // Simulated seconds, not real ones. The time is checked between moves, so the last move can
    // run past the end.
    const double end = options_.minutes * 60;
    // A child presses back until something familiar shows, now and then, not only at the end.
    const double strandCheck = uniform(0.3, 0.9) * end;
    bool strandChecked = false;
    while (result_.fault.empty() && engine::Director::instance().time() < end) {
        playOneMove();
        ++result_.moves;
        // A new alarm replaces the pending one, so each finished move restarts the countdown in
        // real seconds. It can only run out when a single round hangs.
        if (options_.watchdogSeconds) alarm(options_.watchdogSeconds);
        checkBounds();
        // The moment lies between 30 and 90 percent of the run: for ten minutes, between 180 and
        // 540 s. The flag is set before the check so that it happens once.
        if (!strandChecked && engine::Director::instance().time() > strandCheck) {
            strandChecked = true;
            checkNotStranded();
        }
    }
    if (result_.fault.empty()) checkNotStranded();
    result_.simulatedSeconds = engine::Director::instance().time();
    result_.progressAtEnd = engine::Director::instance().store().getInt("levelNoSeq");
    script_.close();
    return result_;
}

// Takes a snapshot of what can be aimed at: a walk over the whole tree, then the parts known only
// to an experiment. A node may be listed twice, such as a panel slot that is also found as a
// picture.
std::vector<Monkey::Spot> Monkey::spots() const {
    std::vector<Spot> out;
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return out;
    // Null nodes are skipped, so optional markers can be passed as they are. Off-screen nodes are
    // dropped, except menu items at a reachable height, which a sideways swipe can bring in.
    auto add = [&](Spot::Kind kind, const engine::Node* n) {
        if (!n) return;
        const engine::Rect box = worldBox(*n);
        const Vec2 centre{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
        if (onScreen(centre))
            out.push_back({kind, centre});
        else if (kind == Spot::MenuItem && std::isfinite(centre.x) && centre.y >= 0 && centre.y <= kHeight)
            out.push_back({Spot::FarMenuItem, centre});
    };
    // Every menu item that would take a touch, and every picture (hit areas are invisible ones).
    std::vector<const engine::Node*> stack{scene};
    while (!stack.empty()) {
        const engine::Node* n = stack.back();
        stack.pop_back();
        for (const engine::Node* c : n->children())
            stack.push_back(c);
        // Menu items are tested before sprites, so a disabled or hidden item is left out and never
        // falls through to become a picture.
        if (const auto* item = dynamic_cast<const engine::MenuItem*>(n)) {
            const auto* menu = dynamic_cast<const engine::Menu*>(item->parent());
            if (item->isEnabled() && menu && menu->isEnabled() && shownWithAncestors(item))
                add(Spot::MenuItem, item);
        } else if (dynamic_cast<const engine::Sprite*>(n)) {
            // The limit is about 471,900 square units: an 800 by 600 picture is skipped, a 700 by
            // 600 one stays.
            const engine::Rect box = worldBox(*n);
            // Backgrounds are everywhere already; a picture the size of the screen adds nothing.
            if (box.size.width * box.size.height > 0.6f * kWidth * kHeight) continue;
            add(n->numberOfRunningActions() > 0 && n->opacity() > 0 ? Spot::Moving : Spot::Picture, n);
        }
    }
    if (ExperimentLayer* e = runningExperiment()) {
        add(Spot::Target, e->targetMarker);
        if (e->playArea)
            for (const engine::Sprite* slot : e->playArea->panelSlots)
                add(Spot::Slot, slot);
        // The hand is where a hint drag starts. The ring counts as a Target, so moves aimed at the
        // drop zone may also go there.
        if (e->hintOverlay) {
            add(Spot::Hint, e->hintOverlay->handSprite);
            add(Spot::Target, e->hintOverlay->ringSprite);
        }
    }
    return out;
}

// With nothing of the wanted kind it falls back to a random point, so callers need not check
// first. The result may lie up to 6 units off the centre, and so slightly past the edge of the
// canvas.
Vec2 Monkey::pick(const std::vector<Spot>& from, int kind) {
    std::vector<Vec2> of;
    for (const Spot& s : from)
        if (int(s.kind) == kind) of.push_back(s.at);
    if (of.empty()) return randomPoint();
    Vec2 p = of[std::size_t(below(int(of.size())))];
    // A finger is never quite on the centre.
    p.x = std::round(p.x + float(uniform(-6, 6)));
    p.y = std::round(p.y + float(uniform(-6, 6)));
    return p;
}

// Draws one kind of move by weight and plays it. The spots are read once at the start, so a target
// that moves during the gesture is not followed.
void Monkey::playOneMove() {
    const std::vector<Spot> here = spots();
    auto has = [&](Spot::Kind k) {
        return std::any_of(here.begin(), here.end(), [&](const Spot& s) { return s.kind == k; });
    };
    const bool inExperiment = runningExperiment() != nullptr;
    // The list is the way to every experiment: there the monkey mostly chooses.
    const bool onList = screen() == "LevelScreen";
    const bool takesItems = has(Spot::Slot) || has(Spot::Moving);
    const bool hasTarget = has(Spot::Target);
    // Weights of the moves; a move that has nothing to aim at weighs nothing.
    const double weights[] = {
        inExperiment && takesItems && hasTarget ? 30.0 : 0, // 0: take an item to the drop zone
        has(Spot::MenuItem) || has(Spot::FarMenuItem) ? (onList ? 60.0 : 18.0) : 0, // 1: a menu item
        12,                                     // 2: a picture or hit area
        8,                                      // 3: a picture dragged anywhere
        5,                                      // 4: a hold
        6,                                      // 5: a random tap or drag
        onList ? 10.0 : 0,                      // 6: a swipe along the list
        14,                                     // 7: a short wait
        4,                                      // 8: a long wait
        onList ? 0.5 : 2.0,                     // 9: back
        2,                                      // 10: background and back
        2,                                      // 11: the host's view scale
        1,                                      // 12: the host's video calls
        3,                                      // 13: a drag cut by the back key or the host
        has(Spot::Hint) && hasTarget ? 6.0 : 0, // 14: follow the hand
    };
    // The index drawn is the case number below, so the table and the switch must stay in the same
    // order. Weights are relative: on the list, with menu items and no experiment, they add up to
    // 127.5, so a menu item comes up about 47 percent of the time.
    std::discrete_distribution<int> which(std::begin(weights), std::end(weights));
    // Half the time a panel slot when there is one, otherwise something moving; pick() turns a
    // missing kind into a random point.
    const auto source = [&] { return has(Spot::Slot) && below(2) == 0 ? Spot::Slot : Spot::Moving; };
    switch (which(random_)) {
    case 0:
        drag(pick(here, source()), pick(here, Spot::Target), uniform(0.15, 1.2));
        break;
    case 1: {
        // An item of the menu, near or far, counted from the left: the monkey keeps heading for
        // the one it wants (a far one is brought closer by swipes its way) until it taps it, so
        // the last page of a long list is reached as often as the first.
        std::vector<Spot> items;
        std::copy_if(here.begin(), here.end(), std::back_inserter(items),
                     [](const Spot& s) { return s.kind == Spot::MenuItem || s.kind == Spot::FarMenuItem; });
        // Sorting by x gives an item the same index while the list scrolls, so wantedItem_ still
        // means the same item on a later move.
        std::sort(items.begin(), items.end(), [](const Spot& a, const Spot& b) { return a.at.x < b.at.x; });
        // -1 means that nothing is wanted yet. The upper check covers a change to a screen with
        // fewer items, where the old index would run off the end.
        if (wantedItem_ < 0 || wantedItem_ >= int(items.size())) wantedItem_ = below(int(items.size()));
        const Spot& item = items[std::size_t(wantedItem_)];
        if (item.kind == Spot::MenuItem) {
            wantedItem_ = -1;
            tap(pick({item}, Spot::MenuItem));
        } else {
            const float y = std::clamp(item.at.y, 100.0f, 680.0f);
            // An item to the right needs the list pulled left, from x 712 to 312; one to the left
            // is pulled from 312 to 712.
            const float dx = item.at.x > kWidth ? -400.0f : 400.0f;
            drag({512 - dx / 2, y}, {512 + dx / 2, y}, uniform(0.1, 0.5));
        }
        break;
    }
    case 2:
        tap(pick(here, below(3) == 0 ? Spot::Moving : Spot::Picture));
        break;
    case 3:
        drag(pick(here, Spot::Picture), below(2) ? randomPoint() : pick(here, Spot::Picture),
             uniform(0.05, 1.5));
        break;
    case 4:
        hold(pick(here, below(2) ? Spot::Picture : Spot::Moving), uniform(0.2, 4));
        break;
    case 5:
        if (below(2))
            tap(randomPoint());
        else
            drag(randomPoint(), randomPoint(), uniform(0, 1));
        break;
    case 6: {
        const float y = float(std::round(uniform(150, 650)));
        const float x = float(std::round(uniform(200, 824)));
        const float dx = float(below(2) ? 1 : -1) * float(std::round(uniform(150, 600)));
        // Only the end point can leave the canvas, so only it is clamped: from 800, a swipe of 400
        // stops at 1024.
        drag({x, y}, {std::clamp(x + dx, 0.0f, kWidth), y}, uniform(0.1, 0.6));
        break;
    }
    case 7:
        wait(uniform(0.02, 2.5));
        break;
    case 8:
        wait(uniform(4, 15));
        break;
    case 9:
        back();
        break;
    case 10:
        awayFor(uniform(0, 3));
        break;
    case 11:
        oddHostScale();
        break;
    case 12:
        if (below(2)) {
            note("host-video-available");
            demoClass::isAdColonyAdAvailable();
        } else {
            note("host-video-shown");
            demoClass::AdColonyVideoShown();
        }
        break;
    case 13:
        interruptedDrag(pick(here, source()), pick(here, hasTarget ? Spot::Target : Spot::Picture));
        break;
    case 14:
        drag(pick(here, Spot::Hint), pick(here, Spot::Target), uniform(0.3, 1.5));
        break;
    }
}

// A wait that comes to no frames leaves no line in the script either. A fault ends it early, which
// keeps the script short after the failure.
void Monkey::wait(double s) {
    const int frames = engine::framesFor(s);
    if (frames == 0) return;
    note("wait " + seconds(s));
    for (int i = 0; i < frames && result_.fault.empty(); ++i)
        frame();
}

// Taps, drags and waits all pass time through here, so progress is checked after each frame and
// not just after each move. An experiment counts as reached once its screen has run for a frame,
// finished or not.
void Monkey::frame() {
    engine::Director::instance().mainLoop();
    // Progress, as stored, never goes down, whatever the child does.
    const int level = engine::Director::instance().store().getInt("levelNoSeq");
    if (level < highestProgress_)
        fail("stored progress fell from " + std::to_string(highestProgress_) + " to " +
             std::to_string(level));
    highestProgress_ = std::max(highestProgress_, level);
    if (ExperimentLayer* e = runningExperiment())
        for (int n = 1; n <= 12; ++n)
            if (const ExperimentInfo* info = experimentInfo(n); info && e->className() == info->className)
                result_.levelsReached.insert(n);
}

namespace {
// The touch id is always 0, so the monkey has a single finger. Points are kept in canvas
// coordinates and converted only here.
void touch(engine::TouchPhase phase, Vec2 p) {
    engine::Director& d = engine::Director::instance();
    d.handleTouch(phase, 0, d.convertToUI(p));
}
} // namespace

// The one frame between the two phases lets the game see the finger down. No frame follows the
// release, so its effects may show only in the next move.
void Monkey::tap(Vec2 p) {
    note("tap " + number(p.x) + " " + number(p.y));
    touch(engine::TouchPhase::Began, p);
    frame();
    touch(engine::TouchPhase::Ended, p);
}

void Monkey::drag(Vec2 from, Vec2 to, double s) {
    note("drag " + number(from.x) + " " + number(from.y) + " " + number(to.x) + " " + number(to.y) + " " +
         seconds(s));
    // The same steps as the script's drag, so the script replays this exactly.
    const int steps = std::max(1, engine::framesFor(float(s)));
    touch(engine::TouchPhase::Began, from);
    // A frame runs before each movement, and the last fraction is exactly 1, so the finger ends on
    // the target. Half a second at 60 frames a second makes 30 steps; even a drag of no length
    // makes one.
    for (int i = 1; i <= steps; ++i) {
        frame();
        touch(engine::TouchPhase::Moved, from + (to - from) * (float(i) / float(steps)));
    }
    touch(engine::TouchPhase::Ended, to);
}

// The script gets separate down, wait and up lines, with wait() writing the middle one.
void Monkey::hold(Vec2 p, double s) {
    note("down " + number(p.x) + " " + number(p.y));
    touch(engine::TouchPhase::Began, p);
    wait(s);
    note("up " + number(p.x) + " " + number(p.y));
    touch(engine::TouchPhase::Ended, p);
}

// The finger stays down while the interruption happens, 20 to 80 percent of the way along. The
// rest of the drag is sent even if the screen has changed, so the release always comes and the
// next move starts with the finger up.
void Monkey::interruptedDrag(Vec2 from, Vec2 to) {
    const Vec2 mid = from + (to - from) * float(uniform(0.2, 0.8));
    note("down " + number(from.x) + " " + number(from.y));
    touch(engine::TouchPhase::Began, from);
    wait(uniform(0.05, 0.5));
    note("move " + number(mid.x) + " " + number(mid.y));
    touch(engine::TouchPhase::Moved, mid);
    interruption();
    wait(uniform(0, 0.5));
    note("move " + number(to.x) + " " + number(to.y));
    touch(engine::TouchPhase::Moved, to);
    note("up " + number(to.x) + " " + number(to.y));
    touch(engine::TouchPhase::Ended, to);
}

void Monkey::interruption() {
    switch (below(3)) {
    case 0:
        back();
        break;
    case 1:
        awayFor(uniform(0, 1));
        break;
    default:
        oddHostScale();
    }
}

// Frames go on running while the game is in the background, which tests that nothing goes wrong
// there. With a time near 0 the return follows at once.
void Monkey::awayFor(double s) {
    note("background");
    engine::Director::instance().enterBackground();
    wait(s);
    note("foreground");
    engine::Director::instance().enterForeground();
}

void Monkey::oddHostScale() {
    hostScale(kScaleTexts[below(int(std::size(kScaleTexts)))]);
}

void Monkey::back() {
    note("back");
    engine::Director::instance().handleBackKey();
}

void Monkey::hostScale(const std::string& text) {
    note("host-scale " + text);
    demoClass::ScaleMyView(text);
}

void Monkey::checkNotStranded() {
    note("# from here: back every 2 s until the list or the title shows");
    // Thirty rounds of 2 s make the minute named in the fault. The screen is tested before the key
    // is pressed, so on the list or the title nothing is pressed at all.
    for (int i = 0; i < 30 && result_.fault.empty(); ++i) {
        const std::string s = screen();
        if (s == "LevelScreen" || s == "HelloWorld") return;
        back();
        wait(2);
    }
    // The loop looks only before each press, so the result of the last one is checked here.
    const std::string s = screen();
    if (s != "LevelScreen" && s != "HelloWorld")
        fail("stranded: a minute of the back key never reached the list or the title");
}

// Called after each move, so a peak that comes and goes within one move is not recorded. Reaching
// a limit exactly is allowed; only going over it is a fault.
void Monkey::checkBounds() {
    engine::Director& d = engine::Director::instance();
    const std::size_t nodes = d.runningScene() ? treeSize(*d.runningScene()) : 0;
    const std::size_t timers = d.scheduler().timerCount();
    const std::size_t actions = d.actionManager().totalCount();
    result_.peakNodes = std::max(result_.peakNodes, nodes);
    result_.peakTimers = std::max(result_.peakTimers, timers);
    result_.peakActions = std::max(result_.peakActions, actions);
    if (nodes > options_.maxNodes) fail(std::to_string(nodes) + " nodes in the running scene");
    if (timers > options_.maxTimers) fail(std::to_string(timers) + " timers scheduled");
    if (actions > options_.maxActions) fail(std::to_string(actions) + " actions running");
}
