/*
 * Drives UpdateForm end to end with real curl transfers against a local HTTP server, fake message
 * boxes, a fake process table, a fake program starter and a temporary program folder. Each test
 * writes a Version.ini that points at the server and routes the version file, the list and the
 * files. It then shows the form and presses its start button through runUpdate. While it
 * downloads, the form calls back into onEvents, where the test presses again and may try to close
 * the window. The checks read the files on disk, the server's request log, the boxes shown, the
 * progress controls, and which processes were ended or programs started. Looping tests reset form_
 * and the recorded boxes so each case gets a fresh form.
 */
#include "updater/update_form.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "platform/curl_global_scope.h"
#include "platform/curl_http_client.h"
#include "platform/spawn_program_starter.h"
#include "tests/fakes/fake_message_box.h"
#include "tests/fakes/fake_process_table.h"
#include "tests/fakes/fake_program_starter.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_folder.h"
#include "updater/staged_update.h"

namespace velloro {
namespace {
namespace fs = std::filesystem;
using test::LoopbackServer;
using test::ReplyMode;

// Expected as the whole text of the last box when the version file or the list cannot be fetched,
// including when the list trims to nothing.
constexpr const char* kFetchFailed = "无法获取远程文件,升级失败！";
// succeeded() counts the update as finished only when this is the text of the last box shown.
constexpr const char* kSucceeded = "恭喜,播放器升级成功！";

// Reads the file as raw bytes so that binary bodies compare exactly with what the server sent.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the parent folders first, so names like dll/Loading.html can be seeded before the form
// runs; binary mode keeps the text byte for byte.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Repeats the alphabet so each offset has a known byte: bytes(28) is a through z, then "ab". A
// range stitched in at the wrong offset therefore shows up as a content mismatch.
std::string bytes(std::size_t count) {
    std::string body(count, '\0');
    for (std::size_t i = 0; i < count; ++i) {
        body[i] = static_cast<char>('a' + i % 26);
    }
    return body;
}

// A program folder with Version.ini pointing at the loopback server, the fakes of the
// ports the form talks to, and the form itself.
class UpdateFormTest : public ::testing::Test {
  protected:
    UpdateFormTest() {
        // Pids 1 and 7 carry the updater's names and pid 8 the player; after a success the tests
        // expect 7 and then 1 to be ended, with 8 left running.
        processes_.processes = {{1, "Update"}, {7, "update.exe"}, {8, "Velloro"}};
        fs::create_directories(folder());
        // The installed 2026.1 differs from the published 2026.2, so by default Show finds a new
        // version and leaves the window open for the start button.
        writeVersionIni("2026.1");
        server_.route("/player/update/Version.html", "2026.2");
    }

    // The update key holds the server's root address; the start-up checks expect urltxt to show
    // this same text.
    void writeVersionIni(const std::string& version) {
        writeFile(folder() / "Version.ini",
                  "[Version1]\nVersion=" + version + "\nupdate=" + server_.url("") + "\n");
    }

    // Built on first use so a test can change routes, Version.ini or the fake answers beforehand;
    // form_.reset() makes the next call build a fresh form over the same fakes. The last port is
    // the callback the form runs while it downloads.
    UpdateForm& form() {
        if (!form_) {
            UpdateForm::Ports ports{http_, messages_, processes_, programs_,
                                    [this] { onEvents(); }};
            form_ = std::make_unique<UpdateForm>(ports, folder(), limits_);
        }
        return *form_;
    }

    // Opens the window and presses "开始升级".
    void runUpdate(const std::string& list) {
        server_.route("/player/update/list.html", list);
        form().Show();
        // A hidden window here means start-up ended the updater, so there would be no button to
        // press.
        ASSERT_TRUE(form().Visible());
        form().Command2.Click();
    }

    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const auto& request : messages_.requests) {
            texts.push_back(request.text);
        }
        return texts;
    }

    // Looks only at the last box, so an earlier success text followed by a failure still counts as
    // a failure.
    bool succeeded() const {
        return !messages_.requests.empty() && messages_.requests.back().text == kSucceeded;
    }

