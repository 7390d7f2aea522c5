/*
 * Turns a KEY=VALUE text into a typed value and hands it to a store. The key alone decides the
 * type, in typeOf(); parse() then reads the value text by that type and fills the one matching
 * field. writeTo() picks the same field by `type`, so the two switches must stay in step. Unknown
 * keys and malformed values throw before a setting is returned.
 */
#include "StoredSetting.h"

#include "engine/NumberText.h"
#include "engine/Store.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <type_traits>
#include <utility>

namespace app {

namespace {

// The count must match the rows: a larger one would leave null names, which typeOf() cannot
// compare with a string.
constexpr std::array<std::pair<const char*, SettingType>, 11> kKeys{{
    {"levelNoSeq", SettingType::Int},
    {"IsFirstTime", SettingType::Bool},
    {"IsLocalAppLanguage", SettingType::Bool},
    {"MyMultiLanguageID", SettingType::Int},
    {"Scale_Ratio", SettingType::Float},
    {"Ad_Gravity_Bottom", SettingType::Bool},
    {"SpineResetData", SettingType::Int},
    {"SpineIndex", SettingType::Int},
    {"IsAppOpenFirsTime_Spine", SettingType::Bool},
    {"isAdColonyAdAvailable", SettingType::Bool},
    {"Captions", SettingType::Bool},
}};

// The promotion names are stored under decimal keys ("1000"); their flags under this prefix.
constexpr const char* kFlagPrefix = "SpineDataFlag_";

bool allDigits(const std::string& s) {
    // all_of is true for an empty range, so without the first test an empty key would count as a
    // number.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

template <class T> bool parseWhole(const std::string& text, T& out) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes a minus sign but no plus, so "+7" is read from the 7.
    if (first != last && *first == '+') ++first;
    if constexpr (std::is_floating_point_v<T>) {
        return engine::readNumber(std::string_view(first, std::size_t(last - first)), out);
    } else {
        const auto [end, ec] = std::from_chars(first, last, out);
        // The whole text must be used: "7x" stops early and fails, and a number too large for the
        // type fails through `ec`.
        return ec == std::errc{} && end == last && first != last;
    }
}

} // namespace

std::optional<SettingType> StoredSetting::typeOf(const std::string& key) {
    for (const auto& [name, type] : kKeys)
        if (key == name) return type;
    // Something must follow the prefix: "SpineDataFlag_1000" is a Bool, the bare prefix is
    // unknown.
    if (key.rfind(kFlagPrefix, 0) == 0 && key.size() > std::char_traits<char>::length(kFlagPrefix))
        return SettingType::Bool;
    if (allDigits(key)) return SettingType::String;
    return std::nullopt;
}

StoredSetting StoredSetting::parse(const std::string& assignment) {
    // Splits at the first '=', so "1000=a=b" stores "a=b" under "1000".
    const std::size_t eq = assignment.find('=');
    if (eq == std::string::npos) throw SettingError("--set " + assignment + ": expected KEY=VALUE");
    StoredSetting s;
    s.key = assignment.substr(0, eq);
    const std::string value = assignment.substr(eq + 1);
    const auto type = typeOf(s.key);
    if (!type) throw SettingError("--set " + assignment + ": '" + s.key + "' is not a stored setting");
    s.type = *type;
    switch (s.type) {
    case SettingType::Bool:
        // Exact spellings only: "True" or an empty value is refused.
        if (value == "true" || value == "1")
            s.boolValue = true;
        else if (value == "false" || value == "0")
            s.boolValue = false;
        else
            throw SettingError("--set " + assignment + ": '" + s.key + "' takes true or false");
        break;
    case SettingType::Int:
        if (!parseWhole(value, s.intValue))
            throw SettingError("--set " + assignment + ": '" + s.key + "' takes an integer");
        break;
    case SettingType::Float:
        if (!parseWhole(value, s.floatValue) || !std::isfinite(s.floatValue))
            throw SettingError("--set " + assignment + ": '" + s.key + "' takes a number");
        break;
    case SettingType::String:
        s.stringValue = value;
        break;
    }
    return s;
}

// Does not flush; a caller that needs the value on disk does that itself.
void StoredSetting::writeTo(engine::Store& store) const {
    switch (type) {
    case SettingType::Bool:
        store.setBool(key, boolValue);
        break;
    case SettingType::Int:
        store.setInt(key, intValue);
        break;
    case SettingType::Float:
        store.setFloat(key, floatValue);
        break;
    case SettingType::String:
        store.setString(key, stringValue);
        break;
    }
}

} // namespace app
