// The trace lines and the log are what play scripts and bug reports are compared against.
#include "engine/Log.h"
#include "engine/Trace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using engine::Log;
using engine::Trace;
using engine::TraceEvent;

// Checks the text that Trace and Log produce and the way both hand it to a sink. The format tests
// run tables of values against exact strings, because a changed digit or space would alter every
// comparison made on such lines. The Trace tests follow events from record through the clock into
// the kept list and the sink, including a sink that calls back into the trace. The Log tests do
// the same for printf-style lines and the echo to stderr.
TEST(TraceFormat, LinesOfThePlayScript) {
    // Times are rounded to three decimals: 61/60 = 1.01666... gives 1.017. A tiny negative time
    // must lose its sign as well, and empty words leave no trailing space.
    const struct {
        TraceEvent event;
        const char* line;
    } cases[] = {
        {{0, "scene", "SplashScreen"}, "0.000 scene SplashScreen"},
        {{61.0 / 60.0, "music", "MAIN SCREEN.mp3 loop"}, "1.017 music MAIN SCREEN.mp3 loop"},
        {{2.1, "effects-stop", ""}, "2.100 effects-stop"},
        {{0, "messagebox", "AdColony ad Available | AdColony ad Available"},
         "0.000 messagebox AdColony ad Available | AdColony ad Available"},
        {{-0.0001, "flush", ""}, "0.000 flush"},
        {{3600.25, "store", "levelNoSeq 7"}, "3600.250 store levelNoSeq 7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Trace::format(c.event), c.line);
}

TEST(TraceFormat, NumbersArePlainDecimals) {
    // Fractions are cut to about six significant digits, which hides float widening: 0.91f is not
    // exactly 0.91 as a double, and 1234.5678f gives 1234.57. Whole numbers keep all their digits,
    // no exponent appears, and negative zero prints as 0.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1, "1"},
        {0.91f, "0.91"},
        {0.2f, "0.2"},
        {0.6f, "0.6"},
        {0, "0"},
        {-0.0, "0"},
        {-3.5, "-3.5"},
        {100, "100"},
        {1000000, "1000000"},
        {123456789, "123456789"},
        {1234.5678f, "1234.57"},
        {0.000123456, "0.000123456"},
        {0.0999999996, "0.1"},
        {1e-20, "0"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {std::nan(""), "nan"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Trace::formatNumber(c.value), c.text) << c.value;
}

TEST(Trace, StampsKeepsAndPassesEachEventOn) {
    Trace trace;
    std::vector<TraceEvent> seen;
    // Recorded before a clock or sink is set: it is stamped 0 and kept, but never reaches the
    // sink, which is why seen is compared from the second expected event on.
    trace.record("scene", "SplashScreen");
    double now = 1.5;
    trace.setClock([&] { return now; });
    trace.setSink([&](const TraceEvent& e) { seen.push_back(e); });
    trace.record("flush");
    now = 2.25;
    trace.record("effect", "Tap.mp3");

    const std::vector<TraceEvent> expected{
        {0, "scene", "SplashScreen"}, {1.5, "flush", ""}, {2.25, "effect", "Tap.mp3"}};
    EXPECT_EQ(trace.events(), expected);
    EXPECT_EQ(seen, std::vector<TraceEvent>(expected.begin() + 1, expected.end()));

    // Clearing drops the kept events only; the clock and sink stay, so the next event arrives in
    // seen stamped 2.25.
    trace.clear();
    EXPECT_TRUE(trace.events().empty());
    trace.record("music-stop");
    EXPECT_EQ(seen.back(), (TraceEvent{2.25, "music-stop", ""}));
}

// The first flush removes the sink while it is running, then records a "log" event that no sink
// hears. The second flush is only kept, so the list is flush, log, flush. The running sink and its
// event must outlive the replacement, as both are used after it.
TEST(Trace, SinkMayRecordAndReplaceItself) {
    Trace trace;
    trace.setSink([&](const TraceEvent& e) {
        if (e.event == "log") return;
        trace.setSink({});
        trace.record("log", "after " + e.event);
    });
    trace.record("flush");
    trace.record("flush");
    ASSERT_EQ(trace.events().size(), 3u);
    EXPECT_EQ(trace.events()[1].words, "after flush");
}

TEST(Trace, RetentionKeepsOnlyTheLatestEventsButTheSinkSeesAll) {
    struct Case {
        std::size_t retention;
        int recorded;
        std::size_t keptAtMost;
    };
    for (const Case c : {Case{0, 1000, 0}, Case{1, 1000, 1}, Case{64, 100000, 64}}) {
        Trace trace;
        int seen = 0;
        trace.setSink([&](const TraceEvent&) { ++seen; });
        trace.setRetention(c.retention);
        for (int i = 0; i < c.recorded; ++i)
            trace.record("effect", std::to_string(i));
        EXPECT_EQ(seen, c.recorded);
        // An upper bound, not an exact count, so the trace may hold fewer than the limit; the
        // newest event must still be there, such as "99999" after 100000 records.
        EXPECT_LE(trace.events().size(), c.keptAtMost) << c.retention;
        if (c.retention > 0) {
            ASSERT_FALSE(trace.events().empty());
            EXPECT_EQ(trace.events().back().words, std::to_string(c.recorded - 1));
        }
    }
}

// The 5000-character argument would expose a fixed-size buffer. One trailing newline is dropped,
// an empty text still counts as a line, and %3.0f pads 80 to three places, hence the two spaces.
TEST(Log, FormatsAnyLengthAndFeedsTheSink) {
    Log log;
    log.setEchoToStderr(false);
    std::vector<std::string> lines;
    log.setSink([&](const std::string& line) { lines.push_back(line); });

    log.print("var step = %d", 7);
    log.print("posx== %3.0f and posy== %3.0f", 512.4, 80.0);
    const std::string longText(5000, 'x');
    log.print("%s|%s", longText.c_str(), "end");
    log.print("with newline\n");
    log.print("%s", "");

    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "var step = 7");
    EXPECT_EQ(lines[1], "posx== 512 and posy==  80");
    EXPECT_EQ(lines[2], longText + "|end");
    EXPECT_EQ(lines[3], "with newline");
    EXPECT_EQ(lines[4], "");
}

// Echoing is on by default and adds the newline itself. Muting works from the next print on, so
// only the first line is captured.
TEST(Log, EchoesToStderrUnlessMuted) {
    Log log;
    EXPECT_TRUE(log.echoesToStderr());
    testing::internal::CaptureStderr();
    log.print("BACK");
    log.setEchoToStderr(false);
    log.print("muted");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "BACK\n");
}
