// Settings hold a child's progress: whatever the file looks like, the game starts, and an
// unusable file is kept aside (never overwritten) rather than repaired or deleted.
#include "engine/Store.h"

#include "engine/Value.h"

#include <sqlite3.h>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <vector>

namespace engine {

namespace {

// A path equal to this, or empty, selects a database that vanishes with its connection; open()
// then logs no reason.
constexpr const char* kMemory = ":memory:";
// EXTRA also syncs the folder once the journal is deleted: with FULL a power cut just after a
// commit can bring the journal back and roll the commit (a child's progress) back with it.
constexpr const char* kSchema = "PRAGMA synchronous = EXTRA;"
                                "CREATE TABLE IF NOT EXISTS settings "
                                "(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
// Long enough for another copy of the game to finish a commit; short enough not to hang start-up.
constexpr int kBusyMilliseconds = 2000;
// SQLite's own companions of a database file, which belong with it when it moves.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};
// Every SQLite database starts with these 16 bytes.
constexpr char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                              'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
// Settings take a few kilobytes; a file far beyond that was not written by the game, and
// checking it page by page would hold up the launch.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// Text of nothing but blanks comes back empty. For "  12\n" the first kept character is at 2 and
// the last at 3, so 3 - 2 + 1 = 2 characters are taken: "12".
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Both range tests precede the cast, because casting a double outside int's range is undefined:
// 3e9 gives 2147483647, while -2.9 is in range and gives -2. NaN fails both tests, so a caller
// must rule it out first, as toInt does.
int clampedInt(double d) {
    if (d <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (d >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return int(d);
}

// No answer means the value does not read as a bool, and getBool then gives its fallback. NaN
// would compare unequal to 0 and pass for true, so it is turned away first.
std::optional<bool> toBool(const Value& v) {
    switch (v.type()) {
    case Value::Type::Bool:
    case Value::Type::Int:
        return v.asInt() != 0;
    case Value::Type::Real:
        if (std::isnan(v.asNumber())) return std::nullopt;
        return v.asNumber() != 0;
    case Value::Type::String: {
        const std::string t = trimmed(v.asString());
        if (t == "true") return true;
        if (t == "false") return false;
        if (const auto d = Value::parseReal(t); d && !std::isnan(*d)) return *d != 0;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<double> toNumber(const Value& v) {
    switch (v.type()) {
    case Value::Type::Bool:
    case Value::Type::Int:
    case Value::Type::Real:
        return v.asNumber();
    case Value::Type::String: {
        const std::string t = trimmed(v.asString());
        if (t == "true") return 1.0;
        if (t == "false") return 0.0;
        return Value::parseReal(t);
    }
    default:
        return std::nullopt;
    }
}

// Whole numbers and text that parses as one are taken directly; the rest goes through toNumber, so
// 2.9 gives 2 and the text "true" gives 1. toNumber can hand back NaN, which is stopped here
// before the cast.
std::optional<int> toInt(const Value& v) {
    if (v.isInt() || v.isBool()) return clampedInt(double(v.asInt()));
    if (v.isString())
        if (const auto i = Value::parseInteger(v.asString())) return clampedInt(double(*i));
    const auto d = toNumber(v);
    if (!d || std::isnan(*d)) return std::nullopt;
    return clampedInt(*d);
}

std::string boolText(bool b) {
    return b ? "true" : "false";
}

// What opening an existing file found.
struct Verdict {
    // Usable is the default, so an empty Verdict means go ahead. open() renames an Unusable file
    // out of the way but leaves an InUse one in place, since another process is working with it.
    enum Kind { Usable, Unusable, InUse } kind = Usable;
    std::string why;
};

// SQLite keeps the primary code in the low byte and detail above it: SQLITE_BUSY_SNAPSHOT is 517,
// and 517 & 0xff is 5, SQLITE_BUSY. Unmasked, such a code would make a file in use look unusable.
bool isBusy(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// The message describes the connection's latest failed call, so this must run before anything else
// uses or closes `db`.
Verdict failure(sqlite3* db, int rc) {
    return {isBusy(rc) ? Verdict::InUse : Verdict::Unusable, sqlite3_errmsg(db)};
}

// Runs a query and returns its first column, row by row.
int column0(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    // rc goes back to SQLITE_OK after each row to keep the loop going; a failed prepare skips the
    // loop. The normal end, SQLITE_DONE, is reported as SQLITE_OK, so callers have one value to
    // test.
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        rows.emplace_back(text ? text : "");
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

Verdict inspect(sqlite3* db) {
    sqlite3_busy_timeout(db, kBusyMilliseconds);
    std::vector<std::string> check;
    if (const int rc = column0(db, "PRAGMA integrity_check", check); rc != SQLITE_OK) return failure(db, rc);
    if (check.empty() || check.front() != "ok")
        return {Verdict::Unusable, "it failed the integrity check: " + (check.empty() ? "" : check.front())};

    std::vector<std::string> tables;
    // The LIKE pattern leaves out SQLite's internal tables, such as sqlite_sequence, which do not
    // tell whose file it is.
    if (const int rc = column0(
            db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'", tables);
        rc != SQLITE_OK)
        return failure(db, rc);
    if (tables.empty()) return {}; // a database that never got its table: it gets it now
    bool hasSettings = false;
    std::string list;
    for (const std::string& t : tables) {
        hasSettings = hasSettings || t == "settings";
        list += (list.empty() ? "" : ", ") + t;
    }
    // Other tables beside settings are accepted; tables without settings mean that the file
    // belongs to something else.
    if (!hasSettings) return {Verdict::Unusable, "it holds other tables (" + list + "), not settings"};

    std::vector<std::string> columns;
    if (const int rc = column0(db, "SELECT name || ':' || pk FROM pragma_table_info('settings')", columns);
        rc != SQLITE_OK)
        return failure(db, rc);
    // Names, order and key must all match: pk is 1 for the first primary key column and 0 outside
    // the key. INSERT OR REPLACE needs that key to replace a row instead of adding a second one.
    if (columns != std::vector<std::string>{"key:1", "type:0", "value:0"}) {
        std::string found;
        for (const std::string& c : columns)
            found += (found.empty() ? "" : ", ") + c.substr(0, c.rfind(':'));
        return {Verdict::Unusable,
                "its settings table has the columns (" + found + "), not (key, type, value)"};
    }
    return {};
}

// symlink_status looks at the link itself, so a link whose target is gone still counts as there.
// open() then moves the link aside as no regular file, rather than letting SQLite create a file
// where it points.
bool isThere(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

bool hasCompanion(const std::filesystem::path& file) {
    for (const char* companion : kCompanions)
        if (isThere(file.string() + companion)) return true;
    return false;
}

// What a file holds before SQLite reads it. SQLite takes any file shorter than a page for an
// empty database and overwrites it, so a few stray bytes would be lost without a word.
std::optional<std::string> notADatabase(const std::filesystem::path& file, std::uintmax_t size) {
    // A journal beside it means a write was cut short: SQLite rolls it back on open.
    if (hasCompanion(file)) return std::nullopt;
    // Shifting by 20 divides by 1048576: a file of 73400320 bytes is reported as 70 MB, past the
    // 64 allowed.
    if (size > kMaxFileBytes)
        return "it is " + std::to_string(size >> 20) + " MB, far more than settings take";
    std::ifstream in(file, std::ios::binary);
    char head[sizeof kHeader] = {};
    in.read(head, sizeof head);
    if (in.gcount() != std::streamsize(sizeof head) || !std::equal(head, head + sizeof head, kHeader))
        return "it is not a database (" + std::to_string(size) + " bytes without a database header)";
    return std::nullopt;
}

// Renames the file (and SQLite's companions of it) to the first free "<file>.corrupt-<n>".
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& error) {
    // A rename replaces an existing target on POSIX, so a free name has to be found first.
    // Companion names count too: if only "x.corrupt-1-journal" exists, n goes on to 2, as SQLite
    // would take that journal for the moved file's own.
    for (unsigned n = 1;; ++n) {
        const std::filesystem::path target = file.string() + ".corrupt-" + std::to_string(n);
        bool free = !isThere(target);
        for (const char* companion : kCompanions)
            free = free && !isThere(target.string() + companion);
        if (!free) continue;
        std::error_code ec;
        std::filesystem::rename(file, target, ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
        // A journal left under the old name would sit beside the fresh database that open()
        // creates there.
        for (const char* companion : kCompanions)
            if (isThere(file.string() + companion))
                std::filesystem::rename(file.string() + companion, target.string() + companion, ec);
        return target;
    }
}

// "file:..." would be read as a URI by some SQLite builds.
std::string sqlitePath(const std::filesystem::path& file) {
    const std::string path = file.string();
    return path.rfind("file:", 0) == 0 ? "./" + path : path;
}

} // namespace

Store::Store(std::filesystem::path file, Trace* trace, std::function<void(const std::string&)> log)
    : file_(std::move(file)), trace_(trace), log_(std::move(log)) {
    // Whatever open() had got hold of is released before the in-memory database takes its place.
    // The path is read from file_, as the parameter has been moved from.
    try {
        open();
    } catch (const std::exception& e) {
        close();
        openInMemory("settings file " + file_.string() + " could not be opened (" + e.what() +
                     "); settings are kept in memory this run");
    }
}

Store::~Store() {
    // Autocommit is off while a transaction is open, that is, while writes wait for a flush. They
    // are committed here because close() would roll them back. Unlike in flush(), a failure is
    // only reported, so the log callback must still work while the store is being destroyed.
    if (db_ && !sqlite3_get_autocommit(db_)) {
        const int rc = sqlite3_step(commit_);
        sqlite3_reset(commit_);
        if (rc != SQLITE_DONE) tell("settings not saved: " + std::string(sqlite3_errmsg(db_)));
    }
    close();
}

void Store::open() {
    const std::string path = file_.string();
    if (path.empty() || path == kMemory) {
        openInMemory({});
        return;
    }
    const std::string name = "settings file " + path;

    // An existing file passes three stages: a look at it without SQLite, then inspect(), then
    // prepareStatements(). Each later stage runs only while `verdict` is still Usable.
    if (isThere(file_)) {
        Verdict verdict;
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(file_, ec);
        if (!std::filesystem::is_regular_file(file_, ec)) {
            verdict = {Verdict::Unusable, "it is not a regular file"};
        } else if (const auto why = notADatabase(file_, ec ? 0 : size)) {
            // An empty file is what a kill during the very first launch leaves: a new store.
            if (size == 0 && !ec)
                verdict = {};
            else
                verdict = {Verdict::Unusable, *why};
        }
        if (verdict.kind == Verdict::Usable) {
            const int rc = sqlite3_open_v2(sqlitePath(file_).c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
            verdict = rc == SQLITE_OK ? inspect(db_) : failure(db_, rc);
            // SQLite opens a write-protected file read-only even when READWRITE is asked for, so a
            // successful open does not prove it can be written. The test precedes
            // prepareStatements(), which would have to write to a database lacking the table.
            if (verdict.kind == Verdict::Usable && sqlite3_db_readonly(db_, "main") == 1) {
                keepInMemory(name +
                             " cannot be written; it was read, and changes are kept in memory this run");
                return;
            }
            if (verdict.kind == Verdict::Usable && !prepareStatements())
                verdict = {Verdict::Unusable, sqlite3_errmsg(db_)};
        }
        if (verdict.kind == Verdict::Usable) {
            // Set only once the statements are ready: from here on put() records pending writes,
            // and a failed write can switch the store to memory.
            persistent_ = true;
            return;
        }
        // The connection must let go of the file before it is renamed, and db_ must be null for
        // openInMemory.
        close();
        if (verdict.kind == Verdict::InUse) {
            openInMemory(name + " is in use (" + verdict.why + "); settings are kept in memory this run");
            return;
        }
        std::string error;
        const auto moved = moveAside(file_, error);
        if (!moved) {
            openInMemory(name + " could not be used (" + verdict.why + ") nor moved aside (" + error +
                         "); settings are kept in memory this run");
            return;
        }
        // With the name free again, control leaves the if and creates a new database under the
        // original path.
        tell(name + " could not be used (" + verdict.why + "); moved it to " + moved->string() +
             " and started with empty settings");
    } else if (file_.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file_.parent_path(), ec);
        if (ec) {
            openInMemory("cannot create the folder of " + name + " (" + ec.message() +
                         "); settings are kept in memory this run");
            return;
        }
    }

    const int rc =
        sqlite3_open_v2(sqlitePath(file_).c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK && prepareStatements()) {
        persistent_ = true;
        return;
    }
    // Copied before close() frees the connection. A failed open still leaves a handle to ask and
    // to close; db_ is null only when SQLite could not allocate one.
    const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    close();
    openInMemory(name + " could not be created (" + why + "); settings are kept in memory this run");
}

// db_ must be null on entry: the open below overwrites it and would lose a live connection. An
// empty `why` marks memory that was asked for.
void Store::openInMemory(const std::string& why) {
    if (!why.empty()) tell(why);
    persistent_ = false;
    if (sqlite3_open_v2(kMemory, &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        !prepareStatements()) {
        // Nothing left to fall back on: every get gives its default, every set is dropped.
        tell("settings are not kept at all: " + std::string(db_ ? sqlite3_errmsg(db_) : "out of memory"));
        // close() leaves the statement pointers null, which is what read() and put() test before
        // doing nothing.
        close();
    }
}

// Swaps the file for a memory database in mid-run, in a fixed order: roll back the file's open
// transaction, copy its committed rows, close it, then replay the pending writes. If a key was
// flushed as 5 and a later write of 7 fails, the copy holds 5 and the replay makes it 7.
void Store::keepInMemory(const std::string& why) {
    sqlite3* memory = nullptr;
    bool copied = false;
    if (sqlite3_open_v2(kMemory, &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
        // Some failures make SQLite roll back by itself, so ROLLBACK is sent only while a
        // transaction is still open.
        if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (db_) copied = copyRows(db_, memory);
    }
    close();
    db_ = memory;
    // Cleared before the replay, so that put() does not add to pending_ again, and canNotWrite()
    // gives false instead of leading back here.
    persistent_ = false;
    if (!db_ || !prepareStatements()) {
        tell(why);
        tell("settings are not kept at all: " + std::string(db_ ? sqlite3_errmsg(db_) : "out of memory"));
        close();
        return;
    }
    tell(copied ? why : why + " (the file could not be read into memory: settings start empty)");
    // The writes since the last flush were rolled back with the file: they go on in memory.
    const std::vector<PendingWrite> again = std::move(pending_);
    pending_.clear();
    for (const PendingWrite& w : again)
        put(w.key, w.type, w.value);
}

bool Store::copyRows(sqlite3* from, sqlite3* to) {
    // Row by row rather than page by page: a copy of the pages would keep what may have made the
    // file read-only, a mark that only a newer SQLite may write it, and the copy with it.
    if (sqlite3_exec(to, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    sqlite3_stmt* rows = nullptr;
    sqlite3_stmt* insert = nullptr;
    bool copied =
        sqlite3_prepare_v2(from, "SELECT key, type, value FROM settings", -1, &rows, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(to, "INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)", -1,
                           &insert, nullptr) == SQLITE_OK;
    int rc = SQLITE_DONE;
    while (copied && (rc = sqlite3_step(rows)) == SQLITE_ROW) {
        // Binding the value itself keeps its storage class: an integer stays an integer, and the
        // NULL that stands for a NaN stays NULL.
        for (int column = 0; column < 3; ++column)
            sqlite3_bind_value(insert, column + 1, sqlite3_column_value(rows, column));
        copied = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    // A read error ends the loop too; only SQLITE_DONE shows that the last row was reached.
    copied = copied && rc == SQLITE_DONE;
    sqlite3_finalize(rows);
    sqlite3_finalize(insert);
    return copied;
}

// Picks out the failures that mean the file cannot take writes; a busy file is not among them. The
// low byte is compared: SQLITE_IOERR_WRITE is 778, and 778 & 0xff is 10, SQLITE_IOERR. Answering
// with persistent_ limits this to a store on a file, as one in memory has nothing further to fall
// back on.
bool Store::canNotWrite(int rc) const {
    switch (rc & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_PERM:
        return persistent_;
    default:
        return false;
    }
}

// The schema runs first, as preparing the SELECT or INSERT fails without the table. The chain
// stops at the first failure, leaving its message for the caller and the remaining statements
// null.
bool Store::prepareStatements() {
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
    return sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "SELECT type, value FROM settings WHERE key = ?1", -1, &select_,
                              nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)",
                              -1, &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "BEGIN", -1, &begin_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "COMMIT", -1, &commit_, nullptr) == SQLITE_OK;
}

// Finalizing or closing a null pointer does nothing, so this may be called twice or after a
// half-finished open.
void Store::close() {
    for (sqlite3_stmt** stmt : {&select_, &upsert_, &begin_, &commit_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    // An open transaction is rolled back here: callers commit first when they mean to keep it.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Store::tell(const std::string& message) const {
    if (log_)
        log_(message);
    else
        std::fprintf(stderr, "%s\n", message.c_str());
}

// A missing key, a failed query and a store without a database all give false and leave `out`
// untouched. Writes not yet flushed are found, since they sit in this same connection's
// transaction.
bool Store::read(const std::string& key, Value& out) const {
    if (!select_) return false;
    sqlite3_bind_text(select_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(select_) == SQLITE_ROW;
    if (found) {
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
        const std::string type = typeText ? typeText : "";
        const int column = sqlite3_column_type(select_, 1);
        // The type word decides for bool, int and float; a "string" row, or one with an unknown
        // word, goes by what SQLite stored.
        if (type == "bool")
            out = Value(sqlite3_column_int64(select_, 1) != 0);
        else if (type == "int")
            out = Value(sqlite3_column_int64(select_, 1));
        // SQLite keeps a NaN as NULL.
        else if (type == "float")
            out = column == SQLITE_NULL ? Value(std::nan("")) : Value(sqlite3_column_double(select_, 1));
        else if (column == SQLITE_INTEGER)
            out = Value(sqlite3_column_int64(select_, 1));
        else if (column == SQLITE_FLOAT)
            out = Value(sqlite3_column_double(select_, 1));
        else if (column == SQLITE_NULL)
            out = Value();
        else {
            // The text is fetched before its byte count, since fetching may convert the value and
            // change the count. The count sets the length, so text with a zero byte inside comes
            // back whole.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
            out = Value(std::string(text ? text : "", std::size_t(sqlite3_column_bytes(select_, 1))));
        }
    }
    // Resetting ends the read and invalidates the column pointers, so it waits until `out` is
    // filled.
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return found;
}

// keepInMemory replays through put() directly, so a replayed write is not traced a second time.
void Store::write(const std::string& key, const char* type, const Value& value, const std::string& words) {
    if (trace_) trace_->record("store", key + ' ' + words);
    put(key, type, value);
}

void Store::put(const std::string& key, const char* type, const Value& value) {
    if (!upsert_) return;
    // The first write after a flush opens a transaction and later ones join it, so a run of sets
    // costs one commit.
    if (sqlite3_get_autocommit(db_)) {
        const int rc = sqlite3_step(begin_);
        sqlite3_reset(begin_);
        if (rc != SQLITE_DONE) tell("settings: cannot start writing: " + std::string(sqlite3_errmsg(db_)));
    }
    // Noted before the write is tried, so that a failing write is itself among those keepInMemory
    // replays. Repeated keys keep their order, and the latest value wins.
    if (persistent_) pending_.push_back({key, type, value});
    sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    // SQLITE_STATIC means the word is not copied, so it must live until the bindings are cleared
    // below.
    sqlite3_bind_text(upsert_, 2, type, -1, SQLITE_STATIC);
    switch (value.type()) {
    case Value::Type::Bool:
    case Value::Type::Int:
        sqlite3_bind_int64(upsert_, 3, value.asInt());
        break;
    case Value::Type::Real:
        sqlite3_bind_double(upsert_, 3, value.asNumber());
        break;
    default: {
        const std::string& s = value.asString();
        sqlite3_bind_text(upsert_, 3, s.data(), int(s.size()), SQLITE_TRANSIENT);
    }
    }
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc == SQLITE_DONE) return;
    if (canNotWrite(rc))
        keepInMemory("settings file " + file_.string() + " cannot be written (" + sqlite3_errmsg(db_) +
                     "); changes are kept in memory this run");
    else
        tell("settings: cannot store " + key + ": " + sqlite3_errmsg(db_));
}

// The getters convert whatever type was stored: the text "2" reads as true here, while "yes" gives
// the fallback.
bool Store::getBool(const std::string& key, bool fallback) const {
    Value v;
    return read(key, v) ? toBool(v).value_or(fallback) : fallback;
}

// A number too big for int is clamped rather than replaced by the fallback, which is for a missing
// key, a NaN or a value that is no number.
int Store::getInt(const std::string& key, int fallback) const {
    Value v;
    return read(key, v) ? toInt(v).value_or(fallback) : fallback;
}

float Store::getFloat(const std::string& key, float fallback) const {
    Value v;
    if (!read(key, v)) return fallback;
    if (v.isReal()) return float(v.asNumber()); // NaN stays NaN: it is what was stored
    const auto d = toNumber(v);
    return d ? float(*d) : fallback;
}

// A stored bool or number comes back as text, so true reads "true"; a stored NULL of no known type
// gives the fallback.
std::string Store::getString(const std::string& key, const std::string& fallback) const {
    Value v;
    if (!read(key, v)) return fallback;
    switch (v.type()) {
    case Value::Type::String:
        return v.asString();
    case Value::Type::Bool:
        return boolText(v.asBool());
    case Value::Type::Int:
        return std::to_string(v.asInt());
    case Value::Type::Real:
        return Trace::formatNumber(v.asNumber());
    default:
        return fallback;
    }
}

// Only the row's existence counts: a value that no getter can convert is still contained.
bool Store::contains(const std::string& key) const {
    Value ignored;
    return read(key, ignored);
}

// The text form goes to the trace only; the database gets the value itself.
void Store::setBool(const std::string& key, bool value) {
    write(key, "bool", Value(value), boolText(value));
}

void Store::setInt(const std::string& key, int value) {
    write(key, "int", Value(value), std::to_string(value));
}

void Store::setFloat(const std::string& key, float value) {
    write(key, "float", Value(value), Trace::formatNumber(value));
}

void Store::setString(const std::string& key, const std::string& value) {
    write(key, "string", Value(value), value);
}

// If the commit finds the file busy, SQLite keeps the transaction open and pending_ stays filled,
// so the next flush tries again.
void Store::flush() {
    if (db_ && !sqlite3_get_autocommit(db_)) {
        const int rc = sqlite3_step(commit_);
        sqlite3_reset(commit_);
        if (rc == SQLITE_DONE)
            pending_.clear();
        else if (canNotWrite(rc))
            keepInMemory("settings file " + file_.string() + " cannot be written (" + sqlite3_errmsg(db_) +
                         "); changes are kept in memory this run");
        else
            tell("settings not saved: " + std::string(sqlite3_errmsg(db_)));
    }
    // Recorded and announced on each flush, even when there was nothing to commit or the commit
    // failed.
    if (trace_) trace_->record("flush");
    if (onFlush_) onFlush_();
}

std::filesystem::path Store::defaultDataDir() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "quorvex";
    // An unset or empty HOME gives way to the user's password entry. This only works out a path;
    // the folder is made when a Store opens a file in it.
    std::string home;
    if (const char* h = std::getenv("HOME"); h && h[0])
        home = h;
    else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        home = pw->pw_dir;
    return std::filesystem::path(home) / ".local" / "share" / "quorvex";
}

} // namespace engine
