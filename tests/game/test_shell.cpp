// Launch, lifecycle, view scaling, text lookup and the host bridge.
#include "shell_support.h"

#include "GameApplication.h"
#include "GoogleAnalytics.h"
#include "SplashScreen.h"
#include "ZynMultiLanguageString.h"
#include "demoClass.h"

#include "engine/Layer.h"
#include "engine/SoundPlayer.h"

#include <climits>
#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// "UA-", eight digits, "-", one digit.
bool isTrackingId(const std::string& id) {
    // The length is tested first, so the later indexing stays inside the string: 3 + 8 + 1 + 1 =
    // 13 characters, with the second dash at index 11.
    if (id.size() != 13 || id.compare(0, 3, "UA-") != 0 || id[11] != '-') return false;
    // Index 11 is left out because it holds the dash already checked.
    for (std::size_t i : {3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 12u})
        if (id[i] < '0' || id[i] > '9') return false;
    return true;
}

// Starts the application either through launch(), which calls the finish-launching step directly,
// or through the renderer entry or lifecycle events. Whatever a test needs in the store must be
// there before the launch, because the launch reads it to decide between first-run values and kept
// progress.
class ShellLaunch : public shelltest::ShellTest {
protected:
    void launch() {
        director().setApplication(&app);
        // A failing ASSERT leaves only this helper; the calling test runs on and reports its own
        // failures as well.
        ASSERT_TRUE(app.applicationDidFinishLaunching());
    }
    GameApplication app;
};

TEST_F(ShellLaunch, FirstLaunchStoresFirstRunValuesAndRunsTheSplash) {
    launch();
    EXPECT_EQ(store().getInt("levelNoSeq"), 1);
    EXPECT_TRUE(store().getBool("IsFirstTime"));
    EXPECT_EQ(store().getInt("SpineIndex"), 1);
    EXPECT_FALSE(store().getBool("IsAppOpenFirsTime_Spine"));
    EXPECT_EQ(store().getInt("SpineResetData"), 1000);
    EXPECT_FLOAT_EQ(store().getFloat("Scale_Ratio"), 1.0f);
    EXPECT_TRUE(store().getBool("Ad_Gravity_Bottom"));
    // The promotion loop finds no "SpineResetData" on a first launch and clears nothing.
    for (const std::string& w : h.events("store"))
        EXPECT_EQ(w.rfind("SpineDataFlag_", 0), std::string::npos) << w;

    EXPECT_EQ(lastOf("scene"), "SplashScreen");
    // Only the form of the id is checked, so a different id does not break the test.
    EXPECT_TRUE(isTrackingId(lastOf("tracker"))) << lastOf("tracker");
    EXPECT_EQ(h.events("host"), std::vector<std::string>{"call_multilang 10"});
    EXPECT_TRUE(logged("MY APP IN BG INIt"));
    EXPECT_DOUBLE_EQ(director().animationInterval(), 1.0 / 60.0);
}

// A stored IsFirstTime of true marks an installation that has run before, so levelNoSeq stays 9
// and is not even rewritten. SpineResetData is the last key of the promotion loop, which starts at
// 1000: with 1000 stored, only the name under "1000" has its flag cleared and "1001" is not
// reached.
TEST_F(ShellLaunch, LaterLaunchKeepsProgressAndClearsThePromotionFlagOnce) {
    store().setBool("IsFirstTime", true);
    store().setInt("levelNoSeq", 9);
    store().setInt("SpineResetData", 1000);
    store().setString("1000", "bubbles");
    store().setString("1001", "never");
    // Ends the preparation: the store writes made here leave the trace with the next line, so the
    // counts below cover the launch alone.
    store().flush();
    h.trace().clear();

    launch();
    EXPECT_EQ(store().getInt("levelNoSeq"), 9);
    EXPECT_EQ(countOf("store", "SpineDataFlag_bubbles false"), 1);
    EXPECT_FALSE(store().contains("SpineDataFlag_never"));
    EXPECT_TRUE(logged("bubbles"));
    for (const std::string& w : h.events("store"))
        EXPECT_EQ(w.rfind("levelNoSeq", 0), std::string::npos) << w;
}

