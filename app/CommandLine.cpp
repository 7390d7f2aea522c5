/*
 * Turns the program's arguments into a CommandLine value, or into an exit code when the program
 * should stop. Each option is declared to CLI11 and bound either to a field of the result or to a
 * local variable; after CLI11 has parsed them, the stored settings, the window size and the demo
 * choice get checks of their own. Locals are then copied into the result only for options that
 * were given, so the caller can tell a default from a choice. An empty return goes with exitCode
 * already set and the text already written to the given streams.
 */
#include "CommandLine.h"

#include <CLI/CLI.hpp>

#include <map>
#include <ostream>
#include <regex>

#ifndef QUORVEX_VERSION
// A fallback for builds that do not define the version.
#define QUORVEX_VERSION "0.0.0"
#endif

namespace app {

namespace {

// A raw string, printed by --help with its line breaks as they stand. Nothing in this file reads
// the script, trace or dump formats, so a change to them has to be repeated here by hand.
constexpr const char* kFooter = R"(Script (one command a line, '#' starts a comment; design units of the
1024 x 768 canvas, origin bottom left):
  wait S                 advance S seconds (whole frames of 1/60 s, rounded up)
  down X Y               finger down
  move X Y               finger moves
  up X Y                 finger lifted
  tap X Y                down, one frame, up
  drag X1 Y1 X2 Y2 [S]   down at 1; one move a frame along the line over S seconds
                         (default 0.5); up at 2
  back                   the device back key
  background             the app goes to the background
  foreground             the app comes back
  host-scale TEXT        the host's view-scale request with TEXT
  host-video-available   the host says a video advertisement is ready
  host-video-shown       the host says the video was shown
  screenshot FILE        draw the current frame into a PNG
  dump FILE              write the running scene's node tree

Trace (one event a line: simulated time with three decimals, the event, its words):
  scene CLASS, music FILE loop|once, music-volume V, music-pause, music-resume,
  music-stop, effect FILE, effect-loop FILE, effect-stop FILE, effects-stop,
  effects-pause, effects-resume, effects-volume V, analytics NAME, tracker ID,
  host METHOD [ARG], messagebox TITLE | TEXT, store KEY VALUE, flush, caption TEXT, log TEXT

Dump (one node a line, two spaces a depth, children in drawing order):
  NAME picture=FILE pos=X,Y scale=SX,SY rot=R opacity=O visible=0|1 z=Z actions=N

Stored settings for --set: levelNoSeq int, IsFirstTime bool, IsLocalAppLanguage bool,
  MyMultiLanguageID int, Scale_Ratio float, Ad_Gravity_Bottom bool, SpineResetData int,
  SpineIndex int, IsAppOpenFirsTime_Spine bool, SpineDataFlag_NAME bool,
  isAdColonyAdAvailable bool, Captions bool, decimal keys such as 1000 string.
  On a first launch (no IsFirstTime stored yet) the game stores levelNoSeq=1 itself: use
  --unlock N to open experiments, or also --set IsFirstTime=true.

Demo: --demo N plays tests/play/experimentNN.play (installed with the game) on throwaway
  settings: the experiment opens whatever the progress, and nothing is stored. In a window
  it plays in real time and any click, touch or key ends it and returns to the title.

Keys in a window: mouse or first finger = touch; Escape, Backspace = back key; F11 = full screen.

Exit status: 0 when the script ran to its end; 2 for a bad option or script line (the message
names the line); 1 for any other failure.)";

// The check without its name in the help's type column ("FILE", not "FILE:FILE").
CLI::Validator quiet(const CLI::Validator& check) {
    // Works on a copy, because ready-made checks such as CLI::ExistingFile are shared constants;
    // the test itself stays the same.
    CLI::Validator v = check;
    v.description("");
    return v;
}

// The whole text must match, so 1024X768 passes and 1024x768px does not. At most five digits a
// side keeps std::stoi within int; 0x768 fits the pattern but fails the test for at least 1. size
// is written only on success.
bool parseWindowSize(const std::string& text, engine::Size& size) {
    static const std::regex pattern(R"(([0-9]{1,5})[xX]([0-9]{1,5}))");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) return false;
    const int w = std::stoi(m[1]), h = std::stoi(m[2]);
    if (w < 1 || h < 1) return false;
    size = engine::Size{float(w), float(h)};
    return true;
}

} // namespace

