// The program's contract with scripts and tests: the command line, the script language, the
// trace it writes and its exit codes, played headless against a stand-in game.
#include "CommandLine.h"
#include "DesktopApp.h"
#include "PlayScript.h"
#include "ProbeGame.h"
#include "StoredSetting.h"

#include "engine/Director.h"
#include "engine/Harness.h"
#include "engine/Store.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads in binary, so traces can be compared byte for byte. A file that cannot be opened gives an
// empty string, not an error, which is why callers also check for content.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A newline ending the text adds no empty last entry, and empty text gives an empty list.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

// Matches the whole line, time stamp included, so a right event at the wrong time counts as
// absent.
bool hasLine(const std::vector<std::string>& ls, const std::string& line) {
    return std::find(ls.begin(), ls.end(), line) != ls.end();
}

// --- the script language ---------------------------------------------------------------------

TEST(PlayScript, ReadsEveryCommandAndSkipsCommentsAndBlanks) {
    std::istringstream in("# title first\n"
                          "\n"
                          "wait 1.5\n"
                          "tap 512 100   # the lamp\n"
                          "drag 10 20 30 40\n"
                          "drag 10 20 30 40 2\n"
                          "down 1 2\nmove 3 4\nup 5 6\n"
                          "back\nbackground\nforeground\n"
                          "host-scale 89 px\n"
                          "host-video-available\nhost-video-shown\n"
                          "screenshot out/title screen.png\n"
                          "dump tree.txt\n");
    const app::PlayScript s = app::PlayScript::parse(in, "all.play");
    using K = app::CommandKind;
    // The kinds stand in script order. Drag appears twice because it is given once with four
    // numbers and once with a fifth, the duration.
    const std::vector<K> kinds{K::Wait,           K::Tap,        K::Drag,      K::Drag,
                               K::Down,           K::Move,       K::Up,        K::Back,
                               K::Background,     K::Foreground, K::HostScale, K::HostVideoAvailable,
                               K::HostVideoShown, K::Screenshot, K::Dump};
    // Stops the test on a wrong count, since the loop and the checks below index straight into the
    // list.
    ASSERT_EQ(s.commands().size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(s.commands()[i].kind, kinds[i]) << i;
    EXPECT_EQ(s.commands()[0].line, 3);
    EXPECT_EQ(s.commands()[0].numbers, std::vector<float>{1.5f});
    EXPECT_EQ(s.commands()[1].numbers, (std::vector<float>{512, 100}));
    EXPECT_EQ(s.commands()[2].numbers.size(), 4u);
    EXPECT_EQ(s.commands()[3].numbers.back(), 2.0f);
    // Text arguments keep their inner spaces: "89 px" and the screenshot path below arrive whole
    // rather than cut at the first space.
    EXPECT_EQ(s.commands()[10].text, "89 px");
    EXPECT_EQ(s.commands()[13].text, "out/title screen.png");
}

TEST(PlayScript, ABadLineIsRefusedWithItsFileAndLine) {
    struct Case {
        const char* line;
        const char* says;
    };
    // The limits split by how far the number gets: 1e30 fits a float and is refused by the range
    // check, while 1e39 is beyond the largest float, about 3.4e38, and so fails as a number.
    const Case cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"tap 10", "'tap' takes 2 numbers, got 1"},
        {"tap 1 2 3", "'tap' takes 2 numbers, got 3"},
        {"tap ten 2", "'ten' is not a number"},
        {"wait 1s", "'1s' is not a number"},
        {"wait -1", "cannot be negative"},
        {"drag 1 2 3", "'drag' takes 4 or 5 numbers, got 3"},
        {"back 1", "'back' takes 0 numbers, got 1"},
        {"screenshot", "'screenshot' needs an argument"},
        {"host-scale   # nothing", "'host-scale' needs an argument"},
        {"Tap 1 2", "unknown command 'Tap'"},
        // Durations and places no run can mean: they once ran zero frames, or 1.8e9 of them,
        // or touched at NaN.
        {"wait 1e9", "cannot be more than 86400 s"},
        {"wait 1e30", "cannot be more than 86400 s"},
        {"wait 3e7", "cannot be more than 86400 s"},
        {"drag 1 1 2 2 1e30", "cannot be more than 86400 s"},
        {"tap 3e38 -3e38", "a coordinate cannot be beyond"},
        {"drag 1 1 2e7 2", "a coordinate cannot be beyond"},
        {"wait 1e39", "'1e39' is not a number"},
    };
    for (const Case& c : cases) {
        // The bad line is always the third, after a command and a comment, so the reported number
        // shows that comment lines are counted and that good lines around it do not hide the
        // error.
        std::istringstream in(std::string("wait 1\n# fine so far\n") + c.line + "\nwait 1\n");
        try {
            (void)app::PlayScript::parse(in, "demo.play");
            // Records the failure without leaving the loop, so the remaining cases are still
            // tried.
            ADD_FAILURE() << c.line << " was accepted";
        } catch (const app::ScriptError& e) {
            EXPECT_EQ(e.line(), 3) << c.line;
            const std::string what = e.what();
            // A search that may match at position 0 alone, which makes it a test for a prefix.
            EXPECT_EQ(what.rfind("demo.play:3: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
}

TEST(PlayScript, AByteOrderMarkStartingTheFileIsNotACommand) {
    // The last escape ends at the "w" because that is not a hex digit; a command starting with a
    // to f here would be swallowed into the escape.
    std::istringstream in("\xEF\xBB\xBFwait 1\ntap 1 2\n");
    const app::PlayScript s = app::PlayScript::parse(in, "bom.play");
    ASSERT_EQ(s.commands().size(), 2u);
    EXPECT_EQ(s.commands()[0].kind, app::CommandKind::Wait);
    // Only at the very start: elsewhere it is a typing slip like any other.
    std::istringstream later("wait 1\n\xEF\xBB\xBFwait 1\n");
    EXPECT_THROW((void)app::PlayScript::parse(later, "bom.play"), app::ScriptError);
}

TEST(PlayScript, TheLongestWaitRunsEveryFrame) {
    // framesFor turns seconds into frames by this interval, so it is set first. A day at 60 frames
    // a second is 5,184,000 frames, well within an int; 1e30 seconds is held at the largest int
    // and NaN becomes 0.
    engine::Director::instance().setAnimationInterval(1.0 / 60);
    EXPECT_EQ(engine::framesFor(86400), 86400 * 60);
    EXPECT_EQ(engine::framesFor(1e30), std::numeric_limits<int>::max());
    EXPECT_EQ(engine::framesFor(std::nan("")), 0);
}

// --- stored settings from --set --------------------------------------------------------------

TEST(StoredSetting, ValuesAreTypedByTheirKey) {
    // An in-memory database, so the test leaves no file behind.
    engine::Store store(":memory:");
    struct Case {
        const char* assignment;
        app::SettingType type;
    };
    // The key decides the type, not the look of the value: "0" is a Bool under IsLocalAppLanguage,
    // and a key made of digits takes any text, even none. SpineDataFlag_ is a prefix that accepts
    // a name after it.
    const Case cases[] = {
        {"levelNoSeq=7", app::SettingType::Int},
        {"IsFirstTime=true", app::SettingType::Bool},
        {"IsLocalAppLanguage=0", app::SettingType::Bool},
        {"MyMultiLanguageID=3", app::SettingType::Int},
        {"Scale_Ratio=0.91", app::SettingType::Float},
        {"Ad_Gravity_Bottom=false", app::SettingType::Bool},
        {"SpineResetData=1000", app::SettingType::Int},
        {"SpineIndex=-2", app::SettingType::Int},
        {"IsAppOpenFirsTime_Spine=1", app::SettingType::Bool},
        {"SpineDataFlag_rocket=true", app::SettingType::Bool},
        {"isAdColonyAdAvailable=false", app::SettingType::Bool},
        {"1000=rocket game", app::SettingType::String},
        {"1001=", app::SettingType::String},
    };
    for (const Case& c : cases) {
        const app::StoredSetting s = app::StoredSetting::parse(c.assignment);
        EXPECT_EQ(s.type, c.type) << c.assignment;
        s.writeTo(store);
    }
    EXPECT_EQ(store.getInt("levelNoSeq"), 7);
    EXPECT_TRUE(store.getBool("IsFirstTime"));
    // The default passed is true, so getting false proves that the stored 0 was read and not the
    // fallback.
    EXPECT_FALSE(store.getBool("IsLocalAppLanguage", true));
    EXPECT_FLOAT_EQ(store.getFloat("Scale_Ratio"), 0.91f);
    EXPECT_EQ(store.getInt("SpineIndex"), -2);
    EXPECT_TRUE(store.getBool("SpineDataFlag_rocket"));
    EXPECT_EQ(store.getString("1000"), "rocket game");
}

TEST(StoredSetting, UnknownKeysAndWrongValuesAreRefused) {
    // Each entry breaks one rule: no equals sign, wrong letter case, an unknown key, a bare
    // prefix, a value of the wrong type or none, a number that is not finite, or a key that mixes
    // digits with letters.
    for (const char* bad :
         {"levelNoSeq", "levelnoseq=1", "Music=1", "SpineDataFlag_=true", "levelNoSeq=seven",
          "levelNoSeq=7.5", "levelNoSeq=", "IsFirstTime=yes", "Scale_Ratio=big", "Scale_Ratio=inf", "10a=x"})
        EXPECT_THROW((void)app::StoredSetting::parse(bad), app::SettingError) << bad;
}

// --- options ---------------------------------------------------------------------------------

struct Parsed {
    // Empty when parsing ends the program, whether by an error or by --help; code then tells the
    // two apart. It starts at -1, which no expected status equals.
    std::optional<app::CommandLine> options;
    int code = -1;
    std::string out, err;
};

Parsed parse(std::vector<const char*> args) {
    // The parser expects argv as main gets it, so the program's name goes in front before the size
    // and pointer are taken.
    args.insert(args.begin(), "quorvex");
    std::ostringstream out, err;
    Parsed p;
    p.options = app::CommandLine::parse(int(args.size()), args.data(), out, err, p.code);
    p.out = out.str();
    p.err = err.str();
    return p;
}

TEST(CommandLine, ReadsEveryOption) {
    const fs::path script = fs::temp_directory_path() / "quorvex-cli-options.play";
    // The script must exist, since a missing one is refused while parsing. The unnamed stream
    // closes at the end of this statement, so the text is on disk before parse reads it.
    std::ofstream(script) << "wait 1\n";
    const Parsed p = parse({"--headless", "--script", script.c_str(), "--trace", "-", "--trace-log",
                            "--data-dir", "/tmp/q", "--set", "levelNoSeq=4", "--set", "1000=x", "--seed",
                            "42", "--resources", "/tmp", "--fullscreen", "--window", "800x600"});
    ASSERT_TRUE(p.options) << p.err;
    const app::CommandLine& o = *p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, script);
    EXPECT_EQ(o.trace, "-");
    EXPECT_TRUE(o.traceLog);
    EXPECT_EQ(o.dataDir, fs::path("/tmp/q"));
    ASSERT_EQ(o.settings.size(), 2u);
    EXPECT_EQ(o.settings[1].key, "1000");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.resources, fs::path("/tmp"));
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.window, (engine::Size{800, 600}));

    // With no arguments the seed and trace stay unset rather than zero or empty, and the window
    // takes its default size.
    const Parsed none = parse({});
    ASSERT_TRUE(none.options);
    EXPECT_FALSE(none.options->seed);
    EXPECT_FALSE(none.options->trace);
    EXPECT_EQ(none.options->window, (engine::Size{1024, 768}));
    fs::remove(script);
}

