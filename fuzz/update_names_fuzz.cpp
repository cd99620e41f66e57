// A name from the update server's file list: a name that is not refused stays inside the
// program folder.

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "fuzz/fuzz_input.h"
#include "updater/update_names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velloro;
    const std::string_view name = fuzz::Text(data, size);
    if (UnsafeNameReason(name)) {
        return 0;
    }
    const std::filesystem::path folder = "/program/folder";
    const std::filesystem::path target = (folder / name).lexically_normal();
    const auto relative = target.lexically_relative(folder);
    fuzz::Require(!relative.empty() && *relative.begin() != "..");
    fuzz::Require(name.find('\0') == std::string_view::npos);
    return 0;
}
