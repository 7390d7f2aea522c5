// The instruction and conclusion texts live in "multiLangText.plist", one array of
// translations per key; the game always shows entry 10.
#pragma once

#include <string>

/// The text for `key` ("View6", "Conclusion6"): entry 10 of its array in "multiLangText.plist".
/// The file is read again on every call; a missing file, key or entry gives an empty text.
[[nodiscard]] std::string ZynMultiLanguageString(const std::string& key);

/// The platform's language as a column of the table (0 French ... 9 Korean, 10 English and any
/// language the table does not have), from the locale environment (LC_ALL, LC_MESSAGES, LANG).
[[nodiscard]] int platformLanguageID();
