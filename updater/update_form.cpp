/*
 * Drives one update through the updater window. At load it reads Version.ini, clears what an
 * earlier run left, and compares the installed version with the server's. The button then fetches
 * the "|"-separated file list, turns each piece into a DownloadItem and hands the list to
 * ShowDownLoad. ShowDownLoad checks each name and stages each body through a StagedUpdate while
 * progress callbacks move the bar; installed files are replaced only when nothing failed. The
 * downloading_ flag is set for the length of ShowDownLoad and tells the close handler a download
 * is running; the anonymous-namespace helpers only format what the failure box shows.
 */
#include "updater/update_form.h"

#include <cstdio>
#include <system_error>

#include "common/http_text.h"
#include "common/ini.h"
#include "common/kill_process.h"
#include "common/run_step.h"
#include "common/text_pieces.h"
#include "common/utf8.h"
#include "updater/staged_update.h"
#include "updater/update_names.h"

namespace velloro {
namespace fs = std::filesystem;

namespace {

constexpr ui::Color kBackground{0x1E2126};
constexpr ui::Color kHeader{0x15171B};
constexpr ui::Color kText{0xE6E8EB};
constexpr ui::Color kDimText{0x9AA0A8};
constexpr ui::Color kAccent{0x2FA4FF};

// An empty reply, or one that starts with an "<h1" heading, counts as a failed fetch whatever
// status lay behind it.
bool fetchFailed(const std::string& reply) {
    return reply.empty() || reply.starts_with("<h1");
}

// The list ends with the line breaks a server's file ends with; nothing else is trimmed:
// a blank around a name is the server's (and refused with the name).
std::size_t characterCount(const std::string& utf8) {
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "é", two bytes,
    // counts as one character.
    std::size_t count = 0;
    for (const char c : utf8) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

// The percentage of the current file, with two decimals as the system shows percentages.
std::string percentText(std::uint64_t done, std::uint64_t total) {
    char text[32];
    // For example, done 1 and total 3 give "33.33%".
    std::snprintf(text, sizeof text, "%.2f%%",
                  100.0 * static_cast<double>(done) / static_cast<double>(total));
    return text;
}

// A name as the failure box shows it: an empty name in words, control characters as "?",
// a long name shortened in its middle so that the box keeps its size.
std::string shownName(const std::string& name) {
    constexpr std::size_t kHead = 28;
    constexpr std::size_t kTail = 16;
    if (name.empty()) {
        return "（空文件名）";
    }
    std::vector<std::string> characters;
    // The name is split into whole UTF-8 characters first so that shortening never cuts one in
    // half; only single-byte control characters become "?".
    for (std::size_t pos = 0; pos < name.size();) {
        const std::size_t length = Utf8CharLength(name, pos);
        const auto byte = static_cast<unsigned char>(name[pos]);
        characters.push_back(length == 1 && (byte < 0x20 || byte == 0x7F)
                                 ? std::string("?")
                                 : name.substr(pos, length));
        pos += length;
    }
    std::string shown;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // Shortens only past 45 characters. A 50-character name shows characters 0 to 27, then
        // "…", then the jump sets i to 34 so that characters 34 to 49, the last 16, follow.
        if (characters.size() > kHead + kTail + 1 && i == kHead) {
            shown += "…";
            i = characters.size() - kTail;
        }
        shown += characters[i];
    }
    // A name that starts or ends with a blank is quoted, so the blank it was refused for stays
    // visible.
    return name.front() == ' ' || name.back() == ' ' ? "“" + shown + "”" : shown;
}

// One line per failed file, at most a dozen; the rest are counted.
std::string failureLines(const std::vector<std::pair<std::string, std::string>>& failures) {
    constexpr std::size_t kLines = 12;
    std::string text;
    // With 15 failures, 12 lines are written and the tail counts the other 3.
    for (std::size_t i = 0; i < failures.size() && i < kLines; ++i) {
        text += "\n" + shownName(failures[i].first) + "：" + failures[i].second;
    }
    if (failures.size() > kLines) {
        text += "\n……另有 " + std::to_string(failures.size() - kLines) + " 个文件";
    }
    return text;
}

}  // namespace

UpdateForm::UpdateForm(Ports ports, fs::path programFolder, TransferLimits limits)
    : ui::Form("update"),
      Picture1(Add<ui::PictureBox>("Picture1")),
      Label3(Add<ui::Label>("Label3")),
      Label6(Add<ui::Label>("Label6")),
      Picture2(Add<ui::PictureBox>("Picture2")),
      Picture3(Add<ui::PictureBox>("Picture3")),
      Label5(Add<ui::Label>("Label5")),
      Label2(Add<ui::Label>("Label2")),
      Label7(Add<ui::Label>("Label7")),
      ProgressBar1(Add<ui::ProgressBar>("ProgressBar1")),
      Label10(Add<ui::Label>("Label10")),
      urltxt(Add<ui::TextBox>("urltxt")),
      Command2(Add<ui::Button>("Command2")),
      ports_(std::move(ports)),
      programFolder_(std::move(programFolder)),
      limits_(limits) {
    SetCaption("Nimbrel升级程序...");
    SetBorderStyle(ui::BorderStyle::None);
    SetStartUpPosition(ui::StartUpPosition::CenterScreen);
    SetIconFile((programFolder_ / "logo.ico").string());
    Move(0, 0, 6600, 3600);

    Picture1.Move(0, 0, 6600, 600);
    Picture1.SetBackColor(kHeader);
    Label3.Move(300, 165, 5000, 300);
    Label3.SetCaption("Corvina-升级程序 Update");
    Label3.SetFontBold(true);
    Label3.SetForeColor(kText);
    Label3.SetTransparent(true);
    Label6.Move(0, 0, 6000, 600);
    Label6.SetTransparent(true);
    Picture2.Move(6120, 120, 360, 360);
    Picture2.SetBackColor(kHeader);
    Picture2.SetPicture((programFolder_ / "skin" / "Default" / "closea.jpg").string());
    Picture2.SetToolTip("关闭");
    Picture2.SetMousePointer(ui::MousePointer::Hand);

    Picture3.Move(0, 600, 6600, 3000);
    Picture3.SetBackColor(kBackground);
    Label5.Move(300, 800, 3000, 270);
    Label5.SetCaption("升级进度显示");
    Label5.SetForeColor(kAccent);
    Label5.SetTransparent(true);
    Label2.Move(300, 1250, 1300, 270);
    Label2.SetCaption("正在获取文件");
    Label2.SetForeColor(kDimText);
    Label2.SetTransparent(true);
    Label7.Move(1600, 1250, 4700, 270);
    Label7.SetCaption("正在请求文件......");
    Label7.SetForeColor(kText);
    Label7.SetTransparent(true);
    ProgressBar1.Move(300, 1700, 5000, 240);
    Label10.Move(5400, 1680, 900, 270);
    Label10.SetCaption("%");
    Label10.SetForeColor(kText);
    Label10.SetAlignment(ui::Alignment::Right);
    Label10.SetTransparent(true);
    urltxt.Move(300, 2700, 4200, 330);
    Command2.Move(4700, 2640, 1600, 450);
    Command2.SetCaption("开始升级");

    Load = [this] { Form_Load(); };
    Command2.Click = [this] {
        // An unexpected failure ends this try, never the program: the staged files are
        // dropped on the way out and the button is there for another try.
        if (!RunStep([this] { Command2_Click(); })) {
            Label7.SetCaption("升级未完成");
            Command2.SetEnabled(true);
        }
    };
    Picture2.Click = [this] { Picture2_Click(); };
    QueryUnload = [this](bool& cancel, ui::CloseReason reason) {
        Form_QueryUnload(cancel, reason);
    };
    Label6.MouseDown = [this](const ui::MouseEventArgs& e) { Label6_MouseDown(e); };
    Label6.MouseMove = [this](const ui::MouseEventArgs& e) { Label6_MouseMove(e); };
}

std::string UpdateForm::GetFromIni(const std::string& section, const std::string& key,
                                   const fs::path& file) const {
    return velloro::GetFromIni(section, key, file);
}

HttpTextTimeouts UpdateForm::textTimeouts() const {
    HttpTextTimeouts timeouts;
    timeouts.connect = limits_.connect;
    timeouts.stall = limits_.stall;
    return timeouts;
}

fs::path UpdateForm::versionFile() const {
    return programFolder_ / "Version.ini";
}

void UpdateForm::Form_Load() {
    std::error_code ec;
    // Without Version.ini there is neither an update address nor an installed version, so the
    // updater closes at once.
    if (!fs::exists(versionFile(), ec)) {
        ports_.messages.Show("错误.根目录下Version.ini不存在", kUpdaterTitle);
        Close();
        return;
    }
    // An updater that was killed mid-way may have left staged files behind.
    StagedUpdate::removeLeftovers(programFolder_);

    // The address is put into urltxt, and Command2_Click reads the box again, so an address typed
    // there before the button is pressed is where the list and files come from.
    const std::string updateBase = GetFromIni("Version1", "update", versionFile());
    installedVersion_ = GetFromIni("Version1", "Version", versionFile());
    urltxt.SetText(updateBase);

    publishedVersion_ = GetHttpText(ports_.http, updateBase + "/player/update/Version.html",
                                    "GB2312", kUpdaterCacheBusterSeparator, textTimeouts());
    // On a failed fetch the window stays open instead of closing, and the button remains for a
    // try.
    if (fetchFailed(publishedVersion_)) {
        ports_.messages.Show("无法获取远程文件,升级失败！", kUpdaterTitle, MessageBoxButtons::Ok,
                             MessageBoxIcon::Information);
        return;
    }
    // Versions are compared as exact strings, so any difference, higher or lower, counts as an
    // update.
    if (publishedVersion_ == installedVersion_) {
        ports_.messages.Show("当前版本已经是最新版，无须升级！", kUpdaterTitle,
                             MessageBoxButtons::Ok, MessageBoxIcon::Information);
        Close();
        return;
    }
    if (ports_.messages.Show("播放器发现新版本，确认升级？", "update.player",
                             MessageBoxButtons::YesNo) != MessageBoxAnswer::Yes) {
        Close();
    }
}

void UpdateForm::Command2_Click() {
    // Guards against a click reaching the handler while ShowDownLoad has the button disabled, so a
    // second download never starts inside the first.
    if (!Command2.Enabled()) {
        return;
    }
    const std::string list = GetHttpText(ports_.http, urltxt.Text() + "/player/update/list.html",
                                         "GB2312", kUpdaterCacheBusterSeparator, textTimeouts());
    if (fetchFailed(list)) {
        ports_.messages.Show("无法获取远程文件,升级失败！", kUpdaterTitle, MessageBoxButtons::Ok,
                             MessageBoxIcon::Information);
        return;
    }
    // Only trailing line breaks are trimmed.
    const std::string_view names = TrimEnd(list, kLineBreaks);
    if (names.empty()) {
        // A list that names no file is as good as none: nothing may be reported as done.
        ports_.messages.Show("无法获取远程文件,升级失败！", kUpdaterTitle, MessageBoxButtons::Ok,
                             MessageBoxIcon::Information);
        return;
    }
    std::vector<DownloadItem> downloadList;
    // "a.exe|skin/b.jpg\r\n" gives two items; the first is fetched from urltxt +
    // "/player/update/a.exe" and saved as "a.exe". An empty piece, as in "a||b", still becomes an
    // item and is refused by its name in ShowDownLoad.
    for (const std::string_view piece : SplitText(names, "|")) {
        downloadList.push_back(
            {urltxt.Text() + "/player/update/" + std::string(piece), std::string(piece)});
    }
    ShowDownLoad(downloadList);
}

void UpdateForm::ShowDownLoad(const std::vector<DownloadItem>& downloadList) {
    Command2.SetEnabled(false);
    downloading_ = true;
    // Clears downloading_ on every way out of this method, an exception included, so the close
    // handler stops treating the window as busy.
    struct DownloadEnd {
        bool& downloading;
        ~DownloadEnd() { downloading = false; }
    } downloadEnd{downloading_};
    // Lets the disabled button be painted before the first fetch blocks.
    if (ports_.letEventsRun) {
        ports_.letEventsRun();
    }

    std::vector<std::pair<std::string, std::string>> failures;
    // When staged is destroyed without commit(), its staging folder is removed, so every early
    // return or exception leaves the installed files as they were.
    StagedUpdate staged(programFolder_);
    for (const DownloadItem& item : downloadList) {
        const std::string& address = item.address;
        const std::string& name = item.name;
        // A refused name is recorded and skipped before any folder is made or anything is fetched
        // for it.
        if (const auto reason = UnsafeNameReason(name)) {
            failures.emplace_back(name, *reason);
            continue;
        }
        // A failure while making the folder stays inside this step; the file is still fetched and
        // staged.
        RunStep([&] { CreateListFolder(name); });
        // Shows the address after its last "/"; with no "/", rfind gives npos, npos + 1 wraps to
        // 0, and the whole address shows.
        Label7.SetCaption("正在下载文件..." + address.substr(address.rfind('/') + 1));
        // The length the progress request reports, if any, is passed on to the body fetch.
        const std::optional<std::uint64_t> length = TrackProgress(address);
        if (const std::string error = SaveRemoteFile(address, name, length, staged);
            !error.empty()) {
            failures.emplace_back(name, error);
        }
    }

    // Checked after every download and before any rename, so an update that could finish only in
    // part is dropped whole.
    for (const std::string& name : staged.unreplaceable()) {
        failures.emplace_back(name, "无法替换原文件");
    }
    // Calling discard() before the report lets the box say that no installed file was changed.
    if (!failures.empty()) {
        staged.discard();
        ReportFailures(failures, true);
        return;
    }
    // A failed rename leaves the earlier renames in place, so the report passes false for
    // nothingReplaced.
    for (const std::string& name : staged.commit()) {
        failures.emplace_back(name, "无法替换原文件");
    }
    if (!failures.empty()) {
        ReportFailures(failures, false);
        return;
    }

    Label7.SetCaption("下载所有文件完成...");
    ports_.messages.Show("恭喜,播放器升级成功！", kUpdaterTitle, MessageBoxButtons::Ok,
                         MessageBoxIcon::Information);
    // The window closes before the program starts; killing the Update.exe processes then ends the
    // updater.
    Close();
    ports_.programs.startProgram("Orlenta.exe", {});
    KillProcessByName(ports_.processes, "Update.exe");
}

void UpdateForm::ReportFailures(const std::vector<std::pair<std::string, std::string>>& failures,
                                bool nothingReplaced) {
    Label7.SetCaption("升级未完成");
    // Re-enabling the button leaves another try to the user, and that try stages every file again
    // from the start.
    Command2.SetEnabled(true);
    ports_.messages.Show(std::string("以下文件未能升级") +
                             (nothingReplaced ? "，原有文件均未改动：" : "：") +
                             failureLines(failures),
                         kUpdaterTitle, MessageBoxButtons::Ok, MessageBoxIcon::Error);
}

// The old updater's folder rule: the folder part of the name with every "/" removed,
// created (one level) when longer than two characters. The file itself is then saved
// under its own sub-folders, which the staging creates.
void UpdateForm::CreateListFolder(const std::string& name) {
    // For example, "skin/Default/a.jpg" gives the folder "skinDefault" (11 characters), made under
    // the program folder. "ab/c" gives "ab", too short, so nothing is made, and a name with no "/"
    // makes nothing.
    const auto slash = name.rfind('/');
    if (slash == std::string::npos) {
        return;
    }
    std::string folder = name.substr(0, slash + 1);
    std::erase(folder, '/');
    // Only one level is made, because create_directory does not make parents.
    if (characterCount(folder) > 2 && !fs::is_directory(programFolder_ / folder)) {
        fs::create_directory(programFolder_ / folder);
    }
}

std::optional<std::uint64_t> UpdateForm::TrackProgress(const std::string& address) {
    ProgressCallbacks callbacks;
    // Each file restarts the bar at zero, with that file's total as the maximum.
    callbacks.started = [this](std::uint64_t total) {
        ProgressBar1.SetValue(0);
        ProgressBar1.SetMax(static_cast<std::int64_t>(total));
    };
    callbacks.chunk = [this](std::uint64_t done, std::uint64_t total) {
        Label10.SetCaption(percentText(done, total));
        // The value is clamped to the total, so the bar never passes its maximum when more bytes
        // arrive than were announced.
        ProgressBar1.SetValue(static_cast<std::int64_t>(std::min(done, total)));
    };
    callbacks.letEventsRun = ports_.letEventsRun;
    return velloro::TrackProgress(ports_.http, address, callbacks, limits_);
}

std::string UpdateForm::SaveRemoteFile(const std::string& address, const std::string& name,
                                       std::optional<std::uint64_t> knownLength,
                                       StagedUpdate& staged) {
    // The fetch streams each received chunk into the staged file through write. The returned text
    // is the fetch's error or the staging's, "" on success.
    return staged.stage(name, [&](const StagedUpdate::BodyWriter& write) {
        return GetHttpBytes(ports_.http, address, write, knownLength, ports_.letEventsRun, limits_);
    });
}

void UpdateForm::Picture2_Click() {
    // Ends the updater without cleanup; whatever it staged is removed by removeLeftovers at the
    // next load.
    KillProcessByName(ports_.processes, "Update.exe");
}

// Closing the window from the desktop while files download ends the updater as its close
// picture does: the download runs inside the button's handler, so a window that merely
// went away would go on downloading unseen. Nothing is replaced before every file is in.
void UpdateForm::Form_QueryUnload(bool& cancel, ui::CloseReason reason) {
    // Only a close by the user during a download is redirected; any other close, or one while
    // idle, goes through.
    if (reason == ui::CloseReason::User && downloading_) {
        cancel = true;
        Picture2_Click();
    }
}

void UpdateForm::Label6_MouseDown(const ui::MouseEventArgs& e) {
    // Records where in the header the left button went down.
    dragOriginX_ = e.x;
    dragOriginY_ = e.y;
}

void UpdateForm::Label6_MouseMove(const ui::MouseEventArgs& e) {
    if ((e.button & ui::kLeftButton) != 0) {
        // Adds the pointer's movement since the press to the window position. Because the label
        // moves with the window, the press point stays under the pointer: pressed at x 100 and now
        // at 130, the window moves right by 30.
        RunStep([&] { Move(Left() + e.x - dragOriginX_, Top() + e.y - dragOriginY_); });
    }
}

}  // namespace velloro
