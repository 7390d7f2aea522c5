#include "WebPage.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// The page keeps its answers on the module (page.js); a string comes back in malloc'd memory.
EM_JS(char*, pageString, (const char* name), {
    const value = Module.quorvex[UTF8ToString(name)] || "";
    const size = lengthBytesUTF8(value) + 1;
    const text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});

EM_JS(void, pageCall, (const char* name), { Module.quorvex[UTF8ToString(name)](); });

std::string answer(const char* name) {
    char* text = pageString(name);
    std::string s = text;
    std::free(text);
    return s;
}

} // namespace

namespace web {

std::string settingsFolder() {
    return answer("settingsFolder");
}

std::string settingsProblem() {
    return answer("settingsProblem");
}

void saveSettings() {
    pageCall("saveSettings");
}

void firstFrameDrawn() {
    pageCall("firstFrameDrawn");
}

} // namespace web
