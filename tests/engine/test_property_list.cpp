// Property lists carry the text table and the particle definitions: read every type, and make a
// broken file say which file and what is wrong.
#include "engine/PropertyList.h"
#include "engine/Value.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

using engine::PropertyList;
using engine::PropertyListError;
using engine::Value;

namespace {
const std::filesystem::path kData = QUORVEX_TEST_DATA;

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}
} // namespace

TEST(PropertyList, ReadsTheTextTable) {
    const Value table = PropertyList::loadFile(kData / "multiLangText.plist");
    ASSERT_TRUE(table.isDictionary());
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table["View1"].size(), 3u);
    // A bare & or < is not allowed in XML text, so these characters must come back decoded from
    // their escaped form.
    EXPECT_EQ(table["View1"].at(0).asString(), "Build a car that runs on air & a bottle.");
    // An empty string keeps its place in the row, so the columns after it do not shift.
    EXPECT_EQ(table["View2"].at(1), Value(""));
    EXPECT_EQ(table["View2"].at(2).asString(), "Reibe den Ballon an deinen Haaren – schnell!");
    EXPECT_EQ(table["Conclusion1"].at(0).asString(), "The air pushes back: <action> and reaction.");
    // Spaces at both ends of a string belong to the text and are kept.
    EXPECT_EQ(table["Conclusion1"].at(1).asString(), "  El aire empuja hacia atrás.  ");
    EXPECT_EQ(table["Conclusion1"].at(2).asString(), "Die Luft drückt zurück & das Auto fährt.");
    // Missing rows and columns read as nothing rather than failing.
    EXPECT_EQ(table.find("View12"), nullptr);
    // Lookups can be chained without checks: a missing key gives a null value, and indexing that
    // gives null again. find() is the way to tell a missing key from an empty entry.
    EXPECT_TRUE(table["View12"].at(0).isNull());
    EXPECT_EQ(table["View1"].at(3).asString(), "");
}

TEST(PropertyList, ReadsAParticleDefinition) {
    const Value p = PropertyList::loadFile(kData / "smoke.plist");
    EXPECT_EQ(p["textureFileName"], Value("smoke.png"));
    // Equality also compares the type, so this passes only if the number was read as an integer.
    // The asNumber() checks below accept either kind.
    EXPECT_EQ(p["maxParticles"], Value(120));
    EXPECT_EQ(p["blendFuncSource"].asInt(), 770);
    EXPECT_EQ(p["duration"].asNumber(), -1.0);
    EXPECT_EQ(p["gravityy"].asNumber(), -15.25);
    EXPECT_DOUBLE_EQ(p["particleLifespan"].asNumber(), 1.8);
    EXPECT_TRUE(p["angleVariance"].isReal());
    EXPECT_EQ(p.find("speedVariance"), nullptr);
}

TEST(PropertyList, ReadsEveryType) {
    // Spaces around an integer are dropped, but those in a string are kept. The big integer is
    // 2^53 + 1, which a double cannot hold, so reading it by way of a double would change its last
    // digit. Dates and data stay as their text, undecoded, and an empty key is allowed.
    const Value v = PropertyList::parse(plist(R"(<dict>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>count</key><integer> -42 </integer>
  <key>big</key><integer>+9007199254740993</integer>
  <key>ratio</key><real>1.5e-3</real>
  <key>whole</key><real>7</real>
  <key>name</key><string>a  b</string>
  <key>blank</key><string>   </string>
  <key>empty</key><string/>
  <key>when</key><date>2014-03-01T10:00:00Z</date>
  <key>blob</key><data>AAEC</data>
  <key></key><string>empty key</string>
  <key>nested</key><array><array/><dict><key>x</key><integer>1</integer></dict><string>s</string></array>
</dict>)"),
                                        "inline");
    // Since the comparison is strict about types, "whole" must be 7.0 and not 7: the element
    // decides the type, not the digits.
    Value::Dictionary expected{
        {"on", true},
        {"off", false},
        {"count", -42},
        {"big", std::int64_t(9007199254740993)},
        {"ratio", 1.5e-3},
        {"whole", 7.0},
        {"name", "a  b"},
        {"blank", "   "},
        {"empty", ""},
        {"when", "2014-03-01T10:00:00Z"},
        {"blob", "AAEC"},
        {"", "empty key"},
        {"nested", Value::Array{Value::Array{}, Value::Dictionary{{"x", 1}}, "s"}},
    };
    EXPECT_EQ(v, Value(expected));
    // The root may be any value, not just a dictionary.
    EXPECT_EQ(PropertyList::parse(plist("<array/>"), "a"), Value(Value::Array{}));
    EXPECT_EQ(PropertyList::parse(plist("<string>only</string>"), "s"), Value("only"));
}

