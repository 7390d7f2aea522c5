// The settings opened on an arbitrary file: they always open (kept, moved aside or in memory),
// read with defaults, take writes and keep them after a reopen when the file is usable.
#include "scratch.h"

#include "engine/Store.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path dir = scratch() / ("quorvex-fuzz-store-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / engine::Store::kFileName;
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    auto quiet = [](const std::string&) {};
    bool persistent = false;
    {
        engine::Store store(file, nullptr, quiet);
        (void)store.getInt("levelNoSeq");
        (void)store.getBool("IsFirstTime");
        (void)store.getFloat("Scale_Ratio");
        (void)store.getString("1000");
        store.setInt("levelNoSeq", 7);
        store.flush();
        if (store.getInt("levelNoSeq") != 7) std::abort();
        persistent = store.isPersistent();
    }
    if (persistent) {
        engine::Store again(file, nullptr, quiet);
        if (again.getInt("levelNoSeq") != 7) std::abort();
    }
    std::filesystem::remove_all(dir);
    return 0;
}
