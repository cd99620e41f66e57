#pragma once
// The transport row of the main window and the one start sequence of the player
// control: play/pause and mute by press parity, stop (which also ends continuous play),
// the volume slider, the seek knob and track, full screen, the open-file dialog, the
// advert label, the hover images of the row, and the hand-over of a local media file.
//
// It acts on `Form1`'s controls and the player control port; it does not poll the
// control (the status timer does that), keep the play lists or wire events (`Player`
// wires each control event to the handler of the same name here).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/player_control.h"
#include "platform/program_folder.h"
#include "platform/program_starter.h"
#include "player/form/form1.h"
#include "ui/mouse.h"

namespace velloro {

// Adds a local film row (its name and full path) to the local list.
using AddLocalRecordFunction =
    std::function<void(const std::string& name, const std::string& path)>;

struct TransportPorts {
    PlayerControl& player;
    MessageBox& messageBox;
    FileDialog& fileDialog;
    ProgramStarter& programStarter;
    std::filesystem::path programFolder;
    // "host" or "host:port" of the video site (its advert page plays while loading).
    std::string siteHost;
    // The local list's addition; may be empty (then nothing is added).
    AddLocalRecordFunction addLocalRecord;
    // Ends the mouse capture of a dragged knob; may be empty.
    std::function<void()> releaseMouseCapture;
    // Told each link handed to the player control (resume); may be empty.
    std::function<void(const std::string& link)> itemStarted = {};
    // Told just before the player control is stopped, while it still knows where the item
    // is (resume); may be empty.
    std::function<void()> itemStopping = {};
};

// The filter of the open-file dialog, patterns exactly as the player has always had them.
inline constexpr char kOpenFileFilter[] =
    "Open(常规音频/视频文件)|*.mp3;*wma;*rm;*mid;*wav;*rmvb;*mpg;*avi;*mp4;*ape;*swf;*mpeg;"
    "*dat;*vob;*mpe;*m4p;*aif;*amr;*3gp;*mov;*asf;*mpa;*flv";

// Shows the open-file dialog with that filter, the first one selected: the chosen path, or
// nothing when the user cancels.
std::optional<std::string> ChooseMediaFile(FileDialog& dialog);

// The volume knob's left edge runs from here to kVolumeRight (twips).
inline constexpr int kVolumeLeft = 2880;
inline constexpr int kVolumeRight = 3920;

// What the pointer moves over in the transport row.
enum class RowHover { Play, Stop, Previous, Next, Mute, Row };

class Transport {
  public:
    Transport(Form1& form, TransportPorts ports);

    // The start sequence every play path uses: stop, advert page, link, start, title.
    // A failing step is skipped and the next one runs; so is the step of a link or title
    // that an item does not have (the caption then keeps what it showed).
    void StartPlay(const std::optional<std::string>& link, const std::optional<std::string>& title,
                   const std::string& advertPage);
    // The site's advert page: "http://" + site host + "/ad/ad.html".
    std::string AdvertPage() const;

    // Hands a local file to the player control if its extension is supported (the title
    // shows its file name); otherwise reports "不支持的媒体类型!". Neither starts nor stops.
    void OpenMediaFile(const std::string& path);

    // Buttons of the transport row.
    void play_MouseDown(const ui::MouseEventArgs& e);
    void playstop_MouseDown(const ui::MouseEventArgs& e);
    void mute_MouseDown(const ui::MouseEventArgs& e);
    void playfull_Click();
    // Asks for a media file and plays it; a cancelled dialog changes nothing. An error
    // ends the handler at the step that failed.
    void playfile_Click();

    // Volume slider.
    void volume_MouseDown(const ui::MouseEventArgs& e);
    void volume_MouseMove(const ui::MouseEventArgs& e);

    // Seek knob and track. A release seeks only while something is loaded (position of
    // 1 s or more) and the track has travel: with no travel there is no position to
    // compute, so nothing is sent.
    void HsrlBtn2_MouseDown(const ui::MouseEventArgs& e);
    void HsrlBtn2_MouseMove(const ui::MouseEventArgs& e);
    void HsrlBtn2_MouseUp(const ui::MouseEventArgs& e);
    void HsrlBack3_MouseDown(const ui::MouseEventArgs& e);
    void HsrlBack3_MouseUp(const ui::MouseEventArgs& e);
    // The played part of the track, which lies over it: a press there is a press on the
    // track at the same place.
    void HsrlBack2_MouseDown(const ui::MouseEventArgs& e);

    // Advert label: underline on hover; a click opens the advert's address, if any.
    void playacad_MouseMove(const ui::MouseEventArgs& e);
    void playacad_Click();

    // Hover pictures of the row's buttons, for a move over `over`: the button under the
    // pointer shows "<name>a.bmp". Over stop, previous, next or mute the other three of
    // these show "<name>.bmp"; over the row itself every button does.
    void RowButtons_MouseMove(RowHover over);
    // The pointer crossed the drag strip under the video: the seek knob's normal picture
    // and the advert label without underline.
    void ResetDragStripHover();

  private:
    void ReleaseCapture() const;
    void ItemStarted(const std::string& link) const;
    // Tells `itemStopping`, then stops the player control.
    void StopPlayer() const;
    void SeekToKnob();

    Form1& form_;
    TransportPorts ports_;
    ProgramFiles files_;
};

}  // namespace velloro
