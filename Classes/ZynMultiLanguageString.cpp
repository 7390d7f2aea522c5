// Text lookup in the translation table. The file is read on every call on purpose: the popup
// asks twice per experiment at most, and a table changed on disk shows at once.
#include "ZynMultiLanguageString.h"

#include "Globals.h"

#include "engine/Director.h"
#include "engine/PropertyList.h"
#include "engine/Value.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {
// The entry every screen shows, whatever the language: the table's English column.
constexpr int kShownEntry = 10;

const engine::Value* entryAt(const engine::Value& array, int index) {
    if (!array.isArray() || index < 0 || std::size_t(index) >= array.asArray().size()) return nullptr;
    const engine::Value& v = array.asArray()[std::size_t(index)];
    return v.isString() ? &v : nullptr;
}

// A broken table would otherwise show an empty popup without a word; each problem is said
// once a run, however often the popup asks.
void reportOnce(const std::string& problem) {
    static std::set<std::string> reported;
    if (reported.insert(problem).second) engine::log("text table: %s", problem.c_str());
}
} // namespace

std::string ZynMultiLanguageString(const std::string& key) {
    engine::Value table;
    try {
        table =
            engine::PropertyList::loadFile(engine::Director::instance().resourcePath("multiLangText.plist"));
    } catch (const engine::PropertyListError& e) {
        reportOnce(e.what());
        return {};
    }
    if (!table.isDictionary()) {
        reportOnce("multiLangText.plist does not hold a dictionary");
        return {};
    }
    const engine::Value* texts = table.find(key);
    if (!texts) {
        reportOnce("no text for " + key);
        return {};
    }
    if (!entryAt(*texts, kShownEntry)) reportOnce("the text for " + key + " has no string at entry 10");

    const engine::Value* current = entryAt(*texts, LanguageID);
    engine::log("String %s", current ? current->asString().c_str() : "");
    engine::log("LanguageID %d", LanguageID);

    const engine::Value* shown = entryAt(*texts, kShownEntry);
    return shown ? shown->asString() : std::string{};
}

int platformLanguageID() {
    // The table's columns, by the two-letter language code of the platform's locale.
    static const char* const codes[] = {"fr", "de", "es", "it", "pt", "nl", "ru", "zh", "ja", "ko"};
    const char* locale = nullptr;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) {
            locale = v;
            break;
        }
    }
    if (!locale || std::strlen(locale) < 2) return kShownEntry;
    const char lang[3] = {char(std::tolower(static_cast<unsigned char>(locale[0]))),
                          char(std::tolower(static_cast<unsigned char>(locale[1]))), '\0'};
    for (int i = 0; i < 10; ++i)
        if (std::strcmp(lang, codes[i]) == 0) return i;
    return kShownEntry;
}