TEST(CommandLine, BadOptionsExitWithTwoAndSayWhy) {
    struct Case {
        std::vector<const char*> args;
        const char* says;
    };
    // The limits are tried from both sides: 0 and 13 lie just outside the 12 experiments. The
    // stray IsFirstTime=true shows that --set takes a single value, and the last case that --demo
    // cannot be combined with --script.
    const std::vector<Case> cases{
        {{"--bogus"}, "--bogus"},
        {{"--window", "800by600"}, "800by600"},
        {{"--window", "0x600"}, "WIDTHxHEIGHT"},
        {{"--set", "Music=1"}, "'Music' is not a stored setting"},
        {{"--set", "levelNoSeq=abc"}, "takes an integer"},
        {{"--script", "/no/such/script.play"}, "/no/such/script.play"},
        {{"--resources", "/no/such/dir"}, "/no/such/dir"},
        {{"--seed", "many"}, "many"},
        {{"--set", "levelNoSeq=1", "IsFirstTime=true"}, "IsFirstTime=true"},
        {{"--unlock", "0"}, "--unlock"},
        {{"--unlock", "13"}, "--unlock"},
        {{"--unlock", "six"}, "six"},
        {{"--demo", "13"}, "from 1 to 12, or all"},
        {{"--demo", "six"}, "from 1 to 12, or all"},
        {{"--demo", "6", "--script", "/etc/hostname"}, "--script"},
    };
    for (const Case& c : cases) {
        const Parsed p = parse(c.args);
        EXPECT_FALSE(p.options) << c.args.front();
        EXPECT_EQ(p.code, app::kExitUsage) << c.args.front();
        EXPECT_NE(p.err.find(c.says), std::string::npos) << p.err;
    }
}

