// Numbers read from and written as text the way std::from_chars and std::to_chars do it (no
// locale, no leading blanks or '+', whole text only), also on standard libraries that lack
// their floating-point forms (the WebAssembly one).
//
//   double d;
//   if (engine::readNumber("0.91", d)) ...        // true, d == 0.91
//   engine::shortestText(0.1);                    // "0.1"
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Reads all of `text` as a decimal (or "inf", "nan") into `out`; false, leaving `out` as it
/// was, when any of it is not part of the number or the value is out of range.
bool readNumber(std::string_view text, double& out);
bool readNumber(std::string_view text, float& out);
/// The shortest text that reads back as the same double: "0.1", "100", "1e+22".
[[nodiscard]] std::string shortestText(double value);

/// The same three without the standard library's forms, always built so that they are tested
/// on every platform; the functions above use them only where the library has nothing better.
namespace portable {
bool readNumber(std::string_view text, double& out);
bool readNumber(std::string_view text, float& out);
[[nodiscard]] std::string shortestText(double value);
} // namespace portable

} // namespace engine