    // A failed update must leave everything as it was. That means an error box naming the file, no
    // program started, no process ended, the window still open and the start button enabled for
    // another try.
    void expectFailureNaming(const std::string& name) {
        ASSERT_FALSE(messages_.requests.empty());
        const auto& last = messages_.requests.back();
        EXPECT_EQ(last.icon, MessageBoxIcon::Error);
        EXPECT_NE(last.text.find(name), std::string::npos) << last.text;
        EXPECT_FALSE(succeeded());
        EXPECT_TRUE(programs_.programs.empty());
        EXPECT_TRUE(processes_.terminated.empty());
        EXPECT_TRUE(form().Visible());
        EXPECT_TRUE(form().Command2.Enabled());
    }

    // Targets keep any query string, so exact comparisons only match requests sent without one,
    // such as the HEAD and the file GETs.
    std::vector<std::string> targetsOf(const std::string& method) const {
        std::vector<std::string> targets;
        for (const auto& request : server_.requests()) {
            if (request.method == method) {
                targets.push_back(request.target);
            }
        }
        return targets;
    }

    // Runs inside the form's download loop. It records whether the start button was ever enabled
    // there and presses it again to see that a second start is ignored. When closeDuringDownload_
    // is set, it tries one close and keeps both Close's answer and the pids ended by that moment.
    void onEvents() {
        ++eventRuns_;
        commandEnabledDuringDownload_ |= form_->Command2.Enabled();
        // A second press while files download must not start the download again.
        form_->Command2.Click();
        if (closeDuringDownload_) {
            closeDuringDownload_ = false;
            closedDuringDownload_ = form_->Close(ui::CloseReason::User);
            terminatedAtClose_ = processes_.terminated;
        }
    }

    // The program folder lies two levels inside a folder of the test's own, so that what
    // must not be written beside it can be looked for there.
    fs::path folder() const { return root_.path() / "a" / "program"; }

    // Declared first, so it is built before and destroyed after every other member, the curl
    // client included.
    CurlGlobalScope curl_;
    LoopbackServer server_;
    TempFolder root_;
    CurlHttpClient http_;
    FakeMessageBox messages_;
    FakeProcessTable processes_;
    FakeProgramStarter programs_;
    // Short transfer limits keep the stalled-server cases quick; the failure loop expects each run
    // to end within ten seconds.
    TransferLimits limits_{std::chrono::milliseconds(2000), std::chrono::milliseconds(1000)};
    // Declared after the fakes and the client it refers to, so it is destroyed first and never
    // outlives them.
    std::unique_ptr<UpdateForm> form_;
    int eventRuns_ = 0;
    bool commandEnabledDuringDownload_ = false;
    // Set by a test to make onEvents try a single close; onEvents clears it on use, so only the
    // first event run closes.
    bool closeDuringDownload_ = false;
    bool closedDuringDownload_ = false;
    std::vector<int> terminatedAtClose_;
};