TEST(CommandLine, HelpListsOptionsCommandsAndEventsAndVersionNamesTheProgram) {
    const Parsed help = parse({"--help"});
    // Help gives no options although nothing is wrong, so a caller has to look at the code, 0
    // here, and not at the missing options alone.
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.code, 0);
    for (const char* word : {"--headless",
                             "--script",
                             "--trace",
                             "--trace-log",
                             "--data-dir",
                             "--set",
                             "--seed",
                             "--resources",
                             "--fullscreen",
                             "--window",
                             "--version",
                             "wait S",
                             "drag X1 Y1 X2 Y2 [S]",
                             "host-video-available",
                             "screenshot FILE",
                             "dump FILE",
                             "effect-loop",
                             "messagebox",
                             "levelNoSeq int",
                             "Exit status"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;

    const Parsed version = parse({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out.rfind("quorvex ", 0), 0u) << version.out;
}

// --- headless runs ---------------------------------------------------------------------------

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests apart when several run at once; what an
        // earlier process with the same id left is removed below.
        dir_ = fs::temp_directory_path() / ("quorvex-cli-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "res");
        // The probe's marker: 20 x 20 of green.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888);
        // The green of 200 is 0xc8, which the screenshot test looks for as 0x00c800.
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 200, 0, 255));
        IMG_SavePNG(s, (dir_ / "res" / "probe.png").c_str());
        SDL_FreeSurface(s);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Plays `script` headless with the probe game; returns the exit status.
    int play(const std::string& script, std::vector<std::string> extra = {},
             const std::string& traceName = "trace") {
        std::ofstream(dir_ / "s.play") << script;
        std::vector<std::string> args{"--headless",
                                      "--script",
                                      (dir_ / "s.play").string(),
                                      "--trace",
                                      (dir_ / traceName).string(),
                                      "--trace-log",
                                      "--data-dir",
                                      (dir_ / "data").string(),
                                      "--resources",
                                      (dir_ / "res").string()};
        // The extra options must be added before argv is filled: it holds pointers into these
        // strings, and a vector that grows afterwards may move them.
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<const char*> argv{"quorvex"};
        for (const std::string& a : args)
            argv.push_back(a.c_str());
        std::ostringstream out, err;
        int code = -1;
        auto options = app::CommandLine::parse(int(argv.size()), argv.data(), out, err, code);
        // A refused command line or script returns its status here, before an application exists;
        // otherwise the status comes from the run itself.
        if (!options) return code;
        return app::DesktopApp(std::move(*options), probeGame()).run();
    }
    std::vector<std::string> trace(const std::string& name = "trace") { return lines(readFile(dir_ / name)); }

    fs::path dir_;
};

