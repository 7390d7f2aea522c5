// Analytics goes through the host, which owns the tracker and its transport.
#include "GoogleAnalytics.h"

#include "engine/Director.h"
#include "engine/Host.h"

void GoogleAnalytics::setTrackerWithTrackingId(const std::string& trackingId) {
    engine::Director::instance().host().trackerConfigured(trackingId);
}

void GoogleAnalytics::sendScreen(const std::string& screenName) {
    engine::Director::instance().host().screenName(screenName);
}