// One HEAD gives the length of the 1000000-byte body. It is then read in 409600-byte ranges:
// 0-409599, 409600-819199 and 819200-999999, the last clipped to the size. A fourth GET without
// Range fetches the whole file.
TEST_F(UpdateFormTest, AMegabyteFileMovesTheBarInThreeRangesAndTheUpdateFinishes) {
    const std::string body = bytes(1000000);
    server_.route("/player/update/Velloro.exe", body, ReplyMode::HonoursRange);
    runUpdate("Velloro.exe");

    EXPECT_EQ(readFile(folder() / "Velloro.exe"), body);
    // The bar's maximum is the length from the HEAD, and the bar ends full with a two-decimal
    // caption.
    EXPECT_EQ(form().ProgressBar1.Max(), 1000000);
    EXPECT_EQ(form().ProgressBar1.Value(), 1000000);
    EXPECT_EQ(form().Label10.Caption(), "100.00%");
    EXPECT_EQ(form().Label7.Caption(), "下载所有文件完成...");

    const auto requests = server_.requests();
    std::vector<std::string> ranges;
    for (const auto& request : requests) {
        if (request.target == "/player/update/Velloro.exe" && request.method == "GET") {
            ranges.push_back(request.header("Range"));
        }
    }
    // header() gives an empty string when the header is absent, which marks the final whole-file
    // GET.
    EXPECT_EQ(ranges, (std::vector<std::string>{"bytes=0-409599", "bytes=409600-819199",
                                                "bytes=819200-999999", ""}));
    EXPECT_EQ(targetsOf("HEAD"), std::vector<std::string>{"/player/update/Velloro.exe"});

    // The range requests carry the seven headers in their order, after the Host line.
    const auto first = std::find_if(requests.begin(), requests.end(),
                                    [](const auto& r) { return !r.header("Range").empty(); });
    ASSERT_NE(first, requests.end());
    std::vector<std::string> names;
    for (const auto& [name, value] : first->headers) {
        if (name != "Host") {
            names.push_back(name);
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Referer", "Accept", "User-Agent", "Range",
                                               "Content-Type", "Pragma", "Cache-Control"}));
    // The Referer is the update address from Version.ini, and the User-Agent is a fixed text.
    EXPECT_EQ(first->header("Referer"), server_.url(""));
    EXPECT_EQ(first->header("User-Agent"), "razezuvi");

    // Success: the message, the program started, every "Update.exe" ended.
    EXPECT_TRUE(succeeded());
    ASSERT_EQ(programs_.programs.size(), 1u);
    EXPECT_EQ(programs_.programs[0].fileName, "Orlenta.exe");
    EXPECT_EQ(processes_.terminated, (std::vector<int>{7, 1}));
    EXPECT_FALSE(form().Visible());

    // The window stayed responsive, and a second press did nothing meanwhile.
    EXPECT_GT(eventRuns_, 0);
    // The button stays disabled through every event run, so the press in onEvents is ignored and
    // no second HEAD goes out.
    EXPECT_FALSE(commandEnabledDuringDownload_);
    EXPECT_EQ(targetsOf("HEAD").size(), 1u);
}

// The list ends in a CR LF pair, which must be trimmed before the names are split on the bars;
// otherwise the last name would carry a line break and be refused.
TEST_F(UpdateFormTest, ListNamesInSubFoldersFollowTheFolderRule) {
    server_.route("/player/update/Velloro.exe", "binary");
    server_.route("/player/update/skin/Default/topbg.jpg", "jpeg");
    server_.route("/player/update/dll/Loading.html", "<p>loading</p>");
    server_.route("/player/update/a/readme.txt", "read me");
    runUpdate("Velloro.exe|skin/Default/topbg.jpg|dll/Loading.html|a/readme.txt\r\n");

    EXPECT_TRUE(succeeded()) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(readFile(folder() / "Velloro.exe"), "binary");
    EXPECT_EQ(readFile(folder() / "skin/Default/topbg.jpg"), "jpeg");
    EXPECT_EQ(readFile(folder() / "dll/Loading.html"), "<p>loading</p>");
    EXPECT_EQ(readFile(folder() / "a/readme.txt"), "read me");
    // The folder part without its slashes: "skinDefault" and "dll" are made, "a" is too
    // short for the rule (it exists only because the file needs it).
    EXPECT_TRUE(fs::is_directory(folder() / "skinDefault"));
    EXPECT_TRUE(fs::is_directory(folder() / "dll"));
}

// Each case seeds old copies of both files. The first file then downloads fine while the second
// fails by a dropped connection, a stall or an error status. The first file must not be installed
// either, since nothing is replaced unless every file arrives, and no .update-part file may be
// left.
TEST_F(UpdateFormTest, AFileThatFailsLeavesEveryOldFileAndIsNamed) {
    struct Case {
        const char* label;
        ReplyMode mode;
    };
    for (const Case& c :
         {Case{"dropped", ReplyMode::DropMidBody}, Case{"stalled", ReplyMode::Stall},
          Case{"error status", ReplyMode::ErrorPage}}) {
        SCOPED_TRACE(c.label);
        writeFile(folder() / "Velloro.exe", "old binary");
        writeFile(folder() / "dll/Loading.html", "old page");
        server_.route("/player/update/Velloro.exe", "new binary");
        server_.route("/player/update/dll/Loading.html", {bytes(5000), c.mode});
        form_.reset();
        messages_.requests.clear();

        const auto started = std::chrono::steady_clock::now();
        runUpdate("Velloro.exe|dll/Loading.html");
        // The stall must be ended by the form's transfer limits, not by the server, and well
        // inside ten seconds.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));

        expectFailureNaming("dll/Loading.html");
        EXPECT_EQ(readFile(folder() / "Velloro.exe"), "old binary");
        EXPECT_EQ(readFile(folder() / "dll/Loading.html"), "old page");
        EXPECT_FALSE(fs::exists(folder() / "Velloro.exe.update-part"));
        EXPECT_FALSE(fs::exists(folder() / "dll/Loading.html.update-part"));
    }
}

