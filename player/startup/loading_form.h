#pragma once
// The start-up window `loading`: a borderless, zero-size window without a taskbar entry
// that is never seen. Its load ends stray Qvod player processes and tells the first
// player from a later start; a later start hands its command line to the first player
// and ends. In the first player its timer shows the main window after 100 ms, and the
// window then stays loaded and hidden as the receiving end of the hand-over link.
//
// It does not make the main window or play anything itself: the main window and the
// routine that opens a media file are handed in.

#include <functional>
#include <string>
#include <string_view>

#include "platform/link.h"
#include "platform/process_table.h"
#include "ui/form.h"
#include "ui/timer.h"

namespace velloro {

// Hands a local media file to the player (checks its extension first).
using OpenMediaFileFunction = std::function<void(const std::string& path)>;

// What the start-up window reaches outside the form model.
struct LoadingFormPorts {
    ProcessTable& processes;
    // Its instance test: acquired means this is the first player.
    InstanceLock& instanceLock;
    // The receiving end: the window attaches its execute handler for its lifetime.
    LinkServer& linkServer;
    // The sending end, used when this is a later start.
    LinkClient& linkClient;
    // This process's command line as one text (see command_line.h).
    std::string commandLine;
    // Ends the process at once, without unload steps; it may return in tests.
    std::function<void()> endProcess;
};

class LoadingForm final : public ui::Form {
  public:
    LoadingForm(LoadingFormPorts ports, ui::Form& mainWindow, OpenMediaFileFunction openMediaFile);
    ~LoadingForm() override;

    ui::Timer& Timer1 = Add<ui::Timer>("Timer1");

    void Form_Load();
    void Timer1_Timer();
    // One execute text of the hand-over link (the sender has had its answer already).
    void Form_LinkExecute(std::string_view text);

  private:
    LoadingFormPorts ports_;
    ui::Form& mainWindow_;
    OpenMediaFileFunction openMediaFile_;
};

}  // namespace velloro
