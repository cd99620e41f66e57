#pragma once
// `openurl`, the dialog "打开网络文件": the user types an address (a qvod:// link, a web
// address, anything the player control takes) into `Combo1`, or picks a torrent file,
// and it plays. An empty address is refused with an error box and the dialog stays
// open. The dialog closes (unloads) after it has started something or on "取消(C)";
// a cancelled torrent choice keeps it open. It is shown modal; the view sees to that.

#include <string>

#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "player/playback/transport.h"
#include "ui/button.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/picture_box.h"
#include "ui/text_box.h"

namespace velloro {

inline constexpr char kOpenUrlCaption[] = "打开网络文件";
inline constexpr char kEmptyAddressText[] = "请输入网络地址!";
inline constexpr char kEmptyAddressTitle[] = "错误!";
inline constexpr char kTorrentFilter[] =
    "BT种子文件(*.torrent)|*.torrent|Qvod种子文件(*.qsed)|*.qsed";
// The title label shows at most this many characters of a typed address (its end).
inline constexpr std::size_t kAddressTitleLength = 25;

struct OpenUrlPorts {
    MessageBox& messageBox;
    FileDialog& fileDialog;
    // Plays what the dialog opens (its start sequence sets the title label).
    Transport& transport;
    // "host" or "host:port" of the company's site: its advert page plays before a typed
    // address.
    std::string companyHost;
};

class OpenUrl final : public ui::Form {
  public:
    explicit OpenUrl(OpenUrlPorts ports);

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    ui::PictureBox& Picture1;  // decorative
    ui::Label& Label1;
    // The editable address box; the program puts no entries in it.
    ui::TextBox& Combo1;
    ui::Button& Command1;
    ui::Button& Command2;
    ui::Button& Command3;

  private:
    OpenUrlPorts ports_;
};

}  // namespace velloro
