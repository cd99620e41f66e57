/*
 * Walks a library folder into entries of its list and runs that walk on a worker thread.
 * `FindFiles` turns each file the walk reports into a `LibraryFile`; `LibraryScan` collects these
 * in batches into `found_` under `mutex_`, and the window thread drains them with `Take`. `Stop`
 * joins the worker before it clears what was found, so no batch can arrive after the clear.
 */
#include "player/library/library_scan.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "common/text_pieces.h"
#include "platform/ascii.h"
#include "platform/folder_walk.h"

namespace velloro {

// The text is built as drive folder, then the relative folder with "/" turned to "\", then the
// trimmed, upper-cased name.
std::string LibraryEntryText(std::string_view driveFolder, std::string_view relativeFolder,
                             std::string_view name) {
    std::string entry(driveFolder);
    entry.reserve(driveFolder.size() + relativeFolder.size() + name.size());
    for (const char c : relativeFolder) {
        entry.push_back(c == '/' ? '\\' : c);
    }
    entry += UpperAscii(TrimSpaces(name));
    return entry;
}

bool FindFiles(const std::filesystem::path& realFolder, std::string_view driveFolder,
               const std::function<bool(LibraryFile)>& found) {
    const std::string root = realFolder.string();
    // A root that already ends in "/" gets no second one: "/m/" + "tv/" + "a.flv" gives
    // "/m/tv/a.flv".
    const std::string separator = !root.empty() && root.back() == '/' ? "" : "/";
    return WalkFolderTree(realFolder, [&](std::string_view relative, std::string_view name) {
        std::string real = root;
        real += separator;
        real += relative;
        real += name;
        return found(LibraryFile{LibraryEntryText(driveFolder, relative, name), std::move(real)});
    });
}

LibraryScan::~LibraryScan() {
    Stop();
}

void LibraryScan::Start(std::filesystem::path realFolder, std::string driveFolder) {
    // Joins any earlier worker first, since `thread_` can hold only one thread and a joinable
    // thread must not be overwritten.
    Stop();
    stop_ = false;
    running_ = true;
    thread_ = std::thread([this, folder = std::move(realFolder), drive = std::move(driveFolder)] {
        // Found files go over in batches, so the lock is rarely taken.
        constexpr std::size_t kBatch = 256;
        std::vector<LibraryFile> batch;
        const auto handOver = [this, &batch] {
            const std::lock_guard lock(mutex_);
            found_.insert(found_.end(), std::make_move_iterator(batch.begin()),
                          std::make_move_iterator(batch.end()));
            batch.clear();
        };
        FindFiles(folder, drive, [this, &batch, &handOver](LibraryFile file) {
            batch.push_back(std::move(file));
            if (batch.size() >= kBatch) {
                handOver();
            }
            // The stop flag is read once per file, so `Stop` ends the walk after the file being
            // handed over at that moment.
            return !stop_.load(std::memory_order_relaxed);
        });
        // Hands over the last, partly filled batch (fewer than 256 files) once the walk ends.
        handOver();
        running_ = false;
    });
}

void LibraryScan::Stop() {
    stop_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
    running_ = false;
    const std::lock_guard lock(mutex_);
    // Clearing after the join means nothing the stopped scan found can reach a later `Take`.
    found_.clear();
    taken_ = 0;
}

void LibraryScan::Wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

std::vector<LibraryFile> LibraryScan::Take(std::size_t limit) {
    const std::lock_guard lock(mutex_);
    // Taken entries stay in `found_` as moved-from items and only `taken_` moves on, so nothing is
    // erased from the front on each call. With 300 found, `Take(256)` leaves `taken_` at 256; the
    // next `Take(10000)` returns 44 and, having reached the end, empties the vector.
    const std::size_t count = std::min(limit, found_.size() - taken_);
    const auto begin = found_.begin() + static_cast<std::ptrdiff_t>(taken_);
    std::vector<LibraryFile> taken(
        std::make_move_iterator(begin),
        std::make_move_iterator(begin + static_cast<std::ptrdiff_t>(count)));
    taken_ += count;
    if (taken_ == found_.size()) {
        found_.clear();
        taken_ = 0;
    }
    return taken;
}

}  // namespace velloro
