// A play script: the touches, keys and host calls a test or demo plays on the virtual clock, one
// command a line. The whole file is read and checked before any of it runs, so a typo on the
// last line never leaves half a run behind.
//
//   app::PlayScript script = app::PlayScript::load("tests/play/title.play");
//   for (const app::ScriptCommand& c : script.commands()) ...
#pragma once

#include <filesystem>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

enum class CommandKind {
    Wait,
    Down,
    Move,
    Up,
    Tap,
    Drag,
    Back,
    Background,
    Foreground,
    HostScale,
    HostVideoAvailable,
    HostVideoShown,
    Screenshot,
    Dump,
};

/// One line of a script.
struct ScriptCommand {
    CommandKind kind = CommandKind::Wait;
    /// The line it came from, counting from 1.
    int line = 0;
    /// The numbers it takes (seconds, coordinates), in the order written.
    std::vector<float> numbers;
    /// The rest of the line for commands that take a text or a file name.
    std::string text;
};

/// A bad line, with a message "FILE:LINE: what is wrong".
class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& file, int line, const std::string& what)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + what), line_(line) {}
    [[nodiscard]] int line() const { return line_; }

private:
    int line_;
};

class PlayScript {
public:
    /// Reads and checks a whole script; `fileName` names it in messages. Throws ScriptError.
    [[nodiscard]] static PlayScript parse(std::istream& in, const std::string& fileName);
    /// The same from a file; an unreadable file is a ScriptError on line 0.
    [[nodiscard]] static PlayScript load(const std::filesystem::path& path);

    [[nodiscard]] const std::vector<ScriptCommand>& commands() const { return commands_; }
    /// The name given in messages.
    [[nodiscard]] const std::string& fileName() const { return fileName_; }

private:
    std::vector<ScriptCommand> commands_;
    std::string fileName_;
};

/// The command word of a kind, as written in scripts ("tap", "host-scale").
[[nodiscard]] const char* commandName(CommandKind kind);

} // namespace app
