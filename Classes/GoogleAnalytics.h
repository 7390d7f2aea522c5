// Analytics reaches the host's tracker through these two static calls; the host decides how
// (and whether) anything is sent.
#pragma once

#include <string>

class GoogleAnalytics {
public:
    /// Configures the host's tracker with an identifier of the form "UA-########-#" (done once at launch).
    static void setTrackerWithTrackingId(const std::string& trackingId);
    /// Reports that a screen opened; the name is sent as given ("Quorvex_LevelScreen").
    static void sendScreen(const std::string& screenName);
};
