// The layer around the game on the device (advertisements, cross-promotion, analytics, message
// boxes). The game's bridge reaches it only through this interface; the desktop build records.
//
//   director.host().call("call_multilang", "10");
//   director.host().screenName("Quorvex_LevelScreen");
#pragma once

#include <string>

namespace engine {

class Host {
public:
    virtual ~Host() = default;

    /// Calls the host method `method` ("showMore", "mainScreenTrue"...) with `argument`, which
    /// is empty for the methods that take none.
    virtual void call(const std::string& method, const std::string& argument = {}) = 0;
    /// Configures analytics with the tracking identifier `id`.
    virtual void trackerConfigured(const std::string& id) = 0;
    /// Reports that the screen `name` opened (an analytics screen name).
    virtual void screenName(const std::string& name) = 0;
    /// Shows the platform's message box.
    virtual void messageBox(const std::string& title, const std::string& text) = 0;
};

} // namespace engine