TEST_F(HeadlessRun, PlaysTouchesKeysAndHostCallsOnTheVirtualClock) {
    // Time moves in whole frames of 1/60 s, and commands that need no frame follow one another at
    // the same instant. That makes each time stamp below a frame number divided by 60.
    ASSERT_EQ(play("wait 0.5\n"
                   "tap 100 200\n"
                   "drag 10 10 110 10 0.1\n"
                   "back\nbackground\nforeground\n"
                   "host-scale 89 px\nhost-video-available\nhost-video-shown\n"
                   "wait 0.01\ntap 1 1\n"),
              0);
    const auto t = trace();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.front(), "0.000 log frame 1024x768");
    EXPECT_TRUE(hasLine(t, "0.000 music MAIN SCREEN.mp3 loop"));
    // wait 0.5 is 30 frames; the finger goes down then, and is lifted one frame later.
    EXPECT_TRUE(hasLine(t, "0.500 log began 100.0 200.0 frame 30"));
    // Frame 31 over 60 is 0.5167, written as 0.517. The sound and the store write share the stamp
    // because the probe makes both while handling the lifted touch.
    EXPECT_TRUE(hasLine(t, "0.517 log ended 100.0 200.0 frame 31"));
    EXPECT_TRUE(hasLine(t, "0.517 effect Tap.mp3"));
    EXPECT_TRUE(hasLine(t, "0.517 store levelNoSeq 1"));
    // drag over 0.1 s: six frames, one move after each, the last at the end point.
    EXPECT_TRUE(hasLine(t, "0.517 log began 10.0 10.0 frame 31"));
    EXPECT_EQ(std::count_if(t.begin(), t.end(),
                            [](const std::string& l) { return l.find(" log moved ") != l.npos; }),
              6);
    // The drag begins on frame 31, where the tap ended, and takes six frames: 37 over 60 is 0.617.
    // The last move and the lift fall on the same frame.
    EXPECT_TRUE(hasLine(t, "0.617 log moved 110.0 10.0 frame 37"));
    EXPECT_TRUE(hasLine(t, "0.617 log ended 110.0 10.0 frame 37"));
    // None of these commands takes a frame, so they all carry the time at which the drag ended.
    for (const char* line :
         {"0.617 log back", "0.617 log background", "0.617 log foreground", "0.617 log host-scale [89 px]",
          "0.617 messagebox AdColony ad Available | AdColony ad Available", "0.617 log video shown"})
        EXPECT_TRUE(hasLine(t, line)) << line;
    // The wait brings the clock from frame 37 to 38; the tap goes down there and lifts on 39, and
    // 39 over 60 is 0.650, when the sound plays.
    EXPECT_TRUE(hasLine(t, "0.650 effect Tap.mp3")) << "wait 0.01 is one whole frame";
}

