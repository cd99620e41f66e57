#pragma once
// Files of one update, staged in a folder of the updater's own inside the program folder
// and moved into place together.
//
// Each body is written, as it arrives, to a file in the staging folder ".update-staging";
// nothing replaces an installed file until every file of the update has arrived. commit()
// then renames the staged files over their targets. A StagedUpdate destroyed without
// commit() removes the staging folder and the sub-folders it made for targets, so an
// interrupted or failed update leaves the program folder as it was. Nothing outside the
// program folder is ever looked at.
//
// Modes: a replaced file keeps its mode; a new file whose content is a program (an ELF
// header or a "#!" line) can run, as an archive tool keeps a program's mode; other new
// files are plain (0666 less the umask).

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velloro {

inline constexpr const char* kStagingFolderName = ".update-staging";

class StagedUpdate {
  public:
    // Takes bytes of a body in order; false when they could not be written.
    using BodyWriter = std::function<bool(std::string_view bytes)>;
    // Fetches one body into the writer; returns why it failed, "" on success.
    using BodyFetch = std::function<std::string(const BodyWriter& write)>;

    explicit StagedUpdate(std::filesystem::path programFolder);
    ~StagedUpdate();
    StagedUpdate(const StagedUpdate&) = delete;
    StagedUpdate& operator=(const StagedUpdate&) = delete;

    // Stages the body that `fetch` writes for `name` (a safe name relative to the program
    // folder), creating missing sub-folders of the target. A name staged again keeps the
    // later body. Returns an error text (the fetch's or the file system's), "" on success;
    // after a failure nothing of this body is kept.
    std::string stage(const std::string& name, const BodyFetch& fetch);
    std::string stage(const std::string& name, std::string_view body);

    // The staged names whose target no file can replace: a folder stands there, or the
    // target lies on another file system than the staging folder. Checked before commit()
    // so that an update that cannot finish replaces nothing.
    std::vector<std::string> unreplaceable() const;

    // Flushes the staged files to the disk, then renames each over its target. Returns the
    // names whose rename failed; when the flush fails, nothing is replaced and every name
    // is returned.
    std::vector<std::string> commit();

    // Removes everything staged and the sub-folders made for it.
    void discard();

    // Removes what an updater killed before it could clean up left: the staging folder of
    // `programFolder`, and nothing else.
    static void removeLeftovers(const std::filesystem::path& programFolder);

  private:
    struct Staged {
        std::string name;
        std::filesystem::path file;  // in the staging folder
        bool program = false;        // its content asks to be run
    };

    std::string makeFoldersFor(const std::filesystem::path& target);

    std::filesystem::path folder_;
    std::filesystem::path staging_;
    std::vector<Staged> staged_;
    std::vector<std::filesystem::path> madeFolders_;  // in the order made
    int nextFile_ = 0;
};

}  // namespace velloro
