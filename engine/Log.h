// The platform log: the game's debug lines ("var step = %d"), echoed to stderr and, when asked,
// into the trace.
//
//   engine::Log log;
//   log.setSink([&](const std::string& line) { trace.record("log", line); });
//   log.print("posx== %3.0f and posy== %3.0f", x, y);
#pragma once

#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

class Log {
public:
    /// Formats one line printf-style (any length) and writes it.
    void print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    /// print() for a caller that already holds the arguments.
    void vprint(const char* format, std::va_list args) __attribute__((format(printf, 2, 0)));
    /// Writes one line: to stderr with a newline unless muted, and to the sink without one
    /// (a trailing newline in `line` is dropped so that it cannot split a trace line).
    void write(std::string line);

    /// Replaces whether lines go to stderr (default true).
    void setEchoToStderr(bool on) { echo_ = on; }
    [[nodiscard]] bool echoesToStderr() const { return echo_; }
    /// Replaces the sink that also sees every line (default: none).
    void setSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

    /// printf-style formatting into a string of any length.
    [[nodiscard]] static std::string format(const char* format, std::va_list args)
        __attribute__((format(printf, 1, 0)));

private:
    bool echo_ = true;
    std::function<void(const std::string&)> sink_;
};

} // namespace engine