TEST_F(HeadlessRun, SameScriptAndSeedGiveTheSameTraceByteForByte) {
    // The probe draws a number from 1 to 1000 every half second, so three seconds give several
    // draws and two seeds are very unlikely to agree on all of them.
    const std::string script = "wait 2\ntap 300 300\nwait 1\n";
    for (const auto& [seed, name] : {std::pair{"7", "a"}, {"7", "b"}, {"8", "c"}}) {
        fs::remove_all(dir_ / "data"); // each run starts from a first launch
        ASSERT_EQ(play(script, {"--seed", seed}, name), 0);
    }
    const std::string a = readFile(dir_ / "a");
    // Makes sure random draws reached the trace; without them, equal files would prove nothing
    // about the seed.
    EXPECT_NE(a.find("log tick"), std::string::npos);
    EXPECT_EQ(a, readFile(dir_ / "b"));
    EXPECT_NE(a, readFile(dir_ / "c")) << "the seed reaches the game's random source";
}

TEST_F(HeadlessRun, SettingsGivenBeforeLaunchAreStoredButNotTraced) {
    ASSERT_EQ(play("tap 1 1\n", {"--set", "levelNoSeq=7", "--set", "1000=rocket"}), 0);
    const auto t = trace();
    // The launch line reads the store, so 7 here shows the setting was in place before the game
    // started.
    EXPECT_TRUE(hasLine(t, "0.000 log launch levelNoSeq 7"));
    EXPECT_FALSE(hasLine(t, "0.000 store levelNoSeq 7"));
    // The tap goes down on frame 0 and lifts one frame later, at 0.017, and the probe adds its
    // first tap to the 7 it finds.
    EXPECT_TRUE(hasLine(t, "0.017 store levelNoSeq 8"));
    // Opens the file anew after the run, so what it reads came from disk and not from the run's
    // own store.
    engine::Store again(dir_ / "data" / "settings.sqlite");
    EXPECT_EQ(again.getInt("levelNoSeq"), 8) << "the game's own writes were flushed to the data dir";
    EXPECT_EQ(again.getString("1000"), "rocket");
}

