// Where the harnesses that need files write them: a RAM disk when the machine has one, so the
// settings' syncs cost nothing and the fuzzer runs thousands of inputs, not dozens.
#pragma once

#include <filesystem>

inline std::filesystem::path scratch() {
    std::error_code ec;
    return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                         : std::filesystem::temp_directory_path();
}
