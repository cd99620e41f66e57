#pragma once
// Files of one update, written beside their targets and moved into place together.
//
// Each body goes to a temporary file in the folder of its target; nothing replaces an
// installed file until every file of the update has arrived. commit() then renames the
// temporary files over their targets; a StagedUpdate destroyed without commit() removes
// them again, so an interrupted or failed update leaves every old file as it was.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velloro {

class StagedUpdate {
  public:
    explicit StagedUpdate(std::filesystem::path folder);
    ~StagedUpdate();
    StagedUpdate(const StagedUpdate&) = delete;
    StagedUpdate& operator=(const StagedUpdate&) = delete;

    // Writes `body` to the temporary file of `name` (a safe name relative to the folder),
    // creating missing sub-folders of the target. A name staged again keeps the later
    // body. Returns an error text, empty on success.
    std::string stage(const std::string& name, std::string_view body);

    // The staged names whose target no file can replace (a folder stands there). Checked
    // before commit() so that an update that cannot finish replaces nothing.
    std::vector<std::string> unreplaceable() const;

    // Flushes the staged files to the disk, then renames each over its target, keeping
    // the permissions of a replaced file. Returns the names whose rename failed (their
    // temporary file is removed); when the flush fails, nothing is replaced and every
    // name is returned.
    std::vector<std::string> commit();

    // Removes every staged file that was not committed.
    void discard();

    // The temporary file that stands for `target` while an update runs.
    static std::filesystem::path temporaryPathOf(const std::filesystem::path& target);

    // Removes the temporary files that an update killed before it could clean up left in
    // `folder` and its sub-folders.
    static void removeLeftovers(const std::filesystem::path& folder);

  private:
    std::filesystem::path folder_;
    std::vector<std::pair<std::string, std::filesystem::path>> staged_;  // name, temporary
};

}  // namespace velloro
