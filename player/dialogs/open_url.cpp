/*
 * Builds the address dialog and routes its three buttons. Command1 plays the typed address after
 * the company advert page, Command3 plays a chosen torrent file after the transport's own advert
 * page, and Command2 only closes. Each click runs its handler inside RunStep, and the Unload hook
 * empties the box so that a reopened dialog starts blank.
 */
#include "player/dialogs/open_url.h"

#include <optional>
#include <utility>

#include "common/deployment.h"
#include "common/file_name.h"
#include "common/run_step.h"
#include "common/utf8.h"

namespace velloro {

OpenUrl::OpenUrl(OpenUrlPorts ports)
    : ui::Form("openurl"),
      Picture1(Add<ui::PictureBox>("Picture1")),
      Label1(Add<ui::Label>("Label1")),
      Combo1(Add<ui::TextBox>("Combo1")),
      Command1(Add<ui::Button>("Command1")),
      Command2(Add<ui::Button>("Command2")),
      Command3(Add<ui::Button>("Command3")),
      ports_(std::move(ports)) {
    SetCaption(kOpenUrlCaption);
    SetBorderStyle(ui::BorderStyle::FixedDialog);
    SetStartUpPosition(ui::StartUpPosition::CenterScreen);
    SetShowInTaskbar(false);
    Move(0, 0, 6300, 2250);

    Picture1.Move(240, 240, 480, 480);
    Label1.Move(900, 360, 720, 300);
    Label1.SetCaption("打开：");
    Combo1.Move(1620, 300, 4200, 360);
    Command1.Move(1620, 1140, 1260, 420);
    Command1.SetCaption("确定(O)");
    Command2.Move(3000, 1140, 1260, 420);
    Command2.SetCaption("取消(C)");
    Command3.Move(1620, 1680, 2640, 420);
    Command3.SetCaption("打开.Torrent文件(T)...");

    // The handlers are called through RunStep rather than straight from the button event.
    Command1.Click = [this] { RunStep([this] { Command1_Click(); }); };
    Command2.Click = [this] { RunStep([this] { Command2_Click(); }); };
    Command3.Click = [this] { RunStep([this] { Command3_Click(); }); };
    // An unloaded dialog comes back empty, as a new one.
    Unload = [this] { Combo1.SetText(""); };
}

void OpenUrl::Command1_Click() {
    // Only a completely empty text is refused; an address of blanks passes on to StartPlay.
    const std::string address = Combo1.Text();
    if (address.empty()) {
        ports_.messageBox.Show(kEmptyAddressText, kEmptyAddressTitle, MessageBoxButtons::Ok,
                               MessageBoxIcon::Error);
        return;
    }
    // The title is the address's end: a 30-character address shows its last 25 characters, and a
    // shorter one shows whole. The advert page is the company host's "/ad/ad.html".
    ports_.transport.StartPlay(address, std::string(LastCharacters(address, kAddressTitleLength)),
                               httpAddress(ports_.companyHost) + "/ad/ad.html");
    // The dialog closes only after StartPlay has been called, never on the refused path above.
    Close(ui::CloseReason::Code);
}

void OpenUrl::Command2_Click() {
    Close(ui::CloseReason::Code);
}

void OpenUrl::Command3_Click() {
    FileDialogRequest request;
    request.filter = kTorrentFilter;
    // The first pair of kTorrentFilter is the preselected choice.
    request.filter_index = 1;
    const std::optional<std::string> chosen = ports_.fileDialog.Open(request);
    if (!chosen) {
        return;
    }
    // Unlike a typed address, the title is the file's name and the advert page comes from the
    // transport.
    ports_.transport.StartPlay(*chosen, FileNameOf(*chosen), ports_.transport.AdvertPage());
    Close(ui::CloseReason::Code);
}

}  // namespace velloro
