// The whole game played by the binary from a fresh install: the twelve experiments in order,
// each conclusion opening the next, and every experiment open at the end, kept on disk.
#include "play_script_support.h"

#include "engine/Store.h"

#include <chrono>
#include <filesystem>

namespace {
const std::vector<std::string> kClasses = {
    "electric_bottle_car", "Phase2_Electro",      "Electricity_from_potato",
    "Phase4_Paper",        "Phase5_Motor",        "water_experiment06",
    "Flash_Light",         "Phase8_SolarCoocker", "Smoke_rings_09",
    "Phase10_Bridge",      "homopolar_motor",     "Candle_experiment_12"};
} // namespace

TEST(WholeGamePlay, AFreshInstallPlaysAllTwelveInOrderEachOpeningTheNext) {
    const auto started = std::chrono::steady_clock::now();
    int kept = -1; // what the settings hold once the game is over
    const ScriptRun run =
        playScript("whole-game.play", "whole-game", {}, [&kept](const std::filesystem::path& dir) {
            kept = engine::Store(dir / engine::Store::kFileName).getInt("levelNoSeq");
        });
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_EQ(run.status, 0);

    std::vector<std::string> scenes = {"SplashScreen", "HelloWorld", "LevelScreen"};
    for (const std::string& c : kClasses)
        scenes.insert(scenes.end(), {"ConclusionPopup", c, "LevelScreen"});
    EXPECT_EQ(run.words("scene"), scenes);

    // Progress starts at 1 and rises by one with each conclusion, inside its experiment.
    std::vector<std::string> progress;
    for (const std::string& w : run.words("store"))
        if (w.rfind("levelNoSeq ", 0) == 0) progress.push_back(w);
    std::vector<std::string> expected;
    for (int n = 1; n <= 13; ++n)
        expected.push_back("levelNoSeq " + std::to_string(n));
    EXPECT_EQ(progress, expected);
    for (int n = 1; n <= 12; ++n) {
        const auto lab = run.first("scene", kClasses[std::size_t(n - 1)]);
        ASSERT_TRUE(lab) << n;
        const auto stored = run.first("store", "levelNoSeq " + std::to_string(n + 1), *lab);
        const auto narration = run.first("music", "ConclusionSound_" + std::to_string(n) + ".mp3 once", *lab);
        const auto list = run.first("scene", "LevelScreen", *lab);
        ASSERT_TRUE(stored && narration && list) << "experiment " << n;
        EXPECT_NEAR(*narration - *stored, 1.8, 0.02) << "experiment " << n;
        EXPECT_LT(*narration, *list) << "experiment " << n;
    }

    // What was stored survives the run: everything is open the next time the game starts.
    EXPECT_EQ(kept, 13);

    RecordProperty("simulated_seconds", std::to_string(run.trace.empty() ? 0.0 : run.trace.back().time));
    RecordProperty("wall_seconds", std::to_string(wall));
}
