// Reading play scripts: the command words and their arguments are a contract with every test
// and demo script, so a line is either understood exactly or refused with its line number.
#include "PlayScript.h"

#include "engine/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

namespace app {

namespace {

/// What a command takes: how many numbers (a range, for drag's optional duration) and whether
/// the rest of the line is a text.
struct Grammar {
    CommandKind kind;
    const char* word;
    int minNumbers;
    int maxNumbers;
    bool takesText;
    const char* usage;
};

constexpr std::array<Grammar, 14> kGrammar{{
    {CommandKind::Wait, "wait", 1, 1, false, "wait S"},
    {CommandKind::Down, "down", 2, 2, false, "down X Y"},
    {CommandKind::Move, "move", 2, 2, false, "move X Y"},
    {CommandKind::Up, "up", 2, 2, false, "up X Y"},
    {CommandKind::Tap, "tap", 2, 2, false, "tap X Y"},
    {CommandKind::Drag, "drag", 4, 5, false, "drag X1 Y1 X2 Y2 [S]"},
    {CommandKind::Back, "back", 0, 0, false, "back"},
    {CommandKind::Background, "background", 0, 0, false, "background"},
    {CommandKind::Foreground, "foreground", 0, 0, false, "foreground"},
    {CommandKind::HostScale, "host-scale", 0, 0, true, "host-scale TEXT"},
    {CommandKind::HostVideoAvailable, "host-video-available", 0, 0, false, "host-video-available"},
    {CommandKind::HostVideoShown, "host-video-shown", 0, 0, false, "host-video-shown"},
    {CommandKind::Screenshot, "screenshot", 0, 0, true, "screenshot FILE"},
    {CommandKind::Dump, "dump", 0, 0, true, "dump FILE"},
}};

const Grammar* grammarOf(const std::string& word) {
    for (const Grammar& g : kGrammar)
        if (word == g.word) return &g;
    return nullptr;
}

// A day of simulated time: longer waits are typing slips (1e9 for 1e1), and would run for hours.
constexpr float kMaxSeconds = 86400;
// Far beyond any screen, small enough that the conversion to the window stays finite.
constexpr float kMaxCoordinate = 1e6f;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

bool parseNumber(const std::string& word, float& out) {
    const char* first = word.data();
    const char* last = word.data() + word.size();
    if (first != last && *first == '+') ++first;
    return engine::readNumber(std::string_view(first, std::size_t(last - first)), out) && std::isfinite(out);
}

// Returns false for a line with nothing to do (blank or comment).
bool parseLine(const std::string& raw, int lineNo, const std::string& file, ScriptCommand& out) {
    const std::string line = trim(raw.substr(0, raw.find('#')));
    if (line.empty()) return false;
    std::size_t wordEnd = 0;
    while (wordEnd < line.size() && !isBlank(line[wordEnd]))
        ++wordEnd;
    const std::string word = line.substr(0, wordEnd);
    const std::string rest = trim(line.substr(wordEnd));

    const Grammar* g = grammarOf(word);
    if (!g) throw ScriptError(file, lineNo, "unknown command '" + word + "'");
    out = ScriptCommand{g->kind, lineNo, {}, {}};

    if (g->takesText) {
        if (rest.empty())
            throw ScriptError(file, lineNo, "'" + word + "' needs an argument (" + g->usage + ")");
        out.text = rest;
        return true;
    }
    std::istringstream args(rest);
    for (std::string arg; args >> arg;) {
        float value = 0;
        if (!parseNumber(arg, value))
            throw ScriptError(file, lineNo, "'" + arg + "' is not a number (" + g->usage + ")");
        out.numbers.push_back(value);
    }
    const int n = int(out.numbers.size());
    if (n < g->minNumbers || n > g->maxNumbers) {
        const std::string wanted = g->minNumbers == g->maxNumbers ? std::to_string(g->minNumbers)
                                                                  : std::to_string(g->minNumbers) + " or " +
                                                                        std::to_string(g->maxNumbers);
        throw ScriptError(file, lineNo,
                          "'" + word + "' takes " + wanted + (g->maxNumbers == 1 ? " number" : " numbers") +
                              ", got " + std::to_string(n) + " (" + g->usage + ")");
    }
    const bool hasDuration = g->kind == CommandKind::Wait || (g->kind == CommandKind::Drag && n == 5);
    if (hasDuration && out.numbers.back() < 0)
        throw ScriptError(file, lineNo, "a duration cannot be negative (" + std::string(g->usage) + ")");
    if (hasDuration && out.numbers.back() > kMaxSeconds)
        throw ScriptError(file, lineNo,
                          "a duration cannot be more than " + std::to_string(int(kMaxSeconds)) +
                              " s (a day)");
    const int coordinates = hasDuration ? n - 1 : n;
    for (int i = 0; i < coordinates; ++i)
        if (std::fabs(out.numbers[std::size_t(i)]) > kMaxCoordinate)
            throw ScriptError(file, lineNo,
                              "a coordinate cannot be beyond +-" + std::to_string(int(kMaxCoordinate)) +
                                  " (" + g->usage + ")");
    return true;
}

} // namespace

const char* commandName(CommandKind kind) {
    for (const Grammar& g : kGrammar)
        if (g.kind == kind) return g.word;
    return "?";
}

PlayScript PlayScript::parse(std::istream& in, const std::string& fileName) {
    PlayScript script;
    script.fileName_ = fileName;
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        // Editors on some systems start a UTF-8 file with a byte-order mark.
        if (lineNo == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        ScriptCommand c;
        if (parseLine(line, lineNo, fileName, c)) script.commands_.push_back(std::move(c));
    }
    return script;
}

PlayScript PlayScript::load(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw ScriptError(path.string(), 0, "cannot read the script");
    return parse(in, path.string());
}

} // namespace app
