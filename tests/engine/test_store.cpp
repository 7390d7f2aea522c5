// The stored settings hold a child's progress: every type must come back after a restart, a
// crash must never cost the file, and a broken file must be kept aside and replaced.
#include "engine/Store.h"
#include "engine/Trace.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

using engine::Store;
using engine::Trace;

namespace fs = std::filesystem;

namespace {

// Reads in binary mode so that comparisons are byte for byte. A file that cannot be opened gives
// an empty string, not an error.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream closes on return, so the bytes are written out before a
// Store opens the path.
void writeAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// An ASSERT can be used only in a function returning void, and it leaves just this helper: the
// calling test goes on after a failure.
void sql(const fs::path& p, const char* statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class StoreTest : public testing::Test {
protected:
    // The folder name holds the process id and the test name, so runs side by side do not share
    // files. Leftovers of an earlier run with the same name are removed first.
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("quorvex-store-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Only the path is set here; the file appears when a test or a Store makes it. Some tests
        // point file_ elsewhere before calling open().
        file_ = dir_ / Store::kFileName;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Builds a new Store on the current file_, which stands in for a restart of the program. The
    // Store is given a pointer to trace_ and a callback that captures the fixture, so it must not
    // outlive the test.
    std::unique_ptr<Store> open() {
        return std::make_unique<Store>(file_, &trace_,
                                       [this](const std::string& line) { log_.push_back(line); });
    }

    fs::path dir_;
    fs::path file_;
    Trace trace_;
    // What the Store reports about its file. Tests expect it to be empty after an ordinary open.
    std::vector<std::string> log_;
};

} // namespace

TEST_F(StoreTest, EveryTypeSurvivesAReopen) {
    // The length is given because a plain C string would end at the NUL and leave just "a".
    const std::string withNul("a\0b", 3);
    {
        auto store = open();
        EXPECT_TRUE(store->isPersistent());
        store->setBool("IsFirstTime", true);
        store->setBool("Ad_Gravity_Bottom", false);
        store->setInt("levelNoSeq", 13);
        store->setInt("min", INT_MIN);
        store->setInt("max", INT_MAX);
        store->setFloat("Scale_Ratio", 0.91f);
        // Far too small for a fixed number of decimals: text such as "0.000000" would come back as
        // 0. The floats are compared exactly below, so storing must not round them.
        store->setFloat("tiny", 1e-30f);
        store->setFloat("inf", INFINITY);
        store->setString("1000", "Spine name with spaces, ünïcode\nand a newline");
        store->setString("empty", "");
        store->setString("nul", withNul);
        // The block ends right after the flush and closes this store, so the values read below
        // come from the file and not from memory.
        store->flush();
    }
    auto store = open();
    EXPECT_TRUE(store->getBool("IsFirstTime"));
    // The default is the opposite of the stored value, so false can come only from the file.
    EXPECT_FALSE(store->getBool("Ad_Gravity_Bottom", true));
    EXPECT_EQ(store->getInt("levelNoSeq"), 13);
    EXPECT_EQ(store->getInt("min"), INT_MIN);
    EXPECT_EQ(store->getInt("max"), INT_MAX);
    EXPECT_EQ(store->getFloat("Scale_Ratio"), 0.91f);
    EXPECT_EQ(store->getFloat("tiny"), 1e-30f);
    EXPECT_EQ(store->getFloat("inf"), INFINITY);
    EXPECT_EQ(store->getString("1000"), "Spine name with spaces, ünïcode\nand a newline");
    // A stored empty string is a value, not an absent key: the fallback must not be used.
    EXPECT_EQ(store->getString("empty", "fallback"), "");
    EXPECT_TRUE(store->contains("empty"));
    EXPECT_EQ(store->getString("nul"), withNul);
    EXPECT_TRUE(log_.empty());
}

// Each getter is asked without and with a default: first the type's own false, 0 or "" comes back,
// then the caller's value.
TEST_F(StoreTest, AbsentKeysGiveTheirDefaults) {
    auto store = open();
    EXPECT_FALSE(store->contains("levelNoSeq"));
    EXPECT_FALSE(store->getBool("IsFirstTime"));
    EXPECT_TRUE(store->getBool("IsFirstTime", true));
    EXPECT_EQ(store->getInt("levelNoSeq"), 0);
    EXPECT_EQ(store->getInt("levelNoSeq", 5), 5);
    EXPECT_EQ(store->getFloat("Scale_Ratio"), 0.0f);
    EXPECT_EQ(store->getFloat("Scale_Ratio", 1.5f), 1.5f);
    EXPECT_EQ(store->getString("1000"), "");
    EXPECT_EQ(store->getString("1000", "none"), "none");
}

TEST_F(StoreTest, AnotherTypeIsConvertedOnRead) {
    auto store = open();
    store->setInt("i", 3);
    store->setInt("zero", 0);
    store->setFloat("f", -2.75f);
    store->setBool("b", true);
    store->setString("s-int", " 42 ");
    store->setString("s-real", "0.5");
    store->setString("s-true", "true");
    store->setString("s-false", "false");
    store->setString("s-word", "wheel");

    EXPECT_EQ(store->getFloat("i"), 3.0f);
    EXPECT_TRUE(store->getBool("i"));
    // Asked with the default true, so the false has to come from converting the stored 0.
    EXPECT_FALSE(store->getBool("zero", true));
    EXPECT_EQ(store->getString("i"), "3");
    // -2.75 is cut to -2; rounding down would give -3.
    EXPECT_EQ(store->getInt("f"), -2); // towards 0
    EXPECT_TRUE(store->getBool("f"));
    EXPECT_EQ(store->getString("f"), "-2.75");
    EXPECT_EQ(store->getInt("b"), 1);
    EXPECT_EQ(store->getFloat("b"), 1.0f);
    EXPECT_EQ(store->getString("b"), "true");
    // Blanks around a number in a string are skipped, so " 42 " reads as 42.
    EXPECT_EQ(store->getInt("s-int"), 42);
    EXPECT_EQ(store->getInt("s-real"), 0);
    EXPECT_EQ(store->getFloat("s-real"), 0.5f);
    EXPECT_TRUE(store->getBool("s-true"));
    EXPECT_FALSE(store->getBool("s-false", true));
    // The words true and false count as booleans even when read as numbers, so "true" gives 1.
    EXPECT_EQ(store->getInt("s-true"), 1);
    // "wheel" is neither a number nor a boolean word. A failed conversion acts like an absent key
    // and gives the caller's default.
    EXPECT_EQ(store->getInt("s-word", 9), 9);
    EXPECT_EQ(store->getFloat("s-word", 9.5f), 9.5f);
    EXPECT_TRUE(store->getBool("s-word", true));

    // A set replaces the value and its type.
    store->setString("i", "text now");
    EXPECT_EQ(store->getString("i"), "text now");
    EXPECT_EQ(store->getInt("i", -1), -1);
}

TEST_F(StoreTest, WritesAndFlushesAreTraced) {
    auto store = open();
    store->setInt("levelNoSeq", 7);
    store->setBool("IsFirstTime", true);
    store->setFloat("Scale_Ratio", 0.91f);
    store->setFloat("one", 1.0f);
    store->setString("1000", "Spine A");
    store->flush();
    std::vector<std::string> words;
    for (const auto& e : trace_.events())
        words.push_back(e.event + " " + e.words);
    // A flush has no words of its own, so joining event and words leaves a space at the end.
    // Numbers use the short form: 0.91f is "0.91" and 1.0f is "1".
    EXPECT_EQ(words, (std::vector<std::string>{"store levelNoSeq 7", "store IsFirstTime true",
                                               "store Scale_Ratio 0.91", "store one 1", "store 1000 Spine A",
                                               "flush "}));
}

TEST_F(StoreTest, KeysAreOnlyKeysWhateverTheyHold) {
    // Quotes, pieces of SQL, a format pattern and the empty key all have to be treated as data. A
    // key pasted into the statement text would break the statement or touch other rows.
    const std::vector<std::string> keys{
        "'; DROP TABLE settings; --", "\"", "a'b", "", "x' OR '1'='1", "SpineDataFlag_%s", "key with spaces"};
    {
        auto store = open();
        // Key i gets the value i + 1: the values differ, so mixed-up keys show, and none is 0,
        // which is what an absent key would give.
        for (std::size_t i = 0; i < keys.size(); ++i)
            store->setInt(keys[i], int(i) + 1);
        store->flush();
    }
    auto store = open();
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store->getInt(keys[i]), int(i) + 1) << keys[i];
    // "a" would exist if the key a'b had been cut off at its quote.
    EXPECT_FALSE(store->contains("a"));
    EXPECT_TRUE(log_.empty());
}

TEST_F(StoreTest, FlushedWritesSurviveAKill) {
    // The child is killed mid-run: after its flush, and again with writes still open.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Store store(file_, nullptr, [](const std::string&) { _exit(3); });
        store.setInt("levelNoSeq", 4);
        store.setString("1000", "kept");
        store.flush();
        // Enough to spill out of SQLite's page cache, so the kill leaves a half-written file and
        // its journal behind.
        const std::string filler(2000, 'x');
        // 4000 values of 2000 bytes make about 8 MB, all written after the last flush.
        for (int i = 0; i < 4000; ++i)
            store.setString("unflushed" + std::to_string(i), filler);
        store.setInt("levelNoSeq", 99);
        // Without a journal on disk there would be no half-done write to recover from, and the
        // kill would prove nothing.
        if (!fs::exists(file_.string() + "-journal")) _exit(5);
        // SIGKILL cannot be caught, so neither the Store's destructor nor a last commit gets to
        // run.
        kill(getpid(), SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child has to have died by the signal; an _exit from one of its checks ends the test here
    // and prints the raw status.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    // Opening has to roll the unfinished writes back from the journal without taking the file for
    // a broken one. levelNoSeq is therefore 4 again, not 99, and nothing is moved aside.
    auto store = open();
    EXPECT_TRUE(log_.empty()) << log_.front();
    EXPECT_EQ(store->getInt("levelNoSeq"), 4);
    EXPECT_EQ(store->getString("1000"), "kept");
    EXPECT_FALSE(store->contains("unflushed0"));
    EXPECT_FALSE(fs::exists(file_.string() + ".corrupt-1"));
    // The recovered file must take new writes as well. The store is reset before the reopen, so
    // the 5 is read back from disk.
    store->setInt("levelNoSeq", 5);
    store->flush();
    store.reset();
    EXPECT_EQ(open()->getInt("levelNoSeq"), 5);
}

TEST_F(StoreTest, ClosingWithoutFlushKeepsTheFileSound) {
    {
        auto store = open();
        store->setInt("levelNoSeq", 2);
        store->flush();
        // This write has no flush after it; it is the store's destructor at the end of the block
        // that has to commit it.
        store->setInt("levelNoSeq", 3);
    }
    auto store = open();
    EXPECT_TRUE(log_.empty());
    // Not promised by flush(); a plain close commits as well.
    EXPECT_EQ(store->getInt("levelNoSeq"), 3);
}

TEST_F(StoreTest, AnUnusableFileIsMovedAsideAndReplaced) {
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 bytes(11);
    std::string noise(4096, '\0');
    for (char& c : noise)
        c = char(bytes());
    // For each case, what names it in failure output, make puts the unusable thing at the path,
    // and reason is a piece of text the single log line must contain.
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason;
    } cases[] = {
        {"random bytes", [&](const fs::path& p) { writeAll(p, noise); }, "not a database"},
        // SQLite would take a file shorter than a page for an empty database and overwrite it.
        {"a single byte", [](const fs::path& p) { writeAll(p, "x"); }, "not a database (1 bytes"},
        {"a huge file",
         [](const fs::path& p) {
             // The length 16 keeps the NUL that ends SQLite's file signature. The file thus begins
             // like a real database, and its size is what has to stop it.
             writeAll(p, std::string("SQLite format 3\0", 16));
             // Grows the file to 65 times 1048576 bytes without building that much data in memory;
             // the added part reads as zeros.
             fs::resize_file(p, 65u << 20);
         },
         "65 MB"},
        {"a text file", [](const fs::path& p) { writeAll(p, "levelNoSeq=7\n"); }, "not a database"},
        {"a database with another table",
         [](const fs::path& p) {
             // A sound database that belongs to something else: the Store must leave it as it is
             // and not add its own table to it.
             sql(p, "CREATE TABLE scores (name TEXT, points INT); INSERT INTO scores VALUES ('a', 1)");
         },
         "other tables (scores)"},
        {"a settings table with other columns",
         [](const fs::path& p) { sql(p, "CREATE TABLE settings (key TEXT, value TEXT)"); },
         "columns (key, value)"},
        {"a damaged database",
         [&](const fs::path& p) {
             // The columns are those of a proper settings table. 2000 rows make the file longer
             // than three pages of 4096 bytes, so there is a fourth one to damage.
             sql(p, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                    "INSERT INTO settings SELECT 'key' || i, 'int', i FROM n");
             std::string db = readAll(p);
             ASSERT_GT(db.size(), 3 * 4096u);
             // Offset 12288 is the start of the fourth 4096-byte page. The first page stays whole,
             // so the file still looks like a database, and the damage shows only when the Store
             // looks further in.
             db.replace(3 * 4096, 1500, noise.substr(0, 1500)); // a leaf page, header and cells
             writeAll(p, db);
         },
         ""},
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case left a working store at this path and its broken file under
        // .corrupt-1. Both must go, or make would start from the wrong file and the next one moved
        // aside would get the number 2.
        fs::remove_all(file_);
        fs::remove_all(file_.string() + ".corrupt-1");
        // Cleared for each case, because the size check below counts the lines of this case alone.
        log_.clear();
        c.make(file_);
        const bool folder = fs::is_directory(file_);
        // Taken before the Store touches the path, as the reference for the moved file. A folder
        // has no bytes to read.
        const std::string before = folder ? "" : readAll(file_);

        auto store = open();
        ASSERT_EQ(log_.size(), 1u);
        EXPECT_NE(log_[0].find(c.reason), std::string::npos) << log_[0];
        EXPECT_NE(log_[0].find(file_.string() + ".corrupt-1"), std::string::npos) << log_[0];
        // The moved file must match byte for byte. Comparing inside EXPECT_TRUE prints just a
        // false on failure, where EXPECT_EQ would print both contents, up to 65 MB each.
        if (folder)
            EXPECT_TRUE(fs::is_directory(file_.string() + ".corrupt-1"));
        else
            EXPECT_TRUE(readAll(file_.string() + ".corrupt-1") == before);

        EXPECT_TRUE(store->isPersistent());
        // key1 is a row of the damaged database. The replacement starts empty, and nothing is
        // carried over from the broken file.
        EXPECT_FALSE(store->contains("key1"));
        store->setInt("levelNoSeq", 6);
        store->flush();
        store.reset();
        EXPECT_EQ(open()->getInt("levelNoSeq"), 6);
        // The reopen finds the good replacement, so it must not add a second report.
        EXPECT_EQ(log_.size(), 1u);
    }
}

TEST_F(StoreTest, AnEmptyFileIsANewStore) {
    // What a kill during the very first launch leaves behind.
    writeAll(file_, "");
    {
        auto store = open();
        EXPECT_TRUE(store->isPersistent());
        store->setInt("levelNoSeq", 1);
        store->flush();
    }
    EXPECT_EQ(open()->getInt("levelNoSeq"), 1);
    EXPECT_TRUE(log_.empty()) << log_.front();
    EXPECT_FALSE(fs::exists(file_.string() + ".corrupt-1"));
}

// Runs `check` as a user who cannot write what root made (root writes anywhere), or as
// ourselves when we are not root; gtest failures in a child show in its output and its status.
void asPlainUser(const std::function<void()>& check) {
    if (getuid() != 0) {
        check();
        return;
    }
    // Giving up root cannot be undone within a process, so a child does it and the parent keeps
    // its rights for the cleanup. What check changes in memory stays in the child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group has to change first: once the user id is dropped, the process may no longer
        // set its group.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
        check();
        // A gtest failure in the child is unknown to the parent, so the exit status carries it
        // over. _exit also keeps the child out of the fixture's TearDown.
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST_F(StoreTest, AFileThatCannotBeWrittenIsReadAndChangesStayInMemory) {
    {
        auto store = open();
        store->setInt("levelNoSeq", 9);
        store->flush();
    }
    const std::string before = readAll(file_);
    // In the second case the file itself may be written, but SQLite has to create its journal
    // beside it, and the read-only folder forbids that.
    const struct {
        const char* what;
        fs::perms folder, file;
    } cases[] = {
        {"a read-only file", fs::perms(0755), fs::perms(0444)},
        {"a read-only folder", fs::perms(0555), fs::perms(0666)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::permissions(dir_, c.folder);
        fs::permissions(file_, c.file);
        asPlainUser([&] {
            auto store = open();
            EXPECT_EQ(store->getInt("levelNoSeq"), 9);
            // Three rounds of set and flush, so that a report made at each failed write would show
            // as more than one line.
            for (int i = 10; i < 13; ++i) {
                store->setInt("levelNoSeq", i);
                store->flush();
            }
            EXPECT_EQ(store->getInt("levelNoSeq"), 12) << "the run goes on with its progress";
            EXPECT_FALSE(store->isPersistent());
            ASSERT_EQ(log_.size(), 1u) << "told once";
            EXPECT_NE(log_[0].find("cannot be written"), std::string::npos) << log_[0];
            EXPECT_NE(log_[0].find("kept in memory"), std::string::npos) << log_[0];
        });
        // Write permission is given back before the test ends, because TearDown cannot delete
        // files from a folder it may not write to.
        fs::permissions(dir_, fs::perms(0755));
        fs::permissions(file_, fs::perms(0644));
        EXPECT_TRUE(readAll(file_) == before) << "the file is untouched";
        EXPECT_FALSE(fs::exists(file_.string() + ".corrupt-1"));
    }
}

TEST_F(StoreTest, AFileOnlyANewerSqliteMayWriteIsReadAndChangesStayInMemory) {
    {
        auto store = open();
        store->setInt("levelNoSeq", 9);
        store->flush();
    }
    // The header's write version says a later file format: SQLite reads it but will not write it.
    std::string bytes = readAll(file_);
    // Byte 18 is the write version and byte 19 the read version. Leaving 19 alone is what keeps
    // the file readable.
    bytes[18] = 4;
    writeAll(file_, bytes);
    auto store = open();
    EXPECT_EQ(store->getInt("levelNoSeq"), 9);
    store->setInt("levelNoSeq", 10);
    store->flush();
    EXPECT_EQ(store->getInt("levelNoSeq"), 10) << "the run goes on with its progress";
    EXPECT_FALSE(store->isPersistent());
    ASSERT_EQ(log_.size(), 1u) << "told once";
    EXPECT_NE(log_[0].find("kept in memory"), std::string::npos) << log_[0];
    // The 10 lives in memory alone; on disk the 9 and the altered header byte remain.
    EXPECT_EQ(readAll(file_), bytes) << "the file is untouched";
}

TEST_F(StoreTest, MovedAsideFilesAreNeverOverwritten) {
    // Number 1 is taken before the Store runs, so the two broken files have to get 2 and 3.
    writeAll(file_.string() + ".corrupt-1", "older");
    writeAll(file_, "broken once");
    (void)open();
    // The open above has already put a new store at this path; overwriting it breaks the file a
    // second time.
    writeAll(file_, "broken twice");
    (void)open();
    EXPECT_EQ(readAll(file_.string() + ".corrupt-1"), "older");
    EXPECT_EQ(readAll(file_.string() + ".corrupt-2"), "broken once");
    EXPECT_EQ(readAll(file_.string() + ".corrupt-3"), "broken twice");
    EXPECT_EQ(log_.size(), 2u);
}

TEST_F(StoreTest, AMissingFolderIsCreated) {
    file_ = dir_ / "deep" / "er" / Store::kFileName;
    // The temporary Store is destroyed at the end of the statement, and that close commits the
    // value without a flush. The folders deep and er do not exist beforehand.
    open()->setInt("levelNoSeq", 2);
    EXPECT_TRUE(fs::is_regular_file(file_));
    EXPECT_EQ(open()->getInt("levelNoSeq"), 2);
    EXPECT_TRUE(log_.empty());
}

TEST_F(StoreTest, NoPlaceForAFileKeepsTheSettingsInMemory) {
    writeAll(dir_ / "plain-file", "x");
    // A folder cannot be made below a regular file, whoever runs the test, so this also fails for
    // root, whom permissions would not stop.
    file_ = dir_ / "plain-file" / Store::kFileName; // its folder would have to be a file
    auto store = open();
    EXPECT_FALSE(store->isPersistent());
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("kept in memory"), std::string::npos) << log_[0];
    store->setInt("levelNoSeq", 3);
    EXPECT_EQ(store->getInt("levelNoSeq"), 3);
}

TEST(Store, InMemoryOnRequest) {
    // ":memory:" is SQLite's own name for a database without a file. The last check makes sure it
    // was not taken for a file name in the working directory.
    Store store(":memory:");
    EXPECT_FALSE(store.isPersistent());
    store.setBool("IsFirstTime", true);
    store.flush();
    EXPECT_TRUE(store.getBool("IsFirstTime"));
    EXPECT_FALSE(fs::exists(":memory:"));
}

TEST(Store, DefaultDataDirFollowsXdg) {
    // Copies the value, since a pointer from getenv may go stale once setenv is called. The
    // optional keeps an unset variable apart from one set to an empty string.
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto xdg = saved("XDG_DATA_HOME");
    const auto home = saved("HOME");

    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(Store::defaultDataDir(), fs::path("/data/home/quorvex"));
    // A relative XDG_DATA_HOME must be ignored as if it were unset, so the result falls back to
    // .local/share below HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", "/home/kid", 1);
    EXPECT_EQ(Store::defaultDataDir(), fs::path("/home/kid/.local/share/quorvex"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Store::defaultDataDir(), fs::path("/home/kid/.local/share/quorvex"));

    // XDG_DATA_HOME was unset just above, so nothing is left to do if it was unset at the start.
    // HOME was overwritten and needs the extra branch that removes it.
    if (xdg) setenv("XDG_DATA_HOME", xdg->c_str(), 1);
    if (home)
        setenv("HOME", home->c_str(), 1);
    else
        unsetenv("HOME");
}