std::optional<CommandLine> CommandLine::parse(int argc, const char* const* argv, std::ostream& out,
                                              std::ostream& err, int& exitCode) {
    CommandLine cl;
    CLI::App cli{"Quorvex: twelve home-science experiments for children.", "quorvex"};
    cli.footer(kFooter);
    cli.set_version_flag("--version", std::string("quorvex ") + QUORVEX_VERSION);

    // CLI11 keeps references to these and fills them during cli.parse, so they must live until
    // then.
    std::string script, dataDir, resources, window;
    std::vector<std::string> sets;
    std::uint64_t seed = 1;
    cli.add_flag("--headless", cl.headless,
                 "No window and no audio device; simulated time runs as fast as it can");
    cli.add_option("--script", script,
                   "Play FILE, then exit (in a window: played in real time, then the game goes on)")
        ->check(quiet(CLI::ExistingFile))
        ->type_name("FILE");
    std::string trace;
    auto* traceOpt = cli.add_option("--trace", trace, "Write the trace to FILE (- is standard output)")
                         ->type_name("FILE|-");
    cli.add_flag("--trace-log", cl.traceLog, "Also write every platform log line to the trace");
    cli.add_flag("--verbose", cl.verbose, "Show the platform log (the game's debug lines) on stderr");
    auto* dataOpt = cli.add_option("--data-dir", dataDir,
                                   "Where the stored settings live (default: the user's data directory)")
                        ->type_name("DIR");
    // Each --set takes one value only: without allow_extra_args(false) a vector option would also
    // swallow the words after it. Repeating the option appends to sets in the order given.
    cli.add_option("--set", sets,
                   "Store a value before launch, typed by the stored-settings table (repeatable; "
                   "on a first launch the game stores levelNoSeq=1 over it, see below)")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false);
    auto* seedOpt =
        cli.add_option("--seed", seed, "Seed of the random source (headless default: 1)")->type_name("N");
    auto* resOpt =
        cli.add_option("--resources", resources, "Where the asset files are (default: Resources next to the binary, or ../share/quorvex)")
            ->check(quiet(CLI::ExistingDirectory))
            ->type_name("DIR");
    cli.add_flag("--fullscreen", cl.fullscreen, "Start in full screen (F11 toggles it)");
    auto* windowOpt = cli.add_option("--window", window, "Window size (default 1024x768)")->type_name("WxH");
    const std::map<std::string, engine::RendererChoice> renderers{{"auto", engine::RendererChoice::Auto},
                                                                  {"gpu", engine::RendererChoice::Gpu},
                                                                  {"software", engine::RendererChoice::Software}};
    // The transformer turns the word into the enum value before it is stored, whatever its case:
    // GPU and gpu both give RendererChoice::Gpu. An unknown word ends as a ParseError below.
    cli.add_option("--renderer", cl.renderer,
                   "Draw with the graphics card, SDL's software renderer, or whichever suits the machine "
                   "(default auto)")
        ->transform(CLI::CheckedTransformer(renderers, CLI::ignore_case).description(""))
        ->type_name("auto|gpu|software");
    int frames = 0;
    auto* framesOpt = cli.add_option("--frames", frames, "Stop after N frames have been shown (start-up timing)")
                          ->check(CLI::Range(1, 10000000).description(""))
                          ->type_name("N");
    int unlock = 0;
    auto* unlockOpt =
        cli.add_option("--unlock", unlock,
                       "Open the first N experiments: stored progress is raised to N, never lowered")
            ->check(quiet(CLI::Range(1, kExperiments)))
            ->type_name("N");
    cli.add_flag("--captions", cl.captions,
                 "Show the words of each voice-over (stored for good with --set Captions=true)");
    std::string demo;
    // Kept as text because it takes either a number or the word all; the range is tested after
    // parsing.
    auto* demoOpt = cli.add_option("--demo", demo, "Play experiment N by itself (1-12), or all of them in order")
                        ->type_name("N|all");

    try {
        // CLI11 reports help and version requests by exception too. Those types derive from
        // ParseError, so their handlers must stand before it, or --help would end as a usage
        // error.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        exitCode = cli.exit(e, out, err);
        return std::nullopt;
    } catch (const CLI::CallForAllHelp& e) {
        exitCode = cli.exit(e, out, err);
        return std::nullopt;
    } catch (const CLI::CallForVersion& e) {
        exitCode = cli.exit(e, out, err);
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        // Printed here rather than through cli.exit, which would return CLI11's own error number
        // instead of kExitUsage.
        err << "quorvex: " << e.what() << "\nRun with --help for the options.\n";
        exitCode = kExitUsage;
        return std::nullopt;
    }

    try {
        // Parsed in the order given; the first bad one ends the run.
        for (const std::string& s : sets)
            cl.settings.push_back(StoredSetting::parse(s));
    } catch (const SettingError& e) {
        err << "quorvex: " << e.what() << "\nRun with --help for the stored settings.\n";
        exitCode = kExitUsage;
        return std::nullopt;
    }
    // Tested only when the option was given; otherwise cl.window keeps the default it was built
    // with.
    if (windowOpt->count() > 0 && !parseWindowSize(window, cl.window)) {
        err << "quorvex: --window " << window << ": expected WIDTHxHEIGHT, such as 1024x768\n";
        exitCode = kExitUsage;
        return std::nullopt;
    }
    if (demoOpt->count() > 0 && !script.empty()) {
        err << "quorvex: --demo plays its own script: give --demo or --script, not both\n";
        exitCode = kExitUsage;
        return std::nullopt;
    }
    if (demoOpt->count() > 0) {
        if (demo == "all") {
            cl.demo = kAllDemos;
        } else {
            static const std::regex number("[0-9]{1,2}");
            // Two digits at most, so std::stoi cannot throw; any other text becomes 0, which the
            // range test turns away. 07 gives 7, and -1 gives 0 and the error message.
            const int n = std::regex_match(demo, number) ? std::stoi(demo) : 0;
            if (n < 1 || n > kExperiments) {
                err << "quorvex: --demo " << demo << ": expected an experiment from 1 to " << kExperiments
                    << ", or all\n";
                exitCode = kExitUsage;
                return std::nullopt;
            }
            cl.demo = n;
        }
    }
    // count() tells whether an option was given, which the value cannot: --seed 1 equals the
    // local's starting value, yet must still reach cl.seed.
    if (unlockOpt->count() > 0) cl.unlock = unlock;
    if (!script.empty()) cl.script = script;
    if (traceOpt->count() > 0) cl.trace = trace;
    if (dataOpt->count() > 0) cl.dataDir = dataDir;
    if (resOpt->count() > 0) cl.resources = resources;
    if (seedOpt->count() > 0) cl.seed = seed;
    if (framesOpt->count() > 0) cl.frames = frames;
    exitCode = kExitOk;
    return cl;
}

} // namespace app
