// The property-list reader on arbitrary bytes: a value or a PropertyListError, never anything
// else (no crash, no hang, no unbounded recursion).
#include "engine/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const engine::Value v = engine::PropertyList::parse(
            std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.plist");
        (void)v.size();
    } catch (const engine::PropertyListError&) {
    }
    return 0;
}
