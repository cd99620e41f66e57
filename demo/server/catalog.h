#pragma once
// The demo site's catalogue: the series it offers, read from a small tab-separated file,
// and the texts the player reads out of the site's pages: reelnet links and the
// now-playing list text. It knows nothing of HTTP or HTML layout.

#include <optional>
#include <string>
#include <vector>

namespace velloro::demo {

struct Series {
    int id = 0;
    std::string title;    // e.g. 星河纪事
    std::string kind;     // genre and year, shown under the title
    std::string colour;   // poster colour, "#rrggbb"
    std::string summary;  // one or two sentences
};

// Every demo series has this many episodes, s<id>e1.mp4 … s<id>e<kEpisodes>.mp4.
inline constexpr int kEpisodes = 4;

class Catalog {
  public:
    // Reads "id<TAB>title<TAB>kind<TAB>colour<TAB>summary" lines; '#' starts a comment.
    // Malformed lines are skipped. Returns an empty catalogue when the file cannot be read.
    static Catalog fromFile(const std::string& path);

    const std::vector<Series>& series() const { return series_; }
    std::optional<Series> find(int id) const;

  private:
    std::vector<Series> series_;
};

// JavaScript escape() of a UTF-8 text: %XX below 256, %uXXXX above, the characters
// A-Z a-z 0-9 @ * _ + - . / left as they are.
std::string jsEscape(const std::string& utf8);

// Episode label, "第3集".
std::string episodeLabel(int episode);

// Address of an episode's clip on this server, "http://<host>/media/s1e3.mp4".
std::string mediaAddress(const std::string& host, int seriesId, int episode);

// A reelnet link: "reelnet://" + clip address, title, series id, episode text and the index
// of the next list item, joined by "&&&". Title and episode text are in escaped form.
std::string reelnetLink(const std::string& host, const Series& s, int episode);

// The series' now-playing list text: one item per episode, "reelnet://" + clip address,
// "$$", escaped title; items separated by "$$$", with a closing "$$$" so that continuous
// play, which stops when the next index reaches the last index, plays the last episode too.
std::string listText(const std::string& host, const Series& s);

// Text as HTML text or attribute value.
std::string htmlEscape(const std::string& text);

}  // namespace velloro::demo
