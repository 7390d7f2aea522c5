// The host bridge. Every host method is a plain call by name; the host may ignore any of them.
#include "demoClass.h"

#include "Globals.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/Store.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

namespace {
// The most of the screen height the host can give the game, in percent.
constexpr int kMaxViewPercent = 100;

engine::Host& host() {
    return engine::Director::instance().host();
}
} // namespace

void demoClass::ZYNPromotion_ShowMoreButton() {
    host().call("showMore");
}

void demoClass::ZYNPromotion_HideMoreButton() {
    host().call("hideMore");
}

void demoClass::ZYNPromotion_ShowHomeScreenPopup(bool onTitle) {
    host().call(onTitle ? "mainScreenTrue" : "mainScreenFalse");
}

void demoClass::My_LanguageCodeIs(int n) {
    host().call("call_multilang", std::to_string(n));
}

void demoClass::ShowFullScreenAd() {
    host().call("showInterstitialAd");
}

void demoClass::getInstance() {
    host().call("getInstance");
}

void demoClass::ScaleMyView_Global() {
    engine::Director& director = engine::Director::instance();
    engine::Scene* scene = director.runningScene();
    if (!scene) return;
    engine::Store& store = director.store();

    // The edge next to the banner moves; the opposite edge stays where it is.
    float target = 0;
    if (store.getBool("Ad_Gravity_Bottom")) {
        scene->setAnchorPoint({0.5f, 1.0f});
        target = ScalePixels / 100.0f + 0.01f;
    } else {
        engine::log("Scale :e %f", ScalePixels);
        scene->setAnchorPoint({0.5f, 0.0f});
        target = std::fabs(-ScalePixels / 100.0f - 0.01f);
    }
    engine::log("Scale : %f", target);
    if (scene->scaleY() == target) return;

    scene->runAction(engine::ScaleTo::create(0.5f, 1.0f, target));
    store.setFloat("Scale_Ratio", target);
    store.flush();
    engine::log("Scale : %f", store.getFloat("Scale_Ratio"));
}

void demoClass::ScaleMyView(const std::string& text) {
    const int n = leadingInt(text);
    // The host may send any text; a percentage of the screen outside 0 ... 100 would turn the
    // scene upside down or blow it up millions of times, so it is held to that range.
    ScalePixels = float(std::clamp(n, 0, kMaxViewPercent)) + 1.0f;
    ScaleMyView_Global();
    engine::log("%d View Scale", n);
}

void demoClass::isAdColonyAdAvailable() {
    engine::Director& director = engine::Director::instance();
    director.host().messageBox("AdColony ad Available", "AdColony ad Available");
    director.store().setBool("isAdColonyAdAvailable", true);
    director.store().flush();
}

void demoClass::AdColonyVideoShown() {
    engine::Director& director = engine::Director::instance();
    director.host().messageBox("AdColony Video Compelte", "AdColony Video Compelte");
    director.store().setBool("isAdColonyAdAvailable", false);
    director.store().flush();
}

int demoClass::leadingInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Accumulate towards the sign's limit and stop there: the host may send any text.
    const long long limit = negative ? -(long long)INT_MIN : INT_MAX;
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value >= limit) {
            value = limit;
            break;
        }
    }
    return int(negative ? -value : value);
}
