#include "updater/update_names.h"

namespace velloro {

std::optional<std::string> UnsafeNameReason(std::string_view name) {
    if (name.empty()) {
        return "文件名为空";
    }
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return "文件名含控制字符";
        }
        if (c == '\\' || c == ':' || c == ',') {
            return "文件名含非法字符";
        }
    }
    if (name.front() == '/') {
        return "不允许绝对路径";
    }
    std::string_view rest = name;
    while (true) {
        const auto slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        if (segment.empty()) {
            return "文件名含空路径段";
        }
        if (segment == "." || segment == "..") {
            return "不允许指向上级目录";
        }
        if (slash == std::string_view::npos) {
            return std::nullopt;
        }
        rest.remove_prefix(slash + 1);
    }
}

}  // namespace velloro