// Each mode denies the form either ranges or a length, and the file must still arrive whole.
TEST_F(UpdateFormTest, ServersWithoutRangesOrLengthsStillGetTheFileSaved) {
    for (const ReplyMode mode : {ReplyMode::IgnoresRange, ReplyMode::HeadWithoutLength,
                                 ReplyMode::NoContentLength, ReplyMode::Chunked}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const std::string body = bytes(900000);
        server_.route("/player/update/big.bin", body, mode);
        // The log is cleared so only this case is counted. The bound of six GETs covers the
        // version file, the list, up to three ranges of 900000 bytes (0-409599, 409600-819199,
        // 819200-899999) and one whole fetch.
        server_.clearRequests();
        form_.reset();
        messages_.requests.clear();

        runUpdate("big.bin");

        EXPECT_TRUE(succeeded()) << ::testing::PrintToString(messageTexts());
        EXPECT_EQ(readFile(folder() / "big.bin"), body);
        // No endless loop: at most the three ranges and the whole fetch.
        EXPECT_LE(targetsOf("GET").size(), 1u + 1u + 3u + 1u);
    }
}

// ok.txt is valid, while each other name would leave the folder through a parent step, a root, a
// backslash or a drive letter. One refused name stops the update before ok.txt is replaced, and
// every refused name appears in the single error box.
TEST_F(UpdateFormTest, NamesThatWouldWriteOutsideTheFolderAreRefusedAndNothingIsReplaced) {
    writeFile(folder() / "ok.txt", "old");
    server_.route("/player/update/ok.txt", "new");
    runUpdate("ok.txt|../x|/etc/x|a\\..\\x|C:x|a,../../y");

    expectFailureNaming("../x");
    for (const char* name : {"/etc/x", "a\\..\\x", "C:x", "a,../../y"}) {
        EXPECT_NE(messages_.requests.back().text.find(name), std::string::npos) << name;
    }
    EXPECT_EQ(readFile(folder() / "ok.txt"), "old");
    // Neither escape target exists beside the program folder or one level above it.
    EXPECT_FALSE(fs::exists(folder().parent_path() / "x"));
    EXPECT_FALSE(fs::exists(folder().parent_path().parent_path() / "y"));
    // No request path holds a parent step, so refused names are never fetched.
    for (const auto& request : server_.requests()) {
        EXPECT_EQ(request.target.find(".."), std::string::npos) << request.target;
    }
}

// The list names dll, but dll is an existing folder with contents. The clash is found before
// Velloro.exe is replaced, and the folder survives.
TEST_F(UpdateFormTest, AFolderWhereAFileBelongsStopsTheUpdateBeforeAnythingIsReplaced) {
    writeFile(folder() / "Velloro.exe", "old binary");
    fs::create_directories(folder() / "dll" / "keep");
    server_.route("/player/update/Velloro.exe", "new binary");
    server_.route("/player/update/dll", "not a folder");

    runUpdate("Velloro.exe|dll");

    expectFailureNaming("dll");
    EXPECT_EQ(readFile(folder() / "Velloro.exe"), "old binary");
    EXPECT_TRUE(fs::is_directory(folder() / "dll" / "keep"));
    EXPECT_FALSE(fs::exists(folder() / "Velloro.exe.update-part"));
}

// onEvents closes the window during the download. Close answers false, yet pids 7 and 1 have
// already been ended at that moment.
TEST_F(UpdateFormTest, ClosingTheWindowWhileFilesDownloadEndsTheUpdaterAsItsClosePictureDoes) {
    server_.route("/player/update/a.txt", "new");
    closeDuringDownload_ = true;

    runUpdate("a.txt");

    EXPECT_FALSE(closedDuringDownload_) << "the window must not go while the download runs on";
    EXPECT_EQ(terminatedAtClose_, (std::vector<int>{7, 1}));
    // Outside a download the desktop's close closes the window.
    form_.reset();
    form().Show();
    // With a fresh Show and no download running, Close answers true.
    EXPECT_TRUE(form().Close(ui::CloseReason::User));
}

