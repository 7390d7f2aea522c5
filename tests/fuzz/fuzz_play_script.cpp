// The play-script reader on arbitrary text: commands whose numbers are within the stated
// limits, or a ScriptError naming a line.
#include "PlayScript.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        const app::PlayScript script = app::PlayScript::parse(in, "fuzz.play");
        for (const app::ScriptCommand& c : script.commands())
            for (float n : c.numbers)
                if (!std::isfinite(n) || std::fabs(n) > 1e6f) std::abort();
    } catch (const app::ScriptError& e) {
        if (e.line() < 1) std::abort();
    }
    return 0;
}
