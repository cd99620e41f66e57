/*
 * Decides whether a list name may be used and returns the first reason found, in a fixed order:
 * checks on the whole name, then a scan of every byte, then a walk over the "/"-separated
 * segments.
 */
#include "updater/update_names.h"

namespace velloro {

std::optional<std::string> UnsafeNameReason(std::string_view name) {
    constexpr std::size_t kLongestSegment = 255;  // bytes of one name on Linux file systems
    constexpr std::size_t kLongestName = 1024;    // far beyond any file a program carries
    if (name.empty()) {
        return "文件名为空";
    }
    if (name.size() > kLongestName) {
        return "文件名过长";
    }
    if (name.front() == ' ' || name.back() == ' ') {
        return "文件名首尾含空格";
    }
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return "文件名含控制字符";
        }
        if (c == '\\' || c == ':') {
            return "文件名含非法字符";
        }
    }
    if (name.front() == '/') {
        return "不允许绝对路径";
    }
    std::string_view rest = name;
    // Each pass takes the text up to the next "/". "a//b" and "a/" both yield an empty segment,
    // "x/../y" stops at "..", and a name passes only when its last segment is reached.
    while (true) {
        const auto slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        if (segment.empty()) {
            return "文件名含空路径段";
        }
        if (segment == "." || segment == "..") {
            return "不允许指向上级目录";
        }
        if (segment.size() > kLongestSegment) {
            return "文件名过长";
        }
        if (slash == std::string_view::npos) {
            return std::nullopt;
        }
        rest.remove_prefix(slash + 1);
    }
}

}  // namespace velloro