// The duplicate name is fetched twice but saved once, so the old file is replaced and no
// .update-part is left.
TEST_F(UpdateFormTest, ANameListedTwiceIsFetchedTwiceAndSavedOnce) {
    writeFile(folder() / "a.txt", "old");
    server_.route("/player/update/a.txt", "new");

    runUpdate("a.txt|a.txt");

    EXPECT_TRUE(succeeded()) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(readFile(folder() / "a.txt"), "new");
    EXPECT_FALSE(fs::exists(folder() / "a.txt.update-part"));
}

// Only the line breaks that end the list are trimmed; every other piece is a name, and
// one that no file can have (empty, blanks around it) is named as a failure.
TEST_F(UpdateFormTest, AListThatNamesNoUsableFileIsNeverASuccess) {
    struct Case {
        const char* list;
        std::string shown;
    };
    // The list "\r\n" trims to empty and gives the plain fetch-failed text, while "|" gives two
    // empty names and a lone blank is refused. In "| |\n|" the line break is not at the end, so it
    // stays a name and is shown as "?". In the last case the blank before b.txt keeps a.txt from
    // being written.
    const Case cases[] = {
        {"\r\n", kFetchFailed},
        {"|", "（空文件名）：文件名为空"},
        {" \r\n", "“ ”：文件名首尾含空格"},
        {"| |\n|", "?：文件名含控制字符"},
        {"a.txt| b.txt", "“ b.txt”：文件名首尾含空格"},
    };
    server_.route("/player/update/a.txt", "new");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.list)));
        form_.reset();
        messages_.requests.clear();

        runUpdate(c.list);

        EXPECT_NE(messages_.requests.back().text.find(c.shown), std::string::npos)
            << messages_.requests.back().text;
        EXPECT_FALSE(succeeded());
        EXPECT_TRUE(form().Visible());
        EXPECT_TRUE(form().Command2.Enabled());
        EXPECT_TRUE(programs_.programs.empty());
        EXPECT_TRUE(processes_.terminated.empty());
        EXPECT_FALSE(fs::exists(folder() / "a.txt"));
    }
}

// The version text is compared whole, so 2026.1 followed by CR LF counts as new. An error page or
// a stall gives the fetch-failed text, yet the window stays open, and in every case urltxt shows
// the address from Version.ini.
TEST_F(UpdateFormTest, StartUpComparesTheWholeVersionText) {
    struct Case {
        const char* published;
        ReplyMode mode;
        std::vector<std::string> messages;
        bool windowOpen;
    };
    const std::vector<Case> cases = {
        {"2026.1", ReplyMode::Normal, {"当前版本已经是最新版，无须升级！"}, false},
        {"2026.1\r\n", ReplyMode::Normal, {"播放器发现新版本，确认升级？"}, true},
        {"2026.2", ReplyMode::Normal, {"播放器发现新版本，确认升级？"}, true},
        {"", ReplyMode::ErrorPage, {kFetchFailed}, true},
        {"2026.2", ReplyMode::Stall, {kFetchFailed}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.published);
        server_.route("/player/update/Version.html", {c.published, c.mode});
        form_.reset();
        messages_.requests.clear();

        form().Show();

        EXPECT_EQ(messageTexts(), c.messages);
        EXPECT_EQ(form().Visible(), c.windowOpen);
        EXPECT_EQ(form().urltxt.Text(), server_.url(""));
    }
    // Only the last case's box is checked here: the fetch-failed text under the updater's title,
    // with an information icon.
    EXPECT_EQ(messages_.requests.back().title, kUpdaterTitle);
    EXPECT_EQ(messages_.requests.back().icon, MessageBoxIcon::Information);
}

