#pragma once
// Continuous play and the next/previous buttons: playing a series item after item from
// the now-playing list (`playall`) with the two indices `jsid` (the next item) and
// `jsidup` (the item playing now), the switch `allplay` that the site's page turns on
// and off, and the readers of the list text they need.
//
// It starts items through the transport's start sequence; it does not notice the end of
// an item (the status timer does, and calls AdvanceContinuous), catch the site's links
// or keep the history and local lists.
//
// The end of the list: the items are the pieces of `playall` split at "$$$", except the
// one empty piece that a closing "$$$" leaves (the site closes every item, the last one
// too). Automatic advance and the next button both stop when `jsid` reaches that count,
// so both reach the last item and neither starts the empty piece.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/message_box.h"
#include "player/form/form1.h"
#include "player/playback/transport.h"
#include "ui/mouse.h"

namespace velloro {

// Readers of the now-playing list text: items separated by "$$$", each its link, "$$"
// and its title, in the JavaScript escape form.
namespace series_list {

// The upper bound of the text split at "$$$", taken on the text as stored: -1 for an
// empty text, otherwise the number of separators.
int LastIndex(std::string_view playall);

// How many items the list has: LastIndex + 1, less the empty piece after a closing "$$$".
int ItemCount(std::string_view playall);

// The item at `index`: the unescaped text split at "$$$", that piece trimmed. Nothing when
// the index lies outside the pieces or the text cannot be unescaped.
std::optional<std::string> ItemAt(std::string_view playall, int index);

// The two fields of an item, after unescaping it once more and splitting it at "$$". The
// link is field 0 without "reelnet://" (nothing for an empty item or one that cannot be
// unescaped); the title is field 1 (nothing when the item has no "$$").
struct ItemFields {
    std::optional<std::string> link;
    std::optional<std::string> title;
};
ItemFields FieldsOf(std::string_view item);

// The link of the item at `index`, as `hcurl` holds it; nothing when there is none.
std::optional<std::string> LinkOfItem(std::string_view playall, int index);

// A list index held as decimal text; nothing when the text is no whole number.
std::optional<int> IndexValue(std::string_view text);

}  // namespace series_list

struct ContinuousPlayPorts {
    MessageBox& messageBox;
    std::filesystem::path programFolder;
};

class ContinuousPlay {
  public:
    ContinuousPlay(Form1& form, Transport& transport, ContinuousPlayPorts ports);

    // The site page's switch: "allplay" turns continuous play on, "allclose" off, each
    // with its message; any other value does nothing.
    void SetContinuousPlay(const std::string& value);

    // One step of continuous play after an item ended: shows the next-item page over the
    // video and starts the item at `jsid`, unless the list is at its end. An empty or
    // unreadable item is passed over (the indices still move on, so the next tick tries
    // the following one); an item without "$$" starts without a title.
    void AdvanceContinuous();

    // Next and previous buttons (mouse down, any button). A failing step is skipped: an
    // item without a link restarts the control with the link it had, one without a title
    // leaves the title as it was.
    void playnext_MouseDown(const ui::MouseEventArgs& e);
    void playup_MouseDown(const ui::MouseEventArgs& e);

    // Texts of the switch.
    static constexpr char kOn[] = "allplay";
    static constexpr char kOff[] = "allclose";
    static constexpr char kMessageTitle[] = "连播信息提示!";
    static constexpr char kOnMessage[] = "您已开启自动连播!";
    static constexpr char kOffMessage[] = "您已取消自动连播!";
    static constexpr char kModeCaption[] = "连播模式!";

  private:
    // The start sequence for an item; the steps whose field is missing are skipped.
    void StartItem(const series_list::ItemFields& fields);

    Form1& form_;
    Transport& transport_;
    ContinuousPlayPorts ports_;
    // The item after the one the last next press started; a press at the end of the list
    // has no such item and keeps this one.
    std::string following_;
};

}  // namespace velloro
