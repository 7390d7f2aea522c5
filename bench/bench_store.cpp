// What the settings' durability costs at launch: the launch's eight writes, each flushed, on
// the settings file as the game keeps it (synchronous = EXTRA, rollback journal), against the
// same statements on raw SQLite with the faster, less safe settings.
#include "engine/Store.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

std::filesystem::path benchFile(const char* name) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("quorvex-bench-store-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / name;
    std::filesystem::remove(file);
    return file;
}

// Opening the settings and the writes of a later launch, as every start of the game does.
void BM_StoreLaunch(benchmark::State& state) {
    const auto file = benchFile("settings.sqlite");
    for (auto _ : state) {
        engine::Store store(file, nullptr, [](const std::string&) {});
        for (const char* key :
             {"SpineDataFlag_x", "IsAppOpenFirsTime_Spine", "Ad_Gravity_Bottom", "IsFirstTime"}) {
            store.setBool(key, true);
            store.flush();
        }
        for (const char* key : {"SpineIndex", "SpineResetData", "levelNoSeq"}) {
            store.setInt(key, 7);
            store.flush();
        }
        store.setFloat("Scale_Ratio", 1.0f);
        store.flush();
    }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_StoreLaunch)->Unit(benchmark::kMillisecond);

// The same on raw SQLite: synchronous OFF (0), NORMAL (1), FULL (2), EXTRA (3), and FULL in WAL
// mode (4).
void BM_SqliteLaunch(benchmark::State& state) {
    static const char* const kModes[] = {"PRAGMA synchronous = OFF", "PRAGMA synchronous = NORMAL",
                                         "PRAGMA synchronous = FULL", "PRAGMA synchronous = EXTRA",
                                         "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL"};
    const auto file = benchFile("raw.sqlite");
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, kModes[state.range(0)], nullptr, nullptr, nullptr);
        sqlite3_exec(
            db,
            "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
            nullptr, nullptr, nullptr);
        for (int i = 0; i < 8; ++i) {
            const std::string sql = "BEGIN; INSERT OR REPLACE INTO settings VALUES ('key" +
                                    std::to_string(i) + "', 'int', 7); COMMIT";
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_close(db);
    }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_SqliteLaunch)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

} // namespace
