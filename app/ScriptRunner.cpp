/*
 * Carries out script commands one by one on the shared director, as touches, app events, hook
 * calls or files. Frames are asked for by the wait, tap and drag commands; the others act between
 * two frames. A false from the frame hook travels back through frames() and play() to run(), which
 * drops the remaining commands. Failures leave as exceptions that play() labels with the script's
 * name and line.
 */
#include "ScriptRunner.h"

#include "engine/Director.h"
#include "engine/Harness.h"
#include "engine/Scene.h"
#include "engine/TreeDump.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace app {

namespace {

void touch(engine::TouchPhase phase, float x, float y) {
    engine::Director& d = engine::Director::instance();
    d.handleTouch(phase, 0, d.convertToUI(engine::Vec2{x, y}));
}

void writeDump(const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path.string());
    // With no running scene the file is still created, but empty.
    if (const engine::Scene* scene = engine::Director::instance().runningScene())
        engine::dumpTree(*scene, out);
    // A full disk may show only when the buffer is written out, and the destructor would swallow
    // that error.
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

} // namespace

bool ScriptRunner::run(const PlayScript& script) {
    for (const ScriptCommand& c : script.commands())
        if (!play(c, script.fileName())) return false;
    return true;
}

bool ScriptRunner::frames(int count) {
    for (int i = 0; i < count; ++i)
        if (!hooks_.frame()) return false;
    return true;
}

bool ScriptRunner::play(const ScriptCommand& c, const std::string& file) {
    engine::Director& d = engine::Director::instance();
    // The indexes below rely on the parser having checked the count for each kind; only drag's
    // fifth number is optional.
    const auto& n = c.numbers;
    try {
        switch (c.kind) {
        case CommandKind::Wait:
            return frames(engine::framesFor(n[0]));
        case CommandKind::Down:
            touch(engine::TouchPhase::Began, n[0], n[1]);
            return true;
        case CommandKind::Move:
            touch(engine::TouchPhase::Moved, n[0], n[1]);
            return true;
        case CommandKind::Up:
            touch(engine::TouchPhase::Ended, n[0], n[1]);
            return true;
        case CommandKind::Tap:
            touch(engine::TouchPhase::Began, n[0], n[1]);
            // The frame between lets the game run once with the finger down. If frames stop here,
            // the touch is never ended.
            if (!frames(1)) return false;
            touch(engine::TouchPhase::Ended, n[0], n[1]);
            return true;
        case CommandKind::Drag: {
            const engine::Vec2 from{n[0], n[1]}, to{n[2], n[3]};
            // At least one step, so the division below is never by zero. Four steps from x = 100
            // to 200 move to 125, 150, 175 and 200, a frame before each.
            const int steps = std::max(1, engine::framesFor(n.size() > 4 ? n[4] : 0.5));
            touch(engine::TouchPhase::Began, from.x, from.y);
            for (int i = 1; i <= steps; ++i) {
                if (!frames(1)) return false;
                const engine::Vec2 at = from + (to - from) * (float(i) / float(steps));
                touch(engine::TouchPhase::Moved, at.x, at.y);
            }
            touch(engine::TouchPhase::Ended, to.x, to.y);
            return true;
        }
        case CommandKind::Back:
            d.handleBackKey();
            return true;
        case CommandKind::Background:
            d.enterBackground();
            return true;
        case CommandKind::Foreground:
            d.enterForeground();
            return true;
        case CommandKind::HostScale:
            if (hooks_.hostScale) hooks_.hostScale(c.text);
            return true;
        case CommandKind::HostVideoAvailable:
            if (hooks_.videoAvailable) hooks_.videoAvailable();
            return true;
        case CommandKind::HostVideoShown:
            if (hooks_.videoShown) hooks_.videoShown();
            return true;
        case CommandKind::Screenshot:
            // Tested before the hook, so a demo that writes no files may leave `screenshot` unset.
            if (!hooks_.writesFiles) return true;
            if (!hooks_.screenshot) throw std::runtime_error("screenshots are not available");
            hooks_.screenshot(c.text);
            return true;
        case CommandKind::Dump:
            if (!hooks_.writesFiles) return true;
            writeDump(c.text);
            return true;
        }
    } catch (const ScriptError&) {
        // Already names its file and line; the handler below would add them twice.
        throw;
    } catch (const std::exception& e) {
        throw std::runtime_error(file + ":" + std::to_string(c.line) + ": " + commandName(c.kind) + ": " +
                                 e.what());
    }
    return true;
}

} // namespace app
