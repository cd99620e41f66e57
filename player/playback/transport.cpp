#include "player/playback/transport.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "common/deployment.h"
#include "common/file_name.h"
#include "common/run_step.h"
#include "platform/ascii.h"
#include "platform/program_folder.h"
#include "player/playback/media_extensions.h"

namespace velloro {

namespace {

constexpr char kLogoPage[] = "\\dll\\boxlogo.html";
// The player control's volume is 0..100, but the knob's travel of 1040 twips at 8 twips
// a step gives 0..130: the top 30 steps fold back onto 71..100.
constexpr int kVolumeTwipsPerStep = 8;
constexpr int kVolumeFold = 30;
// A knob dragged this far right snaps to the end of its travel.
constexpr int kVolumeSnapRight = 3900;
// The knob lets go of the pointer this near either end of its travel.
constexpr int kVolumeLetGoLeft = kVolumeLeft + 10;
constexpr int kVolumeLetGoRight = 3850;
// The seek knob dragged past the start of its track rests this far in.
constexpr int kSeekKnobStartLeft = 30;
// A press on the track puts the knob's left edge this far before the grab point.
constexpr int kSeekTrackGrabOffset = 30;

bool LeftHeld(const ui::MouseEventArgs& e) {
    return (e.button & ui::kLeftButton) != 0;
}

}  // namespace

Transport::Transport(Form1& form, TransportPorts ports)
    : form_(form), ports_(std::move(ports)), files_(ports_.programFolder) {}

void Transport::ReleaseCapture() const {
    if (ports_.releaseMouseCapture) {
        ports_.releaseMouseCapture();
    }
}

std::string Transport::AdvertPage() const {
    return httpAddress(ports_.siteHost) + "/ad/ad.html";
}

void Transport::StartPlay(const std::optional<std::string>& link,
                          const std::optional<std::string>& title, const std::string& advertPage) {
    PlayerControl& player = ports_.player;
    RunStep([&] { StopPlayer(); });
    RunStep([&] { player.SetAdvertPage(advertPage); });
    if (link) {
        RunStep([&] { player.SetLink(*link); });
        ItemStarted(*link);
    }
    RunStep([&] { player.StartPlayback(); });
    if (title) {
        RunStep([&] { form_.playname.SetCaption(*title); });
    }
}

void Transport::OpenMediaFile(const std::string& path) {
    if (!IsSupportedMediaFile(path)) {
        ports_.messageBox.Show("不支持的媒体类型!", "错误!", MessageBoxButtons::Ok,
                               MessageBoxIcon::Error);
        return;
    }
    form_.playname.SetCaption(FileNameOf(path));
    ports_.player.SetLink(path);
    ItemStarted(path);
}

void Transport::StopPlayer() const {
    if (ports_.itemStopping) {
        RunStep([&] { ports_.itemStopping(); });
    }
    ports_.player.StopPlayback();
}

void Transport::ItemStarted(const std::string& link) const {
    if (ports_.itemStarted) {
        RunStep([&] { ports_.itemStarted(link); });
    }
}

// The count starts at 1, so the first press starts (or resumes) and the second pauses.
void Transport::play_MouseDown(const ui::MouseEventArgs&) {
    form_.playToggle.Advance();
    if (form_.playToggle.IsEven()) {
        ports_.player.StartPlayback();
        form_.playn.SetText("pause");
    } else {
        ports_.player.PausePlayback();
        form_.playn.SetText("play");
    }
}

void Transport::playstop_MouseDown(const ui::MouseEventArgs&) {
    StopPlayer();
    form_.allplay.SetText("allclose");
    form_.lianbo.SetCaption("");
    form_.playhot.Navigate(files_.File(kLogoPage));
}

// The count starts at 1, so the first press silences; the slider does not move.
void Transport::mute_MouseDown(const ui::MouseEventArgs&) {
    form_.muteToggle.Advance();
    if (form_.muteToggle.IsEven()) {
        form_.muten.SetText("muteclose");
        ports_.player.SetVolume(0);
    } else {
        form_.muten.SetText("mute");
        ports_.player.SetVolume(100);
    }
}

void Transport::playfull_Click() {
    ports_.player.SetFullScreen(-1);
}

std::optional<std::string> ChooseMediaFile(FileDialog& dialog) {
    FileDialogRequest request;
    request.filter = kOpenFileFilter;
    request.filter_index = 1;
    return dialog.Open(request);
}

void Transport::playfile_Click() {
    const std::optional<std::string> chosen = ChooseMediaFile(ports_.fileDialog);
    if (!chosen) {
        return;
    }
    const std::string& path = *chosen;
    const std::string fileName = FileNameOf(path);

    form_.PicFrm2.SetVisible(true);
    form_.PicFrm1.SetVisible(false);
    form_.PicFrm3.SetVisible(false);

    PlayerControl& player = ports_.player;
    StopPlayer();
    player.SetAdvertPage(AdvertPage());
    player.SetLink(path);
    ItemStarted(path);
    player.StartPlayback();

    if (ports_.addLocalRecord) {
        ports_.addLocalRecord(fileName.substr(0, fileName.find('.')), path);
    }
    form_.playname.SetCaption(fileName);
    form_.playhot.SetVisible(false);
    form_.playhot.Navigate(files_.File(kLogoPage));
}

void Transport::volume_MouseDown(const ui::MouseEventArgs& e) {
    if (e.button == ui::kLeftButton) {
        form_.grabX = e.x;
    }
}

void Transport::volume_MouseMove(const ui::MouseEventArgs& e) {
    int left = form_.volume.Left();
    if (!LeftHeld(e) || left < kVolumeLeft || left > kVolumeRight) {
        return;
    }
    left = left - form_.grabX + e.x;
    if (left <= kVolumeLeft) {
        left = kVolumeLeft;
    }
    if (left >= kVolumeSnapRight) {
        left = kVolumeRight;
    }
    form_.volume.SetLeft(left);
    // Near either end the knob lets go of the pointer.
    if (left <= kVolumeLetGoLeft || left >= kVolumeLetGoRight) {
        ReleaseCapture();
    }
    int v = (left - kVolumeLeft) / kVolumeTwipsPerStep;
    if (v > 100) {
        v -= kVolumeFold;
    }
    ports_.player.SetVolume(v);
    form_.volumep.SetWidth(left - kVolumeLeft);
    form_.playinfo.SetCaption("音量：" + std::to_string(v) + "%");
}

void Transport::HsrlBtn2_MouseDown(const ui::MouseEventArgs& e) {
    if (e.button == ui::kLeftButton) {
        form_.grabX = e.x;
        form_.seekDragging = true;
    }
}

void Transport::HsrlBtn2_MouseMove(const ui::MouseEventArgs& e) {
    form_.HsrlBtn2.SetPicture(files_.Skin("isPorVa.bmp"));
    const int travel = form_.seekTravel;
    int left = form_.HsrlBtn2.Left();
    if (!(ports_.player.Position() > 0 && left >= 0 && left <= travel && LeftHeld(e))) {
        return;
    }
    left = left - form_.grabX + e.x;
    if (left <= 0) {
        left = kSeekKnobStartLeft;
        ReleaseCapture();
    }
    if (left >= travel) {
        left = travel;
        ReleaseCapture();
    }
    form_.HsrlBtn2.SetLeft(left);
}

void Transport::HsrlBtn2_MouseUp(const ui::MouseEventArgs&) {
    SeekToKnob();
}

// The track click anchors on the last grab point of either knob, as it always has.
void Transport::HsrlBack3_MouseDown(const ui::MouseEventArgs& e) {
    if (ports_.player.Position() > 0) {
        form_.HsrlBtn2.SetLeft(form_.grabX + e.x - kSeekTrackGrabOffset);
    }
}

void Transport::HsrlBack2_MouseDown(const ui::MouseEventArgs& e) {
    ui::MouseEventArgs onTrack = e;
    onTrack.x += form_.HsrlBack2.Left() - form_.HsrlBack3.Left();
    onTrack.y += form_.HsrlBack2.Top() - form_.HsrlBack3.Top();
    HsrlBack3_MouseDown(onTrack);
}

void Transport::HsrlBack3_MouseUp(const ui::MouseEventArgs&) {
    SeekToKnob();
}

void Transport::SeekToKnob() {
    form_.seekDragging = false;
    if (ports_.player.Position() < 1 || form_.seekTravel <= 0) {
        return;
    }
    const double target = std::floor(static_cast<double>(form_.HsrlBtn2.Left()) *
                                     ports_.player.GetDuration() / form_.seekTravel);
    if (!(target >= std::numeric_limits<int>::min() && target <= std::numeric_limits<int>::max())) {
        throw std::overflow_error("seek target out of range");
    }
    form_.seekTarget = static_cast<int>(target);
    ports_.player.SetPosition(form_.seekTarget);
}

void Transport::playacad_MouseMove(const ui::MouseEventArgs&) {
    form_.playacad.SetFontUnderline(true);
}

// The address comes from the site's advert page: only web addresses are opened, so an
// advert cannot make the desktop open a local file or start a program's own scheme.
void Transport::playacad_Click() {
    const std::string address = form_.textadurl.Text();
    const std::string lower = LowerAscii(address);
    if (address != "wwwurl" && (lower.starts_with("http://") || lower.starts_with("https://"))) {
        RunStep([&] { ports_.programStarter.openAddress(address); });
    }
}

void Transport::RowButtons_MouseMove(RowHover over) {
    struct Button {
        RowHover hover;
        ui::PictureBox& box;
        std::string name;
        bool inGroup;  // stop, previous, next and mute reset one another
    };
    const Button buttons[] = {{RowHover::Play, form_.play, form_.playn.Text(), false},
                              {RowHover::Stop, form_.playstop, "stop", true},
                              {RowHover::Previous, form_.playup, "playup", true},
                              {RowHover::Next, form_.playnext, "playnext", true},
                              {RowHover::Mute, form_.mute, form_.muten.Text(), true}};
    const bool overGroup = over != RowHover::Play && over != RowHover::Row;
    for (const Button& button : buttons) {
        if (button.hover == over) {
            button.box.SetPicture(files_.Skin(button.name + "a.bmp"));
        } else if (over == RowHover::Row || (overGroup && button.inGroup)) {
            button.box.SetPicture(files_.Skin(button.name + ".bmp"));
        }
    }
}

void Transport::ResetDragStripHover() {
    form_.HsrlBtn2.SetPicture(files_.Skin("isPorV.bmp"));
    form_.playacad.SetFontUnderline(false);
}

}  // namespace velloro
