// Where the standard library has floating-point from_chars and to_chars they decide; the
// portable forms follow their rules with the C library, which reads and writes in the "C"
// locale here (the game never sets another).
#include "engine/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace portable {

namespace {

// What from_chars accepts, less the range check: a sign only as '-', no blanks, no hex.
bool looksLikeNumber(std::string_view text) {
    if (text.empty() || text.find_first_of("xX") != std::string_view::npos) return false;
    const char first = text[0] == '-' && text.size() > 1 ? text[1] : text[0];
    return first == '.' || (first >= '0' && first <= '9') || first == 'i' || first == 'I' || first == 'n' ||
           first == 'N';
}

template <class T, class Parse> bool read(std::string_view text, T& out, Parse parse) {
    if (!looksLikeNumber(text)) return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const T value = parse(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = value;
    return true;
}

} // namespace

bool readNumber(std::string_view text, double& out) {
    return read(text, out, [](const char* s, char** end) { return std::strtod(s, end); });
}

bool readNumber(std::string_view text, float& out) {
    return read(text, out, [](const char* s, char** end) { return std::strtof(s, end); });
}

std::string shortestText(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    // The fewest significant digits that read back the same, in scientific form "d.ddde±x".
    char sci[40];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, value);
        if (std::strtod(sci, nullptr) == value) break;
    }
    const std::string s = sci;
    const std::size_t e = s.find('e');
    const bool negative = s[0] == '-';
    std::string mantissa;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (s[i] != '.') mantissa += s[i];
    const int exponent = std::atoi(s.c_str() + e + 1);

    // Scientific as to_chars writes it: at least two exponent digits.
    std::string scientific = mantissa.substr(0, 1);
    if (mantissa.size() > 1) scientific += "." + mantissa.substr(1);
    const int absExp = exponent < 0 ? -exponent : exponent;
    scientific += std::string(exponent < 0 ? "e-" : "e+") + (absExp < 10 ? "0" : "") + std::to_string(absExp);

    std::string fixed;
    const int count = int(mantissa.size());
    if (exponent >= 0) {
        if (count <= exponent + 1) {
            fixed = mantissa + std::string(std::size_t(exponent + 1 - count), '0');
        } else {
            fixed = mantissa.substr(0, std::size_t(exponent + 1)) + "." + mantissa.substr(std::size_t(exponent + 1));
        }
    } else {
        fixed = "0." + std::string(std::size_t(-exponent - 1), '0') + mantissa;
    }
    // The plain form is chosen when it is no longer than the scientific one.
    const std::string& best = fixed.size() <= scientific.size() ? fixed : scientific;
    return negative ? "-" + best : best;
}

} // namespace portable

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
namespace {
template <class T> bool readStandard(std::string_view text, T& out) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}
} // namespace

bool readNumber(std::string_view text, double& out) {
    return readStandard(text, out);
}

bool readNumber(std::string_view text, float& out) {
    return readStandard(text, out);
}

std::string shortestText(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, std::size_t(end - text));
}
#else
bool readNumber(std::string_view text, double& out) {
    return portable::readNumber(text, out);
}

bool readNumber(std::string_view text, float& out) {
    return portable::readNumber(text, out);
}

std::string shortestText(double value) {
    return portable::shortestText(value);
}
#endif

} // namespace engine
