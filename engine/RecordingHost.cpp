// Desktop and headless runs have no host: the calls are only kept, for the trace and for tests.
#include "engine/RecordingHost.h"

namespace engine {

// Prints a call in the same words the trace uses, so a failed comparison in a test reads like a
// trace line.
std::ostream& operator<<(std::ostream& out, const HostCall& call) {
    switch (call.kind) {
    case HostCall::Kind::Method:
        out << "host " << call.name;
        break;
    case HostCall::Kind::Tracker:
        out << "tracker " << call.name;
        break;
    case HostCall::Kind::ScreenName:
        out << "analytics " << call.name;
        break;
    case HostCall::Kind::MessageBox:
        // Returns early because the separator is written even when the text is empty; the other
        // kinds share the optional argument below.
        return out << "messagebox " << call.name << " | " << call.argument;
    }
    if (!call.argument.empty()) out << ' ' << call.argument;
    return out;
}

// The space is added only when there is an argument, so "showMore" alone leaves no trailing blank
// in the trace.
void RecordingHost::call(const std::string& method, const std::string& argument) {
    calls_.push_back({HostCall::Kind::Method, method, argument});
    trace_.record("host", argument.empty() ? method : method + ' ' + argument);
}

void RecordingHost::trackerConfigured(const std::string& id) {
    calls_.push_back({HostCall::Kind::Tracker, id, {}});
    trace_.record("tracker", id);
}

void RecordingHost::screenName(const std::string& name) {
    calls_.push_back({HostCall::Kind::ScreenName, name, {}});
    trace_.record("analytics", name);
}

// Title and text are kept as separate fields in the list and joined only for the trace.
void RecordingHost::messageBox(const std::string& title, const std::string& text) {
    calls_.push_back({HostCall::Kind::MessageBox, title, text});
    trace_.record("messagebox", title + " | " + text);
}

} // namespace engine
