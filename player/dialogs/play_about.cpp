/*
 * Lays out the about window: the site host in bold on top, the note that names the same host under
 * it, and Command1, which closes the window.
 */
#include "player/dialogs/play_about.h"

#include "common/run_step.h"

namespace velloro {

PlayAbout::PlayAbout(const std::string& siteHost)
    : ui::Form("playabout"),
      Label1(Add<ui::Label>("Label1")),
      Label2(Add<ui::Label>("Label2")),
      Command1(Add<ui::Button>("Command1")) {
    SetCaption(kAboutCaption);
    SetBorderStyle(ui::BorderStyle::FixedDialog);
    SetStartUpPosition(ui::StartUpPosition::CenterScreen);
    SetShowInTaskbar(false);
    Move(0, 0, 5700, 2850);

    Label2.Move(360, 300, 4980, 300);
    Label2.SetCaption(siteHost);
    Label2.SetFontBold(true);
    Label1.Move(360, 720, 4980, 1080);
    // The host is spliced into the middle of the note, so the note follows whatever `siteHost` the
    // caller passes.
    Label1.SetCaption("Corvina 只是一个播放器：它播放的节目和网页都由 " + siteHost +
                      " 及其他网站提供，版权归各自的权利人所有。本软件按原样提供，不作任何担保。");
    Command1.Move(4080, 1920, 1260, 420);
    Command1.SetCaption("确定(O)");

    // Like the other dialogs, the click runs its handler inside RunStep.
    Command1.Click = [this] { RunStep([this] { Command1_Click(); }); };
}

void PlayAbout::Command1_Click() {
    Close(ui::CloseReason::Code);
}

}  // namespace velloro
