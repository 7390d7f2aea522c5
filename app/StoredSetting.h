// One `--set KEY=VALUE` from the command line: a stored setting written before launch, typed by
// the table of keys the game keeps, so that a test can start the game at any point of progress.
//
//   app::StoredSetting s = app::StoredSetting::parse("levelNoSeq=7");
//   s.writeTo(store);   // store.setInt("levelNoSeq", 7)
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace engine {
class Store;
}

namespace app {

enum class SettingType { Bool, Int, Float, String };

/// A bad `--set`: unknown key or a value of the wrong type.
class SettingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct StoredSetting {
    std::string key;
    SettingType type = SettingType::String;
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;

    /// Reads "KEY=VALUE". Booleans are true/false (or 1/0), integers and floats are decimal.
    /// Throws SettingError naming the problem.
    [[nodiscard]] static StoredSetting parse(const std::string& assignment);
    /// The type of a key the game stores, or nothing for a key it does not know.
    [[nodiscard]] static std::optional<SettingType> typeOf(const std::string& key);
    /// Writes the value under its key (replaces what was stored).
    void writeTo(engine::Store& store) const;
};

} // namespace app
