#pragma once
// Where the user stopped in what they played: one position per item, kept in a small file
// of its own in the program folder ("resume.txt"), newest last, at most kResumePointLimit
// items. Each line is the position in whole seconds, a tab, and the item's address or
// path. The file is rewritten whole and atomically on each change; a line that does not
// read is skipped. The list files are not touched.
//
// It does not watch the player: ResumeTracker decides when a position is noted.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velloro {

inline constexpr char kResumePointsFile[] = "\\resume.txt";
inline constexpr std::size_t kResumePointLimit = 200;
// Items shorter than this many seconds start from the beginning.
inline constexpr int kShortestResumableItem = 60;

struct ResumePoint {
    std::string item;
    int seconds = 0;
    friend bool operator==(const ResumePoint&, const ResumePoint&) = default;
};

// The key under which the position of a link is kept: a local path or a plain address as
// it stands, an address of a site item without its list fields ("$$$…"). Empty for what
// is never resumed: nothing, P2P (qvod://) and live-stream links (rtmp, rtsp, rtp, mms),
// and texts that cannot stand on one line of the file.
std::string ResumeKey(std::string_view link);

// Whether a position is worth coming back to: the item has a length of at least
// kShortestResumableItem seconds, and the position lies after its start and before its
// last 5 %.
bool WorthResuming(int position, int duration);

// The file's lines, oldest first; unreadable lines are left out.
std::vector<ResumePoint> ParseResumePoints(std::string_view text);
std::string ResumePointsText(const std::vector<ResumePoint>& points);

class ResumePoints {
  public:
    explicit ResumePoints(std::filesystem::path file);

    // The remembered position of an item; nothing when there is none or the file cannot
    // be read.
    std::optional<int> Find(std::string_view key) const;
    // Notes the position as the newest; the oldest go beyond the limit. Throws
    // std::system_error when the file cannot be written (it is then as it was).
    void Remember(const std::string& key, int seconds);
    // Drops the item's position; the file is rewritten only when it held one.
    void Forget(std::string_view key);

  private:
    std::vector<ResumePoint> Read() const;
    void Write(const std::vector<ResumePoint>& points);

    std::filesystem::path file_;
};

}  // namespace velloro
