// What the game's module asks of the page around it (page.js): where the settings live, saving
// them to lasting storage, and telling the page how far it has come.
#pragma once

#include <string>

namespace web {

/// The folder of the settings file: the one kept in IndexedDB, or one in memory when the page
/// could not use IndexedDB.
[[nodiscard]] std::string settingsFolder();
/// Why the settings are in memory only; empty when they are kept.
[[nodiscard]] std::string settingsProblem();
/// Copies the settings folder to IndexedDB (at most one copy runs; a request during it is done
/// right after). Does nothing when the settings are in memory only.
void saveSettings();
/// The first frame is drawn: the loading screen goes and the sounds start to download.
void firstFrameDrawn();

} // namespace web
