// A host layer that sends nothing anywhere: it writes each call into the trace ("host showMore",
// "analytics Quorvex_LevelScreen") and keeps the list for tests.
//
//   engine::RecordingHost host(trace);
//   host.call("call_multilang", "10");
//   host.calls().back() == engine::HostCall{engine::HostCall::Kind::Method, "call_multilang", "10"};
#pragma once

#include "engine/Host.h"
#include "engine/Trace.h"

#include <ostream>
#include <string>
#include <vector>

namespace engine {

/// One call the game made on the host.
struct HostCall {
    enum class Kind { Method, Tracker, ScreenName, MessageBox };
    Kind kind = Kind::Method;
    /// The method, tracking identifier, screen name or message-box title.
    std::string name;
    /// The method's argument or the message-box text; empty otherwise.
    std::string argument;

    friend bool operator==(const HostCall&, const HostCall&) = default;
    friend std::ostream& operator<<(std::ostream& out, const HostCall& call);
};

class RecordingHost : public Host {
public:
    explicit RecordingHost(Trace& trace) : trace_(trace) {}

    /// Records "host METHOD" or "host METHOD ARGUMENT".
    void call(const std::string& method, const std::string& argument = {}) override;
    /// Records "tracker ID".
    void trackerConfigured(const std::string& id) override;
    /// Records "analytics NAME".
    void screenName(const std::string& name) override;
    /// Records "messagebox TITLE | TEXT".
    void messageBox(const std::string& title, const std::string& text) override;

    /// Every call so far, oldest first; clear() empties it.
    [[nodiscard]] const std::vector<HostCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    Trace& trace_;
    std::vector<HostCall> calls_;
};

} // namespace engine
