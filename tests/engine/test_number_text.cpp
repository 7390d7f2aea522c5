// The portable number reading and writing (used where the standard library has no
// floating-point from_chars / to_chars) must agree with the standard forms on every text the
// game reads: property lists, play scripts, settings given on the command line.
#include "engine/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// The reference for reading: the whole text must be consumed. For "12px" from_chars stops at the p
// and reports no error, so the end pointer is what refuses it.
template <class T> bool standardRead(const std::string& text, T& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Without a precision, to_chars writes the shortest text that reads back to the same double, at
// most 24 characters. It adds no terminating zero, so the string is cut at the returned pointer.
std::string standardText(double d) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, d).ptr);
}

TEST(NumberText, PortableReadingAgreesWithFromChars) {
    const char* texts[] = {"0",     "1",    "-1",   "0.91", "1024",  "-3.5",  "1e3",   "1E-2",  ".5",  "5.",
                           "00012", "inf",  "-inf", "nan",  "1e400", "-1e400", "",     "+1",    " 1",  "1 ",
                           "0x10",  "1e",   "--1",  "-",    ".",     "abc",   "1.2.3", "12px", "1e+5", "3.4e38"};
    for (const char* text : texts) {
        double standard = -7, portable = -7;
        const bool s = standardRead(text, standard);
        EXPECT_EQ(engine::portable::readNumber(text, portable), s) << '"' << text << '"';
        // NaN never equals itself, so for "nan" just the returned result is compared.
        if (s && !std::isnan(standard)) {
            EXPECT_EQ(portable, standard) << '"' << text << '"';
        } else if (!s) {
            // Compared with -7 and not with the reference value, because from_chars has already
            // stored 12 when standardRead refuses "12px".
            EXPECT_EQ(portable, -7) << "a refused text leaves the value alone: " << text;
        }

        // Float has its own pass because its range and rounding differ from double's.
        float standardF = -7, portableF = -7;
        const bool sf = standardRead(text, standardF);
        EXPECT_EQ(engine::portable::readNumber(text, portableF), sf) << "float \"" << text << '"';
        if (sf && !std::isnan(standardF)) {
            EXPECT_EQ(portableF, standardF) << "float \"" << text << '"';
        }
    }
}

TEST(NumberText, PortableWritingAgreesWithToChars) {
    // Covers both signs of zero, the smallest and largest doubles, and the switch between plain
    // and exponent form, where the shorter text wins: 100 stays "100", but 0.0001 becomes "1e-04".
    const double values[] = {0.0,  -0.0,  1.0,    100.0,  1e22,   1e21,  123456789.0, 0.1,      0.91,
                             -3.5, 1e-7,  0.0001, 1.5e-5, 2.0 / 3, 1e100, 5e-324,     1.7976931348623157e308,
                             std::numeric_limits<double>::infinity(), 0.30000000000000004, 1234.5678, 1e16, 12e15};
    for (const double d : values)
        EXPECT_EQ(engine::portable::shortestText(d), standardText(d)) << standardText(d);
}

TEST(NumberText, WrittenTextReadsBackTheSameDouble) {
    for (const double d : {0.1, 1.0 / 3, 1e-300, 6.02214076e23, -2.5e-8}) {
        double back = 0;
        ASSERT_TRUE(engine::readNumber(engine::shortestText(d), back));
        // Exact equality is intended: the shortest text must still carry enough digits to identify
        // the double.
        EXPECT_EQ(back, d);
    }
}

} // namespace
