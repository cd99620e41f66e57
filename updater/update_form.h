#pragma once
// The updater's one window, `update`. At load it compares the installed version with the
// one the update server publishes and asks the user; "开始升级" fetches the server's file
// list and downloads every file with a progress bar, then starts the program and ends.
//
// Unlike the program it replaces, it never reports a failed update as a success: files
// are staged and replace the installed ones only when every file has arrived; a name that
// would write outside the program folder is refused; every failure is named at the end.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/http_text.h"
#include "platform/http_client.h"
#include "platform/message_box.h"
#include "platform/process_table.h"
#include "platform/program_starter.h"
#include "ui/button.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/picture_box.h"
#include "ui/progress_bar.h"
#include "ui/text_box.h"
#include "updater/file_download.h"

namespace velloro {

class StagedUpdate;

// Title of the message boxes that have none of their own.
inline constexpr const char* kUpdaterTitle = "播放器升级程序";

// One file of an update: where it is fetched from and the name it is saved under.
struct DownloadItem {
    std::string address;
    std::string name;
};

class UpdateForm : public ui::Form {
  public:
    struct Ports {
        HttpClient& http;
        MessageBox& messages;
        ProcessTable& processes;
        ProgramStarter& programs;
        // Lets pending window events run (repaint, moving the window) during downloads.
        std::function<void()> letEventsRun;
    };

    UpdateForm(Ports ports, std::filesystem::path programFolder, TransferLimits limits = {});

    std::string GetFromIni(const std::string& section, const std::string& key,
                           const std::filesystem::path& file) const;
    // Downloads every file of a download list, in order, then finishes the update:
    // success starts the program and ends the updater; any failure (a name that cannot be
    // used, a file that cannot be fetched or saved) keeps the window open with every
    // installed file as it was, and names each failed file.
    void ShowDownLoad(const std::vector<DownloadItem>& downloadList);

    ui::PictureBox& Picture1;  // decorative header
    ui::Label& Label3;
    ui::Label& Label6;  // drag handle over the header
    ui::PictureBox& Picture2;
    ui::PictureBox& Picture3;  // decorative frame of the progress area
    ui::Label& Label5;
    ui::Label& Label2;
    ui::Label& Label7;
    ui::ProgressBar& ProgressBar1;
    ui::Label& Label10;
    ui::TextBox& urltxt;
    ui::Button& Command2;

  private:
    void Form_Load();
    void Command2_Click();
    void Picture2_Click();
    void Form_QueryUnload(bool& cancel, ui::CloseReason reason);
    void Label6_MouseDown(const ui::MouseEventArgs& e);
    void Label6_MouseMove(const ui::MouseEventArgs& e);

    std::optional<std::uint64_t> TrackProgress(const std::string& address);
    // Fetches one file into the staging; returns why it failed, "" on success.
    std::string SaveRemoteFile(const std::string& address, const std::string& name,
                               std::optional<std::uint64_t> knownLength, StagedUpdate& staged);
    void CreateListFolder(const std::string& name);
    // `failures`: the name of each failed file and why.
    void ReportFailures(const std::vector<std::pair<std::string, std::string>>& failures,
                        bool nothingReplaced);
    std::filesystem::path versionFile() const;
    HttpTextTimeouts textTimeouts() const;

    Ports ports_;
    std::filesystem::path programFolder_;
    TransferLimits limits_;
    std::string installedVersion_;
    std::string publishedVersion_;
    bool downloading_ = false;
    int dragOriginX_ = 0;
    int dragOriginY_ = 0;
};

}  // namespace velloro