TEST_F(HeadlessRun, UnlockRaisesProgressInAWayAFirstLaunchKeepsAndNeverLowersIt) {
    // Opens and closes its own store on each call, so every check sees what the last run left on
    // disk. The runs share one data directory, and each starts from the progress before it.
    const auto stored = [this] {
        engine::Store s(dir_ / "data" / "settings.sqlite");
        return std::pair{s.getBool("IsFirstTime"), s.getInt("levelNoSeq")};
    };
    ASSERT_EQ(play("wait 0.1\n", {"--unlock", "6"}), 0);
    EXPECT_TRUE(hasLine(trace(), "0.000 log launch levelNoSeq 6"));
    EXPECT_EQ(stored(), (std::pair{true, 6})) << "marked as launched, so a first launch keeps it";
    ASSERT_EQ(play("wait 0.1\n", {"--unlock", "3"}), 0);
    EXPECT_EQ(stored().second, 6);
    ASSERT_EQ(play("wait 0.1\n", {"--unlock", "9"}), 0);
    EXPECT_EQ(stored().second, 9);
    // The stored 9 drops to 4: --unlock 2 alone would leave it at 9, but --set may also lower it.
    ASSERT_EQ(play("wait 0.1\n", {"--unlock", "2", "--set", "levelNoSeq=4"}), 0);
    EXPECT_EQ(stored().second, 4) << "an explicit --set has the last word";
}

