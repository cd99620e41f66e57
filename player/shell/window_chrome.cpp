#include "player/shell/window_chrome.h"

#include <utility>

#include "common/run_step.h"

namespace velloro {

WindowChrome::WindowChrome(Form1& form, WindowChromePorts ports)
    : form_(form), ports_(std::move(ports)), files_(ports_.programFolder) {}

void WindowChrome::SetMaximised(bool maximised) {
    RunStep([&] {
        form_.SetWindowState(maximised ? ui::WindowState::Maximized : ui::WindowState::Normal);
    });
    RunStep([&] { form_.zdh.SetToolTip(maximised ? kRestoreTip : kMaximiseTip); });
}

// --- Dragging the window ---------------------------------------------------------------

void WindowChrome::topbg_MouseDown(const ui::MouseEventArgs& e) {
    dragOrigin = Point{e.x, e.y};
    mover_ = Mover::NotAsked;
}

void WindowChrome::topbg_MouseMove(const ui::MouseEventArgs& e) {
    if (e.button != ui::kLeftButton || IsSkinMaximised(form_)) {
        return;
    }
    if (mover_ == Mover::NotAsked) {
        bool taken = false;
        RunStep([&] { taken = ports_.services.startSystemMove(form_); });
        mover_ = taken ? Mover::WindowSystem : Mover::Pointer;
    }
    if (mover_ == Mover::WindowSystem) {
        return;  // the window manager moves it until the button goes up
    }
    RunStep(
        [&] { form_.Move(form_.Left() + e.x - dragOrigin.x, form_.Top() + e.y - dragOrigin.y); });
}

// The counter is the side-bar button's too, so a side-bar click in between shifts the
// parity.
void WindowChrome::topbg_DblClick() {
    form_.sideBarToggle.Advance();
    SetMaximised(!form_.sideBarToggle.IsEven());
}

void WindowChrome::topbg_OLEDragDrop(const ui::FileList& files) {
    if (files.empty() || !ports_.openMediaFile) {
        return;
    }
    ports_.openMediaFile(files.back());
}

// --- Window buttons --------------------------------------------------------------------

// Minimising hides the window where its tray icon can bring it back (the layout decides).
void WindowChrome::closed_Click() {
    RunStep([&] { form_.SetWindowState(ui::WindowState::Minimized); });
}

void WindowChrome::zxh_Click() {
    RunStep([&] { form_.SetWindowState(ui::WindowState::Minimized); });
}

// A press maximises; the completed click restores. Maximising moves the button away from
// the pointer, so the click that completes the maximising press is not one on the button.
// Window systems that maximise after the release has arrived would still deliver it, so
// the press remembers that it maximised.
void WindowChrome::zdh_MouseDown(const ui::MouseEventArgs&) {
    zdhPressMaximised_ = !IsSkinMaximised(form_);
    SetMaximised(true);
}

void WindowChrome::zdh_Click() {
    if (std::exchange(zdhPressMaximised_, false)) {
        return;
    }
    SetMaximised(false);
}

void WindowChrome::ding_MouseDown(const ui::MouseEventArgs&) {
    form_.topMostToggle.Advance();
    const bool onTop = form_.topMostToggle.IsEven();
    RunStep([&] { form_.dingn.SetText(onTop ? "dingclose" : "ding"); });
    RunStep([&] { form_.ding.SetToolTip(onTop ? kLeaveTopMostTip : kTopMostTip); });
    RunStep([&] { form_.SetTopMost(onTop); });
}

// --- Hover pictures --------------------------------------------------------------------

void WindowChrome::Hover(ui::Image* shown, std::string_view picture,
                         std::initializer_list<ui::Image*> cleared) {
    if (shown != nullptr) {
        RunStep([&] { shown->SetPicture(files_.Skin(picture)); });
    }
    for (ui::Image* image : cleared) {
        RunStep([&] { image->ClearPicture(); });
    }
    RunStep([&] { form_.ding.SetPicture(files_.Skin(form_.dingn.Text() + ".bmp")); });
}

void WindowChrome::rightclose_MouseMove(const ui::MouseEventArgs&) {
    Hover(nullptr, {}, {&form_.zdh, &form_.closed, &form_.zxh, &form_.opend});
}

// The close button's row leaves `ding` as it is.
void WindowChrome::closed_MouseMove(const ui::MouseEventArgs&) {
    RunStep([&] { form_.closed.SetPicture(files_.Skin("close.bmp")); });
    RunStep([&] { form_.zdh.ClearPicture(); });
}

void WindowChrome::zdh_MouseMove(const ui::MouseEventArgs&) {
    Hover(&form_.zdh, "zdh.bmp", {&form_.closed, &form_.zxh});
}

void WindowChrome::zxh_MouseMove(const ui::MouseEventArgs&) {
    Hover(&form_.zxh, "zxh.bmp", {&form_.closed, &form_.zdh, &form_.opend});
}

void WindowChrome::opend_MouseMove(const ui::MouseEventArgs&) {
    Hover(&form_.opend, "opend.bmp", {&form_.closed, &form_.zdh, &form_.zxh});
}

void WindowChrome::ding_MouseMove(const ui::MouseEventArgs&) {
    RunStep([&] { form_.ding.SetPicture(files_.Skin(form_.dingn.Text() + "a.bmp")); });
}

}  // namespace velloro