// Answering No to the first box, a Yes/No question, hides the window. With a fresh form and a list
// that returns an error page, pressing the button shows the fetch-failed text and keeps the
// window.
TEST_F(UpdateFormTest, AnsweringNoEndsAndAFailedListKeepsTheWindow) {
    messages_.answers = {MessageBoxAnswer::No};
    form().Show();
    ASSERT_EQ(messages_.requests.size(), 1u);
    EXPECT_EQ(messages_.requests[0].title, "update.player");
    EXPECT_EQ(messages_.requests[0].buttons, MessageBoxButtons::YesNo);
    EXPECT_FALSE(form().Visible());

    form_.reset();
    messages_.requests.clear();
    server_.route("/player/update/list.html", {"", ReplyMode::ErrorPage});
    form().Show();
    form().Command2.Click();
    EXPECT_EQ(messages_.requests.back().text, kFetchFailed);
    EXPECT_TRUE(form().Visible());
    EXPECT_TRUE(programs_.programs.empty());
}

// Without Version.ini the form shows one plain OK box with no icon, stays hidden and sends nothing
// to the server.
TEST_F(UpdateFormTest, WithoutVersionIniOnlyTheMessageIsShown) {
    fs::remove(folder() / "Version.ini");
    form().Show();
    ASSERT_EQ(messages_.requests.size(), 1u);
    EXPECT_EQ(messages_.requests[0],
              (FakeMessageBox::Request{"错误.根目录下Version.ini不存在", kUpdaterTitle,
                                       MessageBoxButtons::Ok, MessageBoxIcon::None}));
    EXPECT_FALSE(form().Visible());
    EXPECT_TRUE(server_.requests().empty());
}

// An empty list still means exactly two GETs, each with an update= query after its path, and no
// file is fetched.
TEST_F(UpdateFormTest, TheRequestAddressesCarryTheUpdatersCacheBuster) {
    runUpdate("");
    const auto gets = targetsOf("GET");
    ASSERT_EQ(gets.size(), 2u);
    EXPECT_TRUE(gets[0].starts_with("/player/update/Version.html?update=")) << gets[0];
    EXPECT_TRUE(gets[1].starts_with("/player/update/list.html?update=")) << gets[1];
}

// The 500000 bytes come as two ranges, 0-409599 and 409600-499999. With the HEAD and the whole
// fetch that makes four requests, each for the %20 form of the name, while the saved file keeps
// its blank.
TEST_F(UpdateFormTest, ANameWithABlankIsRequestedEscapedAndSavedWithItsBlank) {
    server_.route("/player/update/skin/new skin.bmp", {bytes(500000), ReplyMode::HonoursRange});
    runUpdate("skin/new skin.bmp");

    EXPECT_TRUE(succeeded()) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(readFile(folder() / "skin/new skin.bmp"), bytes(500000));
    EXPECT_EQ(form().Label10.Caption(), "100.00%");
    const auto requests = server_.requests();
    int fileRequests = 0;
    for (const auto& request : requests) {
        EXPECT_EQ(request.target.find(' '), std::string::npos) << request.target;
        fileRequests += request.target == "/player/update/skin/new%20skin.bmp" ? 1 : 0;
    }
    EXPECT_EQ(fileRequests, 1 + 2 + 1);  // the HEAD, two ranges, the whole file
}

// The files, the list and the version file may sit behind redirects, also on another port.
TEST_F(UpdateFormTest, TheUpdateFollowsRedirects) {
    LoopbackServer mirror;
    const std::string body = bytes(600000);
    mirror.route("/files/Velloro.exe", body, ReplyMode::HonoursRange);
    const auto redirect = [](int status, std::string location) {
        test::Route route;
        route.mode = ReplyMode::Redirect;
        route.status = status;
        route.location = std::move(location);
        return route;
    };
    // The file moves to a second server by an absolute 302, while the list and the version file
    // move on the same server by relative 301 and 307 replies.
    server_.route("/player/update/Velloro.exe", redirect(302, mirror.url("/files/Velloro.exe")));
    server_.route("/player/update/list.html", redirect(301, "/moved/list.html"));
    server_.route("/moved/list.html", "Velloro.exe");
    server_.route("/player/update/Version.html", redirect(307, "/moved/Version.html"));
    server_.route("/moved/Version.html", "2026.2");

    form().Show();
    form().Command2.Click();

    EXPECT_TRUE(succeeded()) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(readFile(folder() / "Velloro.exe"), body);
    EXPECT_EQ(form().ProgressBar1.Value(), 600000);
    std::vector<std::string> ranges;
    for (const auto& request : mirror.requests()) {
        ranges.push_back(request.method + " " + request.header("Range"));
    }
    // The mirror sees the HEAD, whose Range is empty, then the 600000 bytes as 0-409599 and
    // 409600-599999, then the whole fetch.
    EXPECT_EQ(ranges, (std::vector<std::string>{"HEAD ", "GET bytes=0-409599",
                                                "GET bytes=409600-599999", "GET "}));
}

