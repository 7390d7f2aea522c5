// Reads XML property lists (the text table, particle definitions) into a Value.
//
//   engine::Value table = engine::PropertyList::loadFile(dir / "multiLangText.plist");
//   const std::string& title = table["View1"].at(0).asString();
#pragma once

#include "engine/Value.h"

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace engine {

/// A property list that cannot be read; the message names the file, where (line and byte, when
/// known) and what is wrong.
class PropertyListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// XML property lists: <plist> holding one <dict>, <array>, <string>, <integer>, <real>,
/// <true/>, <false/>, <date> or <data> (the last two read as strings), nested freely.
class PropertyList {
public:
    PropertyList() = delete;

    /// The value held by the file. Throws PropertyListError when the file is missing,
    /// unreadable, not a regular file (a FIFO, a device), larger than 16 MB or malformed.
    [[nodiscard]] static Value loadFile(const std::filesystem::path& file);
    /// The value held by `xml`; `nameForErrors` starts every error message. Throws
    /// PropertyListError for bad XML, a <key> without a value (or a value without a <key>), a
    /// repeated key, an unknown element, stray text or a number that does not parse.
    [[nodiscard]] static Value parse(std::string_view xml, std::string_view nameForErrors);
};

} // namespace engine
