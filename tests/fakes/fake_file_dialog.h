#pragma once
// File dialog fake: records every request and returns scripted results in order;
// std::nullopt stands for a cancelled dialog, and so does an exhausted script.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_dialog.h"

namespace velloro {

class FakeFileDialog final : public FileDialog {
  public:
    std::optional<std::string> Open(const FileDialogRequest& request) override {
        requests.push_back(request);
        if (results.empty()) {
            return std::nullopt;
        }
        auto result = results.front();
        results.pop_front();
        return result;
    }

    std::deque<std::optional<std::string>> results;
    std::vector<FileDialogRequest> requests;
};

}  // namespace velloro