// A server that ignores ranges and sends less than the HEAD announced: the bar shows the
// bytes that came, not a full file.
TEST_F(UpdateFormTest, AShortWholeReplyInTheProgressPassCountsTheBytesThatArrived) {
    // The HEAD announces 1000000 bytes but only 250000 arrive, so the bar keeps the HEAD's maximum
    // and shows 250000 of it, which is 25.00%.
    test::Route shortReply{bytes(250000), ReplyMode::IgnoresRange};
    shortReply.headLength = 1000000;
    server_.route("/player/update/a.bin", shortReply);
    runUpdate("a.bin");

    EXPECT_EQ(form().ProgressBar1.Max(), 1000000);
    EXPECT_EQ(form().ProgressBar1.Value(), 250000);
    EXPECT_EQ(form().Label10.Caption(), "25.00%");
}

// Bodies cut short at the edges of the progress chunks, announced or ended by the close:
// the old file stays, the file is named, no success is shown.
TEST_F(UpdateFormTest, ABodyCutShortIsNeverInstalled) {
    // The cuts fall at 0, at 1, on each side of the first range edge at 409600 and one byte short
    // of the end, each with and without a Content-Length. The expected reason depends on whether
    // the length was sent, and the staging folder must be gone after each failure.
    constexpr std::size_t kSize = 1000000;
    const std::string body = bytes(kSize);
    for (const bool announced : {true, false}) {
        for (const std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{409599},
                                      std::size_t{409600}, std::size_t{409601}, kSize - 1}) {
            SCOPED_TRACE((announced ? "with length, cut at " : "without length, cut at ") +
                         std::to_string(cut));
            writeFile(folder() / "Velloro.exe", "old binary");
            test::Route route{body, ReplyMode::CutOff};
            route.cutAfter = cut;
            route.announceLength = announced;
            server_.route("/player/update/Velloro.exe", route);
            form_.reset();
            messages_.requests.clear();

            runUpdate("Velloro.exe");

            expectFailureNaming("Velloro.exe");
            EXPECT_NE(messages_.requests.back().text.find(announced ? "连接中断" : "文件不完整"),
                      std::string::npos)
                << messages_.requests.back().text;
            EXPECT_EQ(readFile(folder() / "Velloro.exe"), "old binary");
            EXPECT_FALSE(fs::exists(folder() / kStagingFolderName));
        }
    }
}

// A body longer than the length the HEAD announced is cut off and refused.
TEST_F(UpdateFormTest, ABodyLongerThanItsKnownLengthIsRefused) {
    writeFile(folder() / "a.bin", "old");
    // The HEAD announces 200000 bytes, and the GET sends 300000 with no Content-Length, so only
    // the HEAD's number bounds the body; the error text must quote it.
    test::Route longer{bytes(300000), ReplyMode::NoContentLength};
    longer.headLength = 200000;
    server_.route("/player/update/a.bin", longer);

    runUpdate("a.bin");

    expectFailureNaming("a.bin");
    EXPECT_NE(messages_.requests.back().text.find("文件长度超过服务器所报的 200000 字节"),
              std::string::npos)
        << messages_.requests.back().text;
    EXPECT_EQ(readFile(folder() / "a.bin"), "old");
}