TEST_F(ShellLaunch, AHandEditedHugeSpineResetDataIsBounded) {
    // INT_MAX once meant two billion store writes at launch and an int overflow at the end.
    store().setBool("IsFirstTime", true);
    store().setInt("SpineResetData", INT_MAX);
    store().setString("1000", "first");
    store().flush();
    h.trace().clear();
    launch();
    EXPECT_EQ(countOf("store", "SpineDataFlag_first false"), 1);
    // The loop stops after 100 keys, 1000 to 1099. Only "1000" holds a name here; the other 99
    // have none and so write the bare prefix.
    EXPECT_EQ(countOf("store", "SpineDataFlag_ false"), 99);
    EXPECT_TRUE(logged("SpineResetData 2147483647 is beyond 100 names: only the first 100 are cleared"));
    // The launch puts the number back to 1000, so the next one is short again.
    EXPECT_EQ(store().getInt("SpineResetData"), 1000);
}

// Without IsFirstTime in the store this is a first launch, but a SpineResetData is present, so
// both the first-run values and the clearing loop write. The two bridge calls add writes made
// outside the launch.
TEST_F(ShellLaunch, EveryStoreWriteIsFlushedAtOnce) {
    store().setInt("SpineResetData", 1000);
    store().setString("1000", "x");
    store().flush();
    h.trace().clear();
    launch();
    demoClass::isAdColonyAdAvailable();
    demoClass::ScaleMyView("50");

    const auto& events = h.trace().events();
    int writes = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].event != "store") continue;
        ++writes;
        // A store write at the very end of the trace would have no flush after it; stopping here
        // also keeps the next line from reading past the last event.
        ASSERT_LT(i + 1, events.size());
        EXPECT_EQ(events[i + 1].event, "flush") << "after store " << events[i].words;
    }
    // A fixed count keeps the loop from passing because nothing was written. It has to change
    // whenever the launch or one of these two calls gains or loses a store write.
    EXPECT_EQ(writes, 10);
}

// MyMultiLanguageID is used only together with IsLocalAppLanguage, so both are stored before the
// launch.
TEST_F(ShellLaunch, LanguageComesFromTheStoredChoiceWhenLocal) {
    store().setBool("IsLocalAppLanguage", true);
    store().setInt("MyMultiLanguageID", 4);
    launch();
    EXPECT_EQ(LanguageID, 4);
    // The host is told 10 whatever the language.
    EXPECT_EQ(h.events("host"), std::vector<std::string>{"call_multilang 10"});
}

struct VolumeCase {
    int whichClass;
    int music;
    float volume;
};

class ShellForeground : public ShellLaunch, public ::testing::WithParamInterface<VolumeCase> {};

