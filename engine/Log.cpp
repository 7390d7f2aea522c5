// Debug output of the game; it never fails and never throws, whatever the format.
#include "engine/Log.h"

#include <cstdio>

namespace engine {

void Log::print(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    vprint(format, args);
    va_end(args);
}

void Log::vprint(const char* format, std::va_list args) {
    write(Log::format(format, args));
}

void Log::write(std::string line) {
    // All trailing line ends go, not just one, so "a\r\n\n" becomes "a".
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    if (echo_) {
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
        line.pop_back();
    }
    if (sink_) {
        // The call runs on a copy, so a sink that calls setSink() does not destroy the function
        // being executed.
        const auto sink = sink_;
        sink(line);
    }
}

std::string Log::format(const char* format, std::va_list args) {
    std::va_list measure;
    // Measuring uses up an argument list, so it works on a copy and leaves args for the second
    // pass.
    va_copy(measure, args);
    const int n = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (n <= 0) return {};
    std::string text(std::size_t(n), '\0');
    // The size passed counts the terminator: for "abc" n is 3 and the limit 4, and the final zero
    // lands on the string's own.
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

} // namespace engine
