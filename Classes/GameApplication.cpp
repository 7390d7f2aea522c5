// Launch, background and foreground: the stored settings' first-run values, the host's
// promotion keys, and the music volume that each kind of screen expects on return.
#include "GameApplication.h"

#include "Globals.h"
#include "GoogleAnalytics.h"
#include "SplashScreen.h"
#include "ZynMultiLanguageString.h"
#include "demoClass.h"

#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/SoundPlayer.h"
#include "engine/Store.h"

#include <memory>

#ifndef QUORVEX_TRACKING_ID
#error "QUORVEX_TRACKING_ID (the analytics tracking identifier) must be set by the build"
#endif

namespace {
// Each store write is flushed at once: the game may be killed in the background at any time.
void storeBool(engine::Store& store, const std::string& key, bool value) {
    store.setBool(key, value);
    store.flush();
}
void storeInt(engine::Store& store, const std::string& key, int value) {
    store.setInt(key, value);
    store.flush();
}
void storeFloat(engine::Store& store, const std::string& key, float value) {
    store.setFloat(key, value);
    store.flush();
}

// The host's promotion flags are cleared by name; the names sit under the keys "1000" onwards,
// up to "SpineResetData" (stored as 1000 below, so later launches clear one name). A
// hand-edited value could ask for two billion names (and an int overflow at the end): the
// launch clears at most kMaxPromotionNames of them.
constexpr int kFirstPromotionKey = 1000;
constexpr int kMaxPromotionNames = 100;

void resetPromotionFlags(engine::Store& store) {
    if (store.getInt("SpineResetData") >= kFirstPromotionKey + kMaxPromotionNames)
        engine::log("SpineResetData %d is beyond %d names: only the first %d are cleared",
                    store.getInt("SpineResetData"), kMaxPromotionNames, kMaxPromotionNames);
    for (int i = kFirstPromotionKey;
         i < kFirstPromotionKey + kMaxPromotionNames && store.getInt("SpineResetData") >= i; ++i) {
        const std::string name = store.getString(std::to_string(i));
        engine::log("%s", name.c_str());
        storeBool(store, "SpineDataFlag_" + name, false);
    }
}
} // namespace

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::instance();
    engine::Store& store = director.store();

    GoogleAnalytics::setTrackerWithTrackingId(QUORVEX_TRACKING_ID);

    LanguageID =
        store.getBool("IsLocalAppLanguage") ? store.getInt("MyMultiLanguageID") : platformLanguageID();
    demoClass::My_LanguageCodeIs(10);

    resetPromotionFlags(store);
    storeInt(store, "SpineIndex", 1);
    storeBool(store, "IsAppOpenFirsTime_Spine", false);
    storeInt(store, "SpineResetData", 1000);
    storeFloat(store, "Scale_Ratio", 1.0f);
    storeBool(store, "Ad_Gravity_Bottom", true);

    if (!store.getBool("IsFirstTime")) {
        storeBool(store, "IsFirstTime", true);
        storeInt(store, "levelNoSeq", 1);
    }

    // The director always stretches the 1024 x 768 canvas over the window (exact fit).
    director.setAnimationInterval(1.0 / 60.0);
    director.runWithScene(SplashScreen::scene());
    engine::log("MY APP IN BG INIt");
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director& director = engine::Director::instance();
    director.pause();
    director.sound().pauseMusic();
    director.sound().pauseAllEffects();
    engine::log("BACK");
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director& director = engine::Director::instance();
    engine::SoundPlayer& sound = director.sound();
    director.resume();
    sound.resumeMusic();
    sound.resumeAllEffects();
    sound.setEffectsVolume(1.0f);

    // The conclusion narration rides the music channel: it stays audible with sound off.
    const bool menuOrExperiment = var_which_class == 1 || var_which_class == 2 || var_which_class == 10;
    if (var_which_class == 15 && Music == 0) {
        engine::log("in condition 1");
        sound.setMusicVolume(0.6f);
    } else if (Music != 0 || !menuOrExperiment) {
        sound.setMusicVolume(0.2f);
    } else {
        sound.setMusicVolume(0.0f);
    }
}

void rendererInit(int width, int height) {
    engine::Director& director = engine::Director::instance();
    if (director.application()) {
        // The surface came back after the app returned: the game and its scene go on as they were.
        director.notifications().post("event_come_to_foreground");
        return;
    }
    static std::unique_ptr<GameApplication> application;
    director.setFrameSize({float(width), float(height)});
    application = std::make_unique<GameApplication>();
    director.setApplication(application.get());
    application->applicationDidFinishLaunching();
}
