// The game's stored settings (progress, language, view scale...): typed values by key in one
// SQLite file. Writes collect in a transaction that flush() commits, so a crash loses at most
// the writes since the last flush, and never the file.
//
//   engine::Store store(engine::Store::defaultDataDir() / engine::Store::kFileName, &trace);
//   if (!store.getBool("IsFirstTime")) { store.setBool("IsFirstTime", true); store.setInt("levelNoSeq", 1); }
//   store.flush();
#pragma once

#include "engine/Trace.h"
#include "engine/Value.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Store {
public:
    /// The file name of the settings inside the data folder.
    static constexpr const char* kFileName = "settings.sqlite";

    /// Opens the settings in `file`, creating it (and its folder) when missing; ":memory:"
    /// keeps them in memory only. An empty file is a new store. A file that cannot be used (not
    /// a database, damaged, another table layout, unreadable, over 64 MB) is renamed to
    /// "<file>.corrupt-<n>" (first free n from 1) and replaced by empty settings; `log`
    /// (default: stderr) is told why and where it went. A file that can be read but not
    /// written is read, and changes live in memory for the run (told once); so do they when
    /// writing fails later (a read-only folder, a full disk). Never throws: when no file can
    /// be made at all the settings live in memory. Each write and flush is recorded in `trace`
    /// when given.
    explicit Store(std::filesystem::path file, Trace* trace = nullptr,
                   std::function<void(const std::string&)> log = {});
    /// Commits writes not yet flushed.
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// The value under `key`, or `fallback` when absent. A value stored with another type is
    /// converted: numbers and bools into each other (a float to an int truncates towards 0),
    /// and text holding "true", "false" or a number; any other text gives `fallback`.
    [[nodiscard]] bool getBool(const std::string& key, bool fallback = false) const;
    [[nodiscard]] int getInt(const std::string& key, int fallback = 0) const;
    [[nodiscard]] float getFloat(const std::string& key, float fallback = 0.0f) const;
    /// Text as stored; a bool reads "true" / "false", a number its plain decimal.
    [[nodiscard]] std::string getString(const std::string& key, const std::string& fallback = {}) const;
    /// True when a value of any type is stored under `key`.
    [[nodiscard]] bool contains(const std::string& key) const;

    /// Replaces the value under `key` (whatever its type was) and records "store KEY VALUE".
    /// Durable only after flush().
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    /// Commits every write so far to the file and records "flush".
    void flush();
    /// Replaces what runs after each flush has committed (default: nothing); a browser copies
    /// the file to its lasting storage there.
    void setFlushHandler(std::function<void()> handler) { onFlush_ = std::move(handler); }

    /// The file given to the constructor.
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }
    /// False when the settings live in memory only (asked for, no file could be made, or the
    /// file cannot be written).
    [[nodiscard]] bool isPersistent() const { return persistent_; }

    /// The user's data folder for the game: $XDG_DATA_HOME/quorvex, else ~/.local/share/quorvex.
    [[nodiscard]] static std::filesystem::path defaultDataDir();

private:
    void open();
    void openInMemory(const std::string& why);
    /// Copies every setting of `from` into `to` (made empty here); false when not all could be.
    static bool copyRows(sqlite3* from, sqlite3* to);
    /// Goes on in memory with a copy of what the file holds, the unflushed writes replayed;
    /// tells `why` once.
    void keepInMemory(const std::string& why);
    /// Whether a failed step means the file cannot take writes (as opposed to a bad value).
    [[nodiscard]] bool canNotWrite(int rc) const;
    [[nodiscard]] bool prepareStatements();
    void close();
    /// Fills `out` with what is stored under `key`; false when nothing is.
    bool read(const std::string& key, Value& out) const;
    /// Records the write in the trace, then puts it.
    void write(const std::string& key, const char* type, const Value& value, const std::string& words);
    void put(const std::string& key, const char* type, const Value& value);
    void tell(const std::string& message) const;

    std::filesystem::path file_;
    Trace* trace_ = nullptr;
    std::function<void(const std::string&)> log_;
    std::function<void()> onFlush_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    bool persistent_ = false;
    /// Writes since the last flush, to replay if the file turns out not to take them.
    struct PendingWrite {
        std::string key;
        const char* type;
        Value value;
    };
    std::vector<PendingWrite> pending_;
};

} // namespace engine
