// The text lookup on an arbitrary table: the first line of the input is the key, the first byte
// the language, the rest the table file. Any table gives a text (maybe empty), never a crash.
#include "Globals.h"
#include "ZynMultiLanguageString.h"
#include "scratch.h"

#include "engine/Director.h"
#include "engine/Harness.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
std::filesystem::path madeFolder() {
    const auto dir = scratch() / ("quorvex-fuzz-text-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

struct World {
    std::filesystem::path dir = madeFolder();
    engine::Harness harness{{.resources = dir}};
    ~World() { std::filesystem::remove_all(dir); }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string key = input.substr(0, newline);
    const std::string table = newline == std::string::npos ? std::string() : input.substr(newline + 1);
    LanguageID = size > 0 ? int(std::int8_t(data[0])) : 10;
    {
        std::ofstream out(world.dir / "multiLangText.plist", std::ios::binary | std::ios::trunc);
        out << table;
    }
    (void)ZynMultiLanguageString(key);
    LanguageID = 10;
    return 0;
}
