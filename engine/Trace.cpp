// Trace lines are a contract with scripts and tests: keep the formats byte for byte.
#include "engine/Trace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
// Far below anything the game stores or plays; keeps tiny values from printing pages of zeros.
constexpr int kMaxDecimals = 12;
constexpr int kSignificantDigits = 6;

std::string printFixed(double value, int decimals) {
    const int n = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    std::string text(std::size_t(std::max(n, 0)), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, value);
    return text;
}
} // namespace

std::ostream& operator<<(std::ostream& out, const TraceEvent& e) {
    return out << Trace::format(e);
}

void Trace::setClock(std::function<double()> clock) {
    clock_ = std::move(clock);
}

void Trace::setSink(std::function<void(const TraceEvent&)> sink) {
    sink_ = std::move(sink);
}

void Trace::record(std::string event, std::string words) {
    TraceEvent made{clock_ ? clock_() : 0.0, std::move(event), std::move(words)};
    if (retention_ > 0) {
        events_.push_back(made);
        trim();
    }
    // The sink may record again, clear or replace itself: hand it copies that cannot move under it.
    if (sink_) {
        const auto sink = sink_;
        sink(made);
    }
}

void Trace::trim() {
    // Dropping the older half at a time keeps the cost of a bounded trace constant per event.
    if (events_.size() <= retention_) return;
    const std::size_t keep = retention_ - retention_ / 2;
    events_.erase(events_.begin(), events_.end() - std::ptrdiff_t(keep));
}

std::string Trace::format(const TraceEvent& event) {
    // A clock a hair below zero must not print "-0.000".
    std::string line = printFixed(std::fabs(event.time) < 0.0005 ? 0.0 : event.time, 3);
    line += ' ';
    line += event.event;
    if (!event.words.empty()) {
        line += ' ';
        line += event.words;
    }
    return line;
}

std::string Trace::formatNumber(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return "0";
    const int exponent = int(std::floor(std::log10(std::fabs(value))));
    const int decimals = std::clamp(kSignificantDigits - 1 - exponent, 0, kMaxDecimals);
    std::string text = printFixed(value, decimals);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return text;
}

} // namespace engine