// On return the volume is worked out again from var_which_class and Music. With sound off, most
// screens give 0, the conclusion (15) gives 0.6 so that its narration is heard, and 0, when no
// screen has claimed the audio, gives 0.2. With sound on, the rows all give 0.2.
TEST_P(ShellForeground, MusicVolumeFollowsTheScreenThatOwnsTheAudio) {
    // The application is registered but not launched, so no screen starts and overwrites the two
    // globals set below.
    director().setApplication(&app);
    var_which_class = GetParam().whichClass;
    Music = GetParam().music;

    h.background();
    EXPECT_TRUE(director().isPaused());
    EXPECT_EQ(countOf("music-pause", ""), 1);
    EXPECT_EQ(countOf("effects-pause", ""), 1);
    EXPECT_TRUE(logged("BACK"));

    h.foreground();
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(countOf("music-resume", ""), 1);
    EXPECT_EQ(countOf("effects-resume", ""), 1);
    EXPECT_EQ(lastOf("effects-volume"), "1");
    EXPECT_FLOAT_EQ(director().sound().musicVolume(), GetParam().volume);
    // The log line belongs to the one branch that keeps the narration audible with sound off, so
    // it must be absent in the other rows.
    EXPECT_EQ(logged("in condition 1"), GetParam().whichClass == 15 && GetParam().music == 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ShellForeground,
                         ::testing::Values(VolumeCase{15, 0, 0.6f}, // conclusion narration, sound off
                                           VolumeCase{15, 1, 0.2f}, // conclusion narration, sound on
                                           VolumeCase{10, 0, 0.0f}, // experiment, sound off
                                           VolumeCase{10, 1, 0.2f}, VolumeCase{1, 0, 0.0f},
                                           VolumeCase{2, 0, 0.0f}, VolumeCase{1, 1, 0.2f},
                                           VolumeCase{0, 0, 0.2f})); // before any screen claimed the audio

// The platform may call this entry again when its surface is recreated. The first call has to
// create and launch the application, as this test registers none; later calls must only send the
// notification and keep the first frame size.
TEST_F(ShellLaunch, RendererEntryLaunchesOnceThenOnlyAnnouncesTheForeground) {
    int announced = 0;
    // Observed before the first call, so a notification wrongly sent during launch would be
    // counted too.
    director().notifications().addObserver(this, "event_come_to_foreground", [&] { ++announced; });

    rendererInit(800, 600);
    EXPECT_EQ(director().frameSize(), (Size{800, 600}));
    ASSERT_NE(director().application(), nullptr);
    EXPECT_EQ(lastOf("scene"), "SplashScreen");
    EXPECT_EQ(announced, 0);

    h.advance(0.5);
    rendererInit(1024, 768);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(director().frameSize(), (Size{800, 600}));
    // Still one tracker and one scene after two calls: the second did not launch again.
    EXPECT_EQ(h.events("tracker").size(), 1u);
    EXPECT_EQ(h.events("scene").size(), 1u);
}

// --- view scaling -----------------------------------------------------------------------------

struct LeadingIntCase {
    const char* text;
    int value;
};

class ShellLeadingInt : public ::testing::TestWithParam<LeadingIntCase> {};

// Skips leading blanks, takes at most one sign and reads digits up to the first other character,
// so "4 2" gives 4 and "+-3" gives 0. Values outside the range of int stop at INT_MAX or INT_MIN
// instead of overflowing.
TEST_P(ShellLeadingInt, ReadsLikeTheHostWritesAndSaturates) {
    EXPECT_EQ(demoClass::leadingInt(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShellLeadingInt,
    ::testing::Values(LeadingIntCase{"89", 89}, LeadingIntCase{"  \t+12px", 12}, LeadingIntCase{"-7", -7},
                      LeadingIntCase{"", 0}, LeadingIntCase{"abc", 0}, LeadingIntCase{"+-3", 0},
                      LeadingIntCase{"- 3", 0}, LeadingIntCase{"4 2", 4},
                      LeadingIntCase{"2147483647", INT_MAX}, LeadingIntCase{"2147483648", INT_MAX},
                      LeadingIntCase{"99999999999999999999999", INT_MAX},
                      LeadingIntCase{"-2147483648", INT_MIN}, LeadingIntCase{"-2147483649", INT_MIN},
                      LeadingIntCase{"-99999999999999999999999", INT_MIN}));

// Puts an empty scene on screen, because scaling acts on the running scene, and steps once so that
// it is running before a test uses it. The trace is cleared so that later store counts begin with
// the scaling calls.
class ShellViewScale : public shelltest::ShellTest {
protected:
    ShellViewScale() {
        store().setBool("Ad_Gravity_Bottom", true);
        director().runWithScene(Scene::create());
        h.step();
        h.trace().clear();
    }
    // Asked for anew each time, as one of the tests replaces the scene.
    Scene* scene() { return director().runningScene(); }
};

// The values follow from the text: pixels is the number plus 1, and target is pixels / 100 + 0.01.
// So "89" gives 90 and 0.91, and a text without digits counts as 0 and gives 1 and 0.02.
struct ScaleCase {
    const char* text;
    float pixels;
    float target;
};

class ShellViewScaleTable : public ShellViewScale, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ShellViewScaleTable, ShrinksTheSceneUnderItsTopEdgeInHalfASecond) {
    demoClass::ScaleMyView(GetParam().text);
    EXPECT_FLOAT_EQ(ScalePixels, GetParam().pixels);
    // Scaling works around the anchor, so with the anchor at the top edge that edge stays put and
    // the free space opens at the bottom, where the banner is.
    EXPECT_EQ(scene()->anchorPoint(), (Vec2{0.5f, 1.0f}));
    // The target is stored at the request, before the scene has reached it.
    EXPECT_FLOAT_EQ(store().getFloat("Scale_Ratio"), GetParam().target);
    EXPECT_TRUE(logged(std::to_string(demoClass::leadingInt(GetParam().text)) + " View Scale"));
    h.advance(0.25);
    // Halfway through, the scene must not be at the target yet; otherwise an instant jump would
    // pass as well.
    EXPECT_GT(std::fabs(scene()->scaleY() - GetParam().target), 1e-4f);
    h.advance(0.3);
    EXPECT_NEAR(scene()->scaleY(), GetParam().target, 1e-6f);
    // Only the height shrinks; the width is left at full size.
    EXPECT_FLOAT_EQ(scene()->scaleX(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, ShellViewScaleTable,
                         ::testing::Values(ScaleCase{"89", 90, 0.91f}, ScaleCase{"no digits", 1, 0.02f},
                                           ScaleCase{" 49 ", 50, 0.51f}));

TEST_F(ShellViewScale, TheSameRequestTwiceDoesNothingTheSecondTime) {
    // Far from the scale before it ("0" after "89" is 0.02 after 0.91), a scale-to used to end a
    // rounding step off its target, and the repeated request scaled the scene again.
    for (const char* text : {"89", "0", "100", "3", "89"}) {
        demoClass::ScaleMyView(text);
        // Lets the scaling finish. The repeat is recognised by comparing with the scale the scene
        // has really reached, so it has to end exactly on its target.
        h.advance(0.6);
        // Counted after the first request, so any increase comes from the repeat alone.
        const std::size_t writes = h.events("store").size();
        demoClass::ScaleMyView(text);
        EXPECT_EQ(h.events("store").size(), writes) << text;
        EXPECT_EQ(scene()->numberOfRunningActions(), 0) << text;
    }
}

// Texts a host could send that once gave scales of +-2.1e7 (a crash in the renderer) or turned
// the scene upside down: the percentage is held to 0 ... 100.
TEST_F(ShellViewScale, ExtremeRequestsStayInTheSaneRange) {
    struct Case {
        const char* text;
        float pixels;
    };
    for (const Case& c : {Case{"99999999999", 101}, Case{"2147483647", 101}, Case{"-2147483648", 1},
                          Case{"-5", 1}, Case{"100", 101}, Case{"1000000", 101}}) {
        // No row expects 100, so the check below proves that this call set ScalePixels, even where
        // two neighbouring rows both expect 101 and the scene is already at the right scale.
        ScalePixels = 100;
        demoClass::ScaleMyView(c.text);
        EXPECT_FLOAT_EQ(ScalePixels, c.pixels) << c.text;
        // The log shows the number as read, before it is held to the range: "-5" is logged as -5
        // although it scales like 0.
        EXPECT_TRUE(logged(std::to_string(demoClass::leadingInt(c.text)) + " View Scale")) << c.text;
        h.advance(0.6);
        // Held to 0 ... 100, the number gives a scale between 0.02 and 1.02, so it never reaches
        // zero or turns negative.
        EXPECT_NEAR(scene()->scaleY(), c.pixels / 100 + 0.01f, 1e-5f) << c.text;
    }
}

// The anchor moves to the bottom edge, so the space opens at the top. "79" becomes 80 pixels and a
// scale of 0.81.
TEST_F(ShellViewScale, WithTheBannerOnTopTheBottomEdgeStays) {
    store().setBool("Ad_Gravity_Bottom", false);
    demoClass::ScaleMyView("79");
    EXPECT_EQ(scene()->anchorPoint(), (Vec2{0.5f, 0.0f}));
    EXPECT_TRUE(logged("Scale :e 80.000000"));
    h.advance(0.6);
    EXPECT_FLOAT_EQ(scene()->scaleY(), 0.81f);
}

// The scale belongs to the scene object, so the ratio kept in the store is not applied to the next
// scene by itself.
TEST_F(ShellViewScale, ASceneThatReplacesTheScaledOneStartsUnscaled) {
    demoClass::ScaleMyView("89");
    h.advance(0.6);
    director().replaceScene(Scene::create());
    h.step();
    EXPECT_FLOAT_EQ(scene()->scaleY(), 1.0f);
}

// --- text lookup ------------------------------------------------------------------------------

class ShellText : public shelltest::ShellTest {
protected:
    ShellText() {
        // Named after the running test, so tests run at the same time in separate processes do not
        // overwrite each other's table.
        dir =
            std::filesystem::temp_directory_path() /
            ("quorvex-text-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
        director().setResourceDir(dir);
    }
    // Runs before the base fixture is torn down and removes the whole directory, so no table is
    // left for a later run.
    ~ShellText() override { std::filesystem::remove_all(dir); }

    // View6 gets eleven entries, 0 to 10, which is just enough for entry 10 to exist, while Short
    // has only one. The tail tells one version of the file from the next.
    void writeTable(const std::string& tail) {
        std::string entries;
        for (int i = 0; i <= 10; ++i)
            entries += "<string>View6 in " + std::to_string(i) + tail + "</string>";
        // The stream is a temporary, so the file is closed, and its text written out, at the end
        // of this statement and before any lookup. Opening it again replaces the earlier content.
        std::ofstream(dir / "multiLangText.plist") << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                                   << "<key>View6</key><array>" << entries << "</array>"
                                                   << "<key>Short</key><array><string>only</string></array>"
                                                   << "</dict></plist>";
    }
    std::filesystem::path dir;
};

// LanguageID only chooses what is logged. The returned text is entry 10 in any language, the same
// number the host is told at launch.
TEST_F(ShellText, LogsTheCurrentLanguageButReturnsEntryTen) {
    writeTable("");
    LanguageID = 3;
    EXPECT_EQ(ZynMultiLanguageString("View6"), "View6 in 10");
    EXPECT_TRUE(logged("String View6 in 3"));
    EXPECT_TRUE(logged("LanguageID 3"));
}

// Nothing is kept between lookups: a changed file takes effect at the next call, without a
// restart.
TEST_F(ShellText, ReadsTheFileAgainOnEveryCall) {
    writeTable("");
    EXPECT_EQ(ZynMultiLanguageString("View6"), "View6 in 10");
    writeTable(" (new)");
    EXPECT_EQ(ZynMultiLanguageString("View6"), "View6 in 10 (new)");
}

// Three ways to have no text: no file, a key that is not in the table, and an array too short to
// have an entry 10. All give an empty string, so callers need no separate error check.
TEST_F(ShellText, MissingTextIsEmpty) {
    EXPECT_EQ(ZynMultiLanguageString("View6"), ""); // no file at all
    writeTable("");
    EXPECT_EQ(ZynMultiLanguageString("Conclusion6"), "");
    EXPECT_EQ(ZynMultiLanguageString("Short"), "");
}

TEST_F(ShellText, ABrokenTableIsReportedOnceAndGivesEmptyText) {
    const struct {
        const char* what;
        std::string body;
        const char* says;
    } cases[] = {
        {"truncated", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>View6</key><arr", "bad XML"},
        {"an array", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>",
         "not hold a dictionary"},
        {"texts that are numbers",
         "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>View7</key><array>" +
             std::string(11 * 12, ' ') + "<integer>1</integer></array></dict></plist>",
         "View7 has no string at entry 10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(dir / "multiLangText.plist") << c.body;
        // Clears the events of the previous row. The log is handled separately, by remembering its
        // length, so that only lines added by this row are searched.
        h.trace().clear();
        const std::size_t before = h.logLines().size();
        EXPECT_EQ(ZynMultiLanguageString("View7"), "");
        // The second lookup of the same broken file must give empty text again but add no second
        // report; the count below covers both calls.
        EXPECT_EQ(ZynMultiLanguageString("View7"), "");
        std::vector<std::string> said(h.logLines().begin() + std::ptrdiff_t(before), h.logLines().end());
        const auto n = std::count_if(said.begin(), said.end(), [&](const std::string& l) {
            return l.find(c.says) != std::string::npos;
        });
        // Exactly one line must hold the expected words: 0 means the problem went unreported, 2
        // that it was reported on both calls. As the rows share one test, a report about one file
        // must not silence the next.
        EXPECT_EQ(n, 1) << (said.empty() ? "nothing said" : said.front());
    }
}

// --- host bridge ------------------------------------------------------------------------------

struct HostCase {
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*call)();
    const char* event;
    const char* words;
};

class ShellHost : public shelltest::ShellTest, public ::testing::WithParamInterface<HostCase> {};

// The whole list of events of that name is compared, so a call that reached the host twice, or
// with other words, fails as well. No application is launched first.
TEST_P(ShellHost, EachBridgeCallReachesItsHostMethod) {
    GetParam().call();
    EXPECT_EQ(h.events(GetParam().event), std::vector<std::string>{GetParam().words});
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShellHost,
    ::testing::Values(
        HostCase{[] { demoClass::ZYNPromotion_ShowMoreButton(); }, "host", "showMore"},
        HostCase{[] { demoClass::ZYNPromotion_HideMoreButton(); }, "host", "hideMore"},
        HostCase{[] { demoClass::ZYNPromotion_ShowHomeScreenPopup(true); }, "host", "mainScreenTrue"},
        HostCase{[] { demoClass::ZYNPromotion_ShowHomeScreenPopup(false); }, "host", "mainScreenFalse"},
        HostCase{[] { demoClass::My_LanguageCodeIs(10); }, "host", "call_multilang 10"},
        HostCase{[] { demoClass::ShowFullScreenAd(); }, "host", "showInterstitialAd"},
        HostCase{[] { GoogleAnalytics::sendScreen("Quorvex_X"); }, "analytics", "Quorvex_X"},
        HostCase{[] { GoogleAnalytics::setTrackerWithTrackingId("UA-12345678-9"); }, "tracker",
                 "UA-12345678-9"},
        HostCase{[] { demoClass::isAdColonyAdAvailable(); }, "messagebox",
                 "AdColony ad Available | AdColony ad Available"},
        HostCase{[] { demoClass::AdColonyVideoShown(); }, "messagebox",
                 "AdColony Video Compelte | AdColony Video Compelte"}));

// The two callbacks form a pair: the first marks an advertisement as available, and the second,
// once the video has been shown, takes the mark back.
TEST_F(ShellLaunch, VideoAdvertisementCallbacksStoreAvailability) {
    demoClass::isAdColonyAdAvailable();
    EXPECT_TRUE(store().getBool("isAdColonyAdAvailable"));
    demoClass::AdColonyVideoShown();
    EXPECT_FALSE(store().getBool("isAdColonyAdAvailable"));
}

} // namespace
