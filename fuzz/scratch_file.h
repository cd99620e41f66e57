#pragma once
// One file in a fresh temporary folder, for routines that read their input from a file.
// The folder goes with the process; libFuzzer runs every input in the same process.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace velloro::fuzz {

inline std::filesystem::path ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velloro-fuzz-XXXXXX").string();
        return std::filesystem::path(::mkdtemp(pattern.data()) ? pattern : "/tmp");
    }();
    return folder;
}

inline std::filesystem::path WriteScratch(std::string_view name, std::string_view content) {
    const std::filesystem::path file = ScratchFolder() / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(content.data(), static_cast<std::streamsize>(content.size()));
    return file;
}

}  // namespace velloro::fuzz