TEST_F(HeadlessRun, ADemoPlaysItsScriptOnThrowawaySettingsAndLeavesTheChildsAlone) {
    fs::create_directories(dir_ / "res" / "play");
    std::ofstream(dir_ / "res" / "play" / "experiment03.play") << "wait 0.5\ntap 100 100\nscreenshot shot.png\n";
    std::ofstream(dir_ / "res" / "play" / "experiment05.play") << "wait 0.2\n";
    // A script without an experiment number in its name, which the list of demos below must leave
    // out.
    std::ofstream(dir_ / "res" / "play" / "notes.play") << "wait 1\n";
    // Gives the child's settings a known state, level 2, which the last check of this test
    // compares after all the demos.
    ASSERT_EQ(play("wait 0.1\n", {"--set", "IsFirstTime=true", "--set", "levelNoSeq=2"}), 0);

    // Asks for the paths in order of experiment; "all" depends on that, as the last demo is
    // expected to be 5.
    EXPECT_EQ(app::DesktopApp::demoScripts(dir_ / "res", app::kAllDemos),
              (std::vector<fs::path>{dir_ / "res" / "play" / "experiment03.play",
                                     dir_ / "res" / "play" / "experiment05.play"}));
    // Caught by hand instead of with EXPECT_THROW, because the message must name both the missing
    // experiment and those that exist.
    try {
        (void)app::DesktopApp::demoScripts(dir_ / "res", 7);
        ADD_FAILURE() << "no demo of 7, yet no error";
    } catch (const app::DemoError& e) {
        EXPECT_NE(std::string(e.what()).find("experiment 7 has no demo"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("demos there are: 3, 5"), std::string::npos) << e.what();
    }

    // Builds its own arguments because play() passes --script, which --demo refuses. It uses the
    // same data directory as the child's settings, so a demo that wrote there would be noticed.
    const auto demo = [this](const char* which) {
        std::vector<std::string> args{"quorvex", "--headless", "--demo", which, "--trace", (dir_ / "demo").string(),
                                      "--trace-log", "--data-dir", (dir_ / "data").string(), "--resources",
                                      (dir_ / "res").string()};
        std::vector<const char*> argv;
        for (const std::string& a : args)
            argv.push_back(a.c_str());
        std::ostringstream out, err;
        int code = -1;
        auto options = app::CommandLine::parse(int(argv.size()), argv.data(), out, err, code);
        return options ? app::DesktopApp(std::move(*options), probeGame()).run() : code;
    };
    ASSERT_EQ(demo("3"), 0);
    const auto t = trace("demo");
    EXPECT_TRUE(hasLine(t, "0.000 log launch levelNoSeq 3")) << "the demo opens its experiment";
    EXPECT_TRUE(std::any_of(t.begin(), t.end(), [](const std::string& l) { return l.find("began") != l.npos; }));
    EXPECT_FALSE(fs::exists(dir_ / "shot.png") || fs::exists("shot.png")) << "a demo writes no files";
    ASSERT_EQ(demo("all"), 0);
    EXPECT_TRUE(hasLine(trace("demo"), "0.000 log launch levelNoSeq 5")) << "the last demo of all";
    // 7 is a valid number, so parsing accepts it and the failure comes from the run; 13 would be a
    // usage error instead.
    EXPECT_EQ(demo("7"), app::kExitFailure);

    engine::Store child(dir_ / "data" / "settings.sqlite");
    // Demo 3 taps the probe, which writes levelNoSeq, so this would no longer be 2 if the demo had
    // used the child's store.
    EXPECT_EQ(child.getInt("levelNoSeq"), 2) << "the child's progress is untouched";
}

TEST_F(HeadlessRun, DumpAndScreenshotShowTheCurrentFrame) {
    const fs::path png = dir_ / "shot.png", tree = dir_ / "tree.txt";
    // The window is half the default size each way, so the dump must still show the scene's own
    // coordinates while the picture shrinks to 512 by 384.
    ASSERT_EQ(play("wait 0.1\nscreenshot " + png.string() + "\ndump " + tree.string() + "\n",
                   {"--window", "512x384"}),
              0);
    const std::string dump = readFile(tree);
    EXPECT_EQ(dump.rfind("Scene ", 0), 0u) << dump;
    // The four spaces place the marker two levels below the scene, inside the probe's layer. Name,
    // position and z order are those given in ProbeLayer::init.
    EXPECT_NE(
        dump.find("\n    marker picture=probe.png pos=512,384 scale=1,1 rot=0 opacity=255 visible=1 z=1 "
                  "actions=0\n"),
        std::string::npos)
        << dump;

    SDL_Surface* shot = IMG_Load(png.c_str());
    ASSERT_NE(shot, nullptr) << SDL_GetError();
    EXPECT_EQ(shot->w, 512) << "drawn at the frame size";
    EXPECT_EQ(shot->h, 384);
    // The loaded picture may have another pixel layout; converting it to 32 bits a pixel lets px
    // read each one as a single number.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    auto px = [&](int x, int y) {
        // The pitch counts bytes in a row and may include padding, so a quarter of it is the step
        // between rows in pixels. The mask drops alpha and leaves red, green and blue.
        return static_cast<Uint32*>(argb->pixels)[y * argb->pitch / 4 + x] & 0xffffff;
    };
    // Position 512,384 halves to 256,192 in this frame, the centre of the marker. The point 10,10
    // lies far outside it and must be black.
    EXPECT_EQ(px(256, 192), 0x00c800u) << "the marker in the middle";
    EXPECT_EQ(px(10, 10), 0u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(shot);
}

TEST_F(HeadlessRun, ABadScriptLineStopsTheRunBeforeAnythingStarts) {
    EXPECT_EQ(play("wait 1\ntap 1\n"), app::kExitUsage);
    EXPECT_FALSE(fs::exists(dir_ / "trace")) << "nothing ran";
    EXPECT_FALSE(fs::exists(dir_ / "data"));
}

TEST_F(HeadlessRun, FailuresWhileRunningExitWithOneAndNameTheLine) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(play("wait 0.1\nscreenshot /no/such/dir/shot.png\n"), app::kExitFailure);
    // Ends the capture, so messages from the two runs below go to the real stderr. Both commands
    // are well formed, which is why the status is a failure and not a usage error.
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("s.play:2: screenshot:"), std::string::npos) << err;
    EXPECT_EQ(play("dump /no/such/dir/tree.txt\n"), app::kExitFailure);
    // The parent directory of the trace does not exist, so a run whose script is fine must still
    // report failure.
    EXPECT_EQ(play("wait 1\n", {}, "no/such/dir/trace"), app::kExitFailure) << "the trace cannot be written";
}

} // namespace
