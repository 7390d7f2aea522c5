// The timed record of what the game did (scenes, sounds, host calls, stored settings), in the
// line format that the headless simulator prints and that play-script tests compare.
//
//   engine::Trace trace;
//   trace.setClock([&] { return director.time(); });
//   trace.record("music", "MAIN SCREEN.mp3 loop");
//   engine::Trace::format(trace.events().back());   // "1.017 music MAIN SCREEN.mp3 loop"
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

/// One line of the trace: when (simulated seconds), what kind of event, and its words.
struct TraceEvent {
    double time = 0;
    std::string event;
    std::string words;

    friend bool operator==(const TraceEvent&, const TraceEvent&) = default;
    friend std::ostream& operator<<(std::ostream& out, const TraceEvent& e);
};

class Trace {
public:
    /// Replaces the clock that stamps events (default: always 0).
    void setClock(std::function<double()> clock);
    /// Replaces the sink that sees each event as it is recorded (default: none).
    void setSink(std::function<void(const TraceEvent&)> sink);
    /// Replaces how many of the latest events are kept at most (default: all of them); past it the
    /// older half is dropped. A program that writes its trace through a sink keeps none, so a long
    /// run does not grow.
    void setRetention(std::size_t latest) { retention_ = latest; trim(); }

    /// Adds an event stamped with the clock's time, keeps it (within the retention) and passes it
    /// to the sink.
    void record(std::string event, std::string words = {});
    /// The events kept since construction or the last clear(), oldest first: every one, or the
    /// latest ones within the retention.
    [[nodiscard]] const std::vector<TraceEvent>& events() const { return events_; }
    /// Forgets the kept events; clock and sink stay.
    void clear() { events_.clear(); }

    /// The trace line of an event: "1.017 music MAIN SCREEN.mp3 loop" (no newline); the words and
    /// their space are left out when there are none.
    [[nodiscard]] static std::string format(const TraceEvent& event);
    /// A number as a plain decimal: "1", "0.91", "0.2", "-3.5"; never an exponent, no trailing
    /// zeros, six significant digits (float noise such as 0.9100000262 disappears).
    [[nodiscard]] static std::string formatNumber(double value);

private:
    void trim();

    std::function<double()> clock_;
    std::function<void(const TraceEvent&)> sink_;
    std::vector<TraceEvent> events_;
    std::size_t retention_ = SIZE_MAX;
};

} // namespace engine