TEST(PropertyList, MalformedFilesSayWhatIsWrong) {
    const struct {
        const char* what;
        std::string xml;
        const char* message;
    } cases[] = {
        {"unclosed element", plist("<dict><key>a</key><string>x</dict>"), "nameless.plist: line 3 (byte "},
        {"not XML at all", "this is not a plist", "bad XML"},
        {"empty file", "", "bad XML"},
        {"root is not plist", "<dict><key>a</key><true/></dict>", "root element is <dict>, not <plist>"},
        {"plist holds nothing", plist(""), "<plist> holds no value"},
        {"plist holds two values", plist("<dict/><dict/>"), "<plist> holds more than one value"},
        {"key without value at the end", plist("<dict>\n<key>View3</key>\n</dict>"),
         "line 4 (byte 68): <key> \"View3\" has no value"},
        {"key followed by a key", plist("<dict><key>a</key><key>b</key><true/></dict>"),
         "<key> \"a\" has no value"},
        {"value without a key", plist("<dict><string>lost</string></dict>"),
         "<string> in a <dict> has no <key>"},
        {"key twice", plist("<dict><key>a</key><true/><key>a</key><false/></dict>"),
         "<key> \"a\" appears twice"},
        {"key in an array", plist("<array><key>a</key></array>"), "<key> outside a <dict>"},
        {"unknown element", plist("<dict><key>a</key><float>1</float></dict>"), "unknown element <float>"},
        {"integer with letters", plist("<integer>12abc</integer>"),
         "<integer> \"12abc\" is not a whole number"},
        {"integer with a fraction", plist("<integer>1.5</integer>"), "is not a whole number"},
        {"empty integer", plist("<integer/>"), "<integer> \"\" is not a whole number"},
        {"integer too big", plist("<integer>99999999999999999999</integer>"), "is not a whole number"},
        {"real that is text", plist("<real>fast</real>"), "<real> \"fast\" is not a number"},
        {"stray text in a dict", plist("<dict>oops<key>a</key><true/></dict>"),
         "stray text \"oops\" inside <dict>"},
        {"element inside a string", plist("<string>a<b/>c</string>"), "unexpected <b> inside <string>"},
        {"true with content", plist("<true>yes</true>"), "<true/> must be empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            (void)PropertyList::parse(c.xml, "nameless.plist");
            // Reached only when parse() returns normally. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const PropertyListError& e) {
            const std::string message = e.what();
            // Searching backwards from position 0 can match only at the start, so this checks that
            // the message begins with the given name.
            EXPECT_EQ(message.rfind("nameless.plist: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

TEST(PropertyList, NestingTooDeepIsAnErrorNotACrash) {
    // The tags are balanced, so depth is the one thing wrong. A parser that recursed once per
    // level without a limit could run out of stack here, which would end the test program instead
    // of failing one test.
    std::string xml;
    for (int i = 0; i < 100000; ++i)
        xml += "<array>";
    for (int i = 0; i < 100000; ++i)
        xml += "</array>";
    EXPECT_THROW((void)PropertyList::parse(plist(xml), "deep"), PropertyListError);
}

TEST(PropertyList, MissingFileNamesThePath) {
    const auto missing = kData / "no-such-file.plist";
    try {
        (void)PropertyList::loadFile(missing);
        ADD_FAILURE() << "no error";
    } catch (const PropertyListError& e) {
        EXPECT_NE(std::string(e.what()).find(missing.string() + ": cannot be read"), std::string::npos)
            << e.what();
    }
    // A directory exists but cannot be read as a file; it must give the same kind of error as a
    // missing path.
    EXPECT_THROW((void)PropertyList::loadFile(kData), PropertyListError);
}

// A FIFO once blocked the loader forever and a link to /dev/zero read without end.
TEST(PropertyList, OnlyARegularFileOfSaneSizeIsRead) {
    // The process id makes the directory this run's own; mkfifo fails if the name already exists.
    const auto dir = std::filesystem::temp_directory_path() / ("quorvex-plist-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ASSERT_EQ(::mkfifo((dir / "fifo.plist").c_str(), 0600), 0);
    // The link itself is harmless to look at, so the check has to follow it and judge the target,
    // a device.
    std::filesystem::create_symlink("/dev/zero", dir / "zero.plist");
    {
        // The block closes the stream, so all bytes are on disk before the file is loaded.
        std::ofstream big(dir / "big.plist", std::ios::binary);
        // 17 MB of text, 17825792 bytes, against a limit of 16777216. The string is never closed,
        // so the size message also shows that the limit is applied before any parsing.
        big << plist("<string>") << std::string(17u << 20, 'x');
    }
    const struct {
        const char* file;
        const char* says;
    } cases[] = {{"fifo.plist", "not a regular file"},
                 {"zero.plist", "not a regular file"},
                 {"big.plist", "larger than 16 MB"}};
    for (const auto& c : cases) {
        try {
            (void)PropertyList::loadFile(dir / c.file);
            ADD_FAILURE() << c.file << " was read";
        } catch (const PropertyListError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // The checks in the loop are non-fatal, so a failed case still gets here and the directory is
    // removed.
    std::filesystem::remove_all(dir);
}

TEST(Value, ConvertsBetweenTypesLeniently) {
    EXPECT_EQ(Value(" 2.75 ").asNumber(), 2.75);
    EXPECT_EQ(Value("12").asInt(), 12);
    // Fractions are cut towards zero, not rounded down, for text as for numbers.
    EXPECT_EQ(Value("-3.9").asInt(), -3);
    EXPECT_EQ(Value("wheel").asNumber(), 0);
    EXPECT_EQ(Value(-3.9).asInt(), -3);
    // A real beyond the 64-bit range stops at the limit, since a plain cast would be undefined.
    EXPECT_EQ(Value(1e300).asInt(), INT64_MAX);
    EXPECT_EQ(Value(true).asNumber(), 1);
    EXPECT_TRUE(Value("true").asBool());
    EXPECT_TRUE(Value("2").asBool());
    // Text counts as true when it is "true" or a non-zero number; other words are not guessed at.
    EXPECT_FALSE(Value("yes please").asBool());
    EXPECT_TRUE(Value(0.5).asBool());
    EXPECT_EQ(Value(3).asString(), ""); // numbers are not text
    // An integer and a real are different values even when numerically equal, which the type
    // checks in the tests above rely on.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_EQ(Value(3).size(), 0u);
    EXPECT_EQ(Value(3).find("x"), nullptr);
    // Asking an array for a key gives null instead of an error.
    EXPECT_TRUE(Value(Value::Array{1})["x"].isNull());
}

TEST(Value, BuildsAndCopiesDeeply) {
    Value row;
    // The first append() turns a null value into an array, and the first set() turns one into a
    // dictionary.
    row.append("first");
    Value table;
    table.set("View1", row);
    Value copy = table;
    row.append("second");
    // The changed row is stored again in table only; copy was taken earlier and must keep its
    // single entry.
    table.set("View1", row);
    EXPECT_EQ(copy["View1"].size(), 1u);
    EXPECT_EQ(table["View1"].size(), 2u);
    // Once a value has a kind, the other kind's operation throws and does not convert it, which
    // would lose the contents.
    EXPECT_THROW(row.set("k", 1), std::logic_error);
    EXPECT_THROW(table.append(1), std::logic_error);
    std::ostringstream text;
    text << table;
    EXPECT_EQ(text.str(), R"({"View1": ["first", "second"]})");
}
