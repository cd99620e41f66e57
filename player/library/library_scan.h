#pragma once
// The scan of a media library folder: every file below it, as the library lists it. The
// entry text keeps the drive form of the folder and gives the file name trimmed and in
// upper case ("c:\Media\tv\EP1.FLV"); the real file stays beside it for play and delete.
//
// `LibraryScan` runs the walk on a thread of its own, so that a large tree never holds the
// window: the window takes what was found so far, as often as it likes. Starting a scan
// ends the one before it.

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace velloro {

struct LibraryFile {
    std::string entry;
    std::filesystem::path real;
};

// "c:\Media\" + "tv/" + " ep1.flv" → "c:\Media\tv\EP1.FLV".
std::string LibraryEntryText(std::string_view driveFolder, std::string_view relativeFolder,
                             std::string_view name);

// Walks `realFolder` and hands every file to `found` (false from it ends the walk).
// False when the folder cannot be read at all; sub-folders that cannot be read, and
// links to folders, are passed over.
bool FindFiles(const std::filesystem::path& realFolder, std::string_view driveFolder,
               const std::function<bool(LibraryFile)>& found);

class LibraryScan {
  public:
    LibraryScan() = default;
    LibraryScan(const LibraryScan&) = delete;
    LibraryScan& operator=(const LibraryScan&) = delete;
    ~LibraryScan();

    // Ends the running scan (its results are dropped) and starts one of `realFolder`.
    void Start(std::filesystem::path realFolder, std::string driveFolder);
    // Ends the running scan; what it found and was not taken is dropped.
    void Stop();
    // The files found since the last call, at most `limit` of them, in scan order.
    std::vector<LibraryFile> Take(std::size_t limit);
    // Whether a scan still walks.
    bool Running() const { return running_.load(); }
    // Waits until the scan has walked everything (for tests and measurements).
    void Wait();

  private:
    std::mutex mutex_;
    std::vector<LibraryFile> found_;  // guarded by mutex_
    std::size_t taken_ = 0;           // guarded by mutex_: entries of found_ already taken
    std::atomic<bool> stop_{false};
    std::atomic<bool> running_{false};
    std::thread thread_;
};

}  // namespace velloro