// The failure box speaks the program's language, and a long name does not stretch it.
TEST_F(UpdateFormTest, TheFailureBoxIsInChineseAndKeepsItsSize) {
    server_.route("/player/update/cut.bin", {bytes(50000), ReplyMode::DropMidBody});
    // The name is too long, and the box must show it cut to its first 28 and last 16 bytes around
    // an ellipsis.
    const std::string longName = std::string(2000, 'n') + "/" + std::string(200, 'm');
    std::string list = "cut.bin|" + longName;
    // Thirty missing names after cut.bin and the long name make 32 failures, more than the 14
    // lines the box may take.
    for (int i = 0; i < 30; ++i) {
        list += "|missing" + std::to_string(i) + ".txt";
    }
    runUpdate(list);

    ASSERT_FALSE(messages_.requests.empty());
    const std::string text = messages_.requests.back().text;
    EXPECT_NE(text.find("cut.bin：连接中断，文件不完整（"), std::string::npos) << text;
    EXPECT_NE(
        text.find("\n" + std::string(28, 'n') + "…" + std::string(16, 'm') + "：文件名过长\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("missing0.txt：服务器返回错误 404"), std::string::npos) << text;
    EXPECT_NE(text.find("另有 20 个文件"), std::string::npos) << text;
    std::size_t longest = 0;
    std::size_t lines = 0;
    // Splits on line breaks, counting the piece after the last break even when it is empty;
    // clamping find's npos to the text size ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
        const auto end = std::min(text.find('\n', start), text.size());
        longest = std::max(longest, end - start);
        ++lines;
        start = end + 1;
    }
    EXPECT_LE(lines, 14u);
    EXPECT_LT(longest, 400u) << "bytes on one line of the box";
}

// The body goes to the disk as it arrives: a large file does not grow the updater's
// memory by its size.
TEST_F(UpdateFormTest, ALargeFileIsNotHeldInMemory) {
    // 48 MiB, sent without a Content-Length.
    constexpr std::size_t kSize = 48 << 20;
    server_.route("/player/update/big.bin", {std::string(kSize, 'b'), ReplyMode::NoContentLength});
    // ru_maxrss is the process's peak resident size, in kilobytes on Linux. A peak never falls, so
    // the difference bounds what the run added: under 16 MiB against a 48 MiB body.
    const auto peakKilobytes = [] {
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    const long before = peakKilobytes();

    runUpdate("big.bin");

    EXPECT_TRUE(succeeded()) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(fs::file_size(folder() / "big.bin"), kSize);
    EXPECT_LT(peakKilobytes() - before, 16 * 1024) << "kilobytes more at the peak";
}

// The clean-up at start removes only what an earlier run of this updater staged, and an
// update that fails takes away the folders it made.
TEST_F(UpdateFormTest, OnlyTheUpdatersOwnStagingIsCleanedUp) {
    // A leftover from an earlier run inside the staging folder must be removed, while .update-part
    // files elsewhere belong to the user and must stay.
    writeFile(folder() / kStagingFolderName / "0", "left by a killed run");
    writeFile(folder() / "x.update-part", "the user's");
    writeFile(folder() / "dll/y.update-part", "the user's");
    server_.route("/player/update/new/sub/a.txt", "new");

    // new/sub/a.txt arrives but missing.txt does not, so the folders made for new/sub are taken
    // away again.
    runUpdate("new/sub/a.txt|missing.txt");

    expectFailureNaming("missing.txt");
    EXPECT_FALSE(fs::exists(folder() / kStagingFolderName));
    EXPECT_FALSE(fs::exists(folder() / "new"));
    EXPECT_EQ(readFile(folder() / "x.update-part"), "the user's");
    EXPECT_EQ(readFile(folder() / "dll/y.update-part"), "the user's");
}

// The end starts the program the update has just delivered, which must be able to run.
TEST_F(UpdateFormTest, TheEndStartsANewlyDeliveredProgramForReal) {
    // The delivered file is a shell script that writes started.txt into its current folder.
    server_.route("/player/update/Orlenta", "#!/bin/sh\necho started > started.txt\n");
    // This is the real starter with a fixed search path; the delivered file must be runnable for
    // the script to write anything.
    SpawnProgramStarter programs("/usr/bin:/bin");
    const fs::path before = fs::current_path();
    fs::current_path(folder());  // the program is started from the current folder
    {
        // There is no events callback here, and the block destroys the form before the current
        // folder is restored.
        UpdateForm form({http_, messages_, processes_, programs, {}}, folder(), limits_);
        server_.route("/player/update/list.html", "Orlenta");
        form.Show();
        form.Command2.Click();
    }
    fs::current_path(before);

    EXPECT_TRUE(succeeded()) << ::testing::PrintToString(messageTexts());
    // The started program runs on its own, so the test polls every 20 ms, for up to 30 seconds,
    // for its mark.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(folder() / "started.txt") && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(readFile(folder() / "started.txt"), "started\n");
}

}  // namespace
}  // namespace velloro
