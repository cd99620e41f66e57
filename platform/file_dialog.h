#pragma once
// File-open dialog port: asks the user for one existing file. The filter is the classic
// text of description and pattern pairs, all separated by "|", patterns inside a pair
// separated by ";" ("Video|*.avi;*.mp4|All|*.*"); patterns are kept exactly as written
// ("*wma" also matches "xwma"). The call returns the full path, or nothing when the user
// cancels. The Qt view adapts it; tests script the answers.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velloro {

struct FileDialogRequest {
    std::string title;           // "" for the dialog's default title
    std::string filter;          // classic filter text, "" for all files
    int filter_index = 1;        // 1-based: the filter selected when the dialog opens
    std::string initial_folder;  // "" for the dialog's default
};

class FileDialog {
  public:
    virtual ~FileDialog() = default;
    virtual std::optional<std::string> Open(const FileDialogRequest& request) = 0;
};

struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;

    friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

// Splits classic filter text into its pairs. A description without a pattern part at
// the end is dropped; empty patterns are dropped.
inline std::vector<FileFilter> ParseFileFilter(std::string_view text) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0; !text.empty();) {
        const auto bar = text.find('|', start);
        fields.push_back(text.substr(start, bar - start));
        if (bar == std::string_view::npos) {
            break;
        }
        start = bar + 1;
    }
    std::vector<FileFilter> filters;
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
        FileFilter filter{std::string(fields[i]), {}};
        std::string_view patterns = fields[i + 1];
        while (!patterns.empty()) {
            const auto semicolon = patterns.find(';');
            const auto pattern = patterns.substr(0, semicolon);
            if (!pattern.empty()) {
                filter.patterns.emplace_back(pattern);
            }
            if (semicolon == std::string_view::npos) {
                break;
            }
            patterns.remove_prefix(semicolon + 1);
        }
        filters.push_back(std::move(filter));
    }
    return filters;
}

}  // namespace velloro
