// The player's update check against a loopback update server: every outcome, the
// query it sends, and the hand-over to the updater.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/curl_global_scope.h"
#include "platform/curl_http_client.h"
#include "player/update/update_check.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_message_box.h"
#include "tests/fakes/fake_process_table.h"
#include "tests/fakes/fake_program_starter.h"
#include "tests/support/loopback_server.h"

namespace velloro {
namespace {

// Path the loopback server answers on; the check must ask for this page on the given host.
constexpr char kVersionPath[] = "/player/update/Version.html";

// 2026-12-13 05:06:07 UTC.
std::chrono::system_clock::time_point SomeMoment() {
    return std::chrono::system_clock::from_time_t(1797138367);
}

class UpdateCheckTest : public ::testing::Test {
  protected:
    UpdateCheckTest() {
        // Two other programs, the player under two names and an unrelated shell; a hand-over must
        // end the first four and leave the shell running.
        processes.processes = {{1, "Velloro"},
                               {5, "QvodTerminal.exe"},
                               {6, "QvodPlayer.exe"},
                               {7, "Velloro.exe"},
                               {8, "bash"}};
        // The fake clock returns this fixed moment, so the date text in the query is known in
        // advance.
        clock.time = SomeMoment();
    }

    // Runs the check with `installed` in VerNumber against `host`.
    void Check(const std::string& installed, const std::string& host) {
        // A fresh form for each check, with VerNumber holding the installed version the published
        // one is compared with.
        Form1 form("/opt/velloro");
        form.VerNumber.SetText(installed);
        UpdateCheck check(form, UpdateCheckPorts{http, messageBox, starter, processes, clock, host,
                                                 "/opt/velloro"});
        check.CheckForUpdate();
    }
    // The server listens on loopback at a port chosen when it starts, so the host is built at run
    // time.
    std::string Host() const { return "127.0.0.1:" + std::to_string(server.port()); }

    // Declared first, so it is built before the client and destroyed after it.
    CurlGlobalScope curl;
    CurlHttpClient http;
    test::LoopbackServer server;
    FakeMessageBox messageBox;
    FakeProgramStarter starter;
    FakeProcessTable processes;
    FakeClock clock;
};

TEST_F(UpdateCheckTest, Outcomes) {
    using Request = FakeMessageBox::Request;
    const struct {
        const char* name;
        std::optional<std::string> published;  // nothing: no route, a "<h1" error page
        bool unreachable;
        std::optional<Request> message;  // host "*" stands for the server's address
        bool handsOver;
    } cases[] = {
        {"unreachable", std::nullopt, true,
         Request{"无法连接,请检查网络或访问：http://127.0.0.1:1查看详情！", "Corvina",
                 MessageBoxButtons::Ok, MessageBoxIcon::Information},
         false},
        {"error page", std::nullopt, false,
         Request{"无法连接,请检查网络或访问：http://*查看详情！", "Corvina", MessageBoxButtons::Ok,
                 MessageBoxIcon::Information},
         false},
        {"same version", "1.2", false,
         Request{"最新版本,无须升级！", "Corvina", MessageBoxButtons::Ok,
                 MessageBoxIcon::Information},
         false},
        {"same version and a line break", "1.2\r\n", false, std::nullopt, true},
        {"other version", "1.3", false, std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messageBox.requests.clear();
        starter.programs.clear();
        processes.terminated.clear();
        if (c.published) {
            server.route(kVersionPath, *c.published);
        } else {
            server.route(kVersionPath,
                         test::Route{"<h1>404 Not Found</h1>", test::ReplyMode::ErrorPage});
        }
        // The unreachable row points the check at port 1 on loopback, where no server is expected
        // to answer; every other row uses the test server.
        Check("1.2", c.unreachable ? "127.0.0.1:1" : Host());

        // A different published text, even "1.2\r\n" against "1.2", shows no message and hands
        // over; an equal one shows one message; a failed fetch shows the connection message.
        if (c.message) {
            Request expected = *c.message;
            if (const auto star = expected.text.find('*'); star != std::string::npos) {
                expected.text.replace(star, 1, Host());
            }
            ASSERT_EQ(messageBox.requests.size(), 1U);
            EXPECT_EQ(messageBox.requests[0], expected);
        } else {
            EXPECT_TRUE(messageBox.requests.empty());
        }
        // Handing over starts the updater from the install folder with no arguments and ends the
        // processes in a fixed order.
        if (c.handsOver) {
            EXPECT_EQ(starter.programs,
                      (std::vector<FakeProgramStarter::Start>{{"/opt/velloro/Update.exe", {}}}));
            // Qvod's two programs, then the player's other process and itself last.
            EXPECT_EQ(processes.terminated, (std::vector<int>{5, 6, 7, 1}));
            // The table is restored so the next row starts from the same processes.
            processes.processes = {{1, "Velloro"},
                                   {5, "QvodTerminal.exe"},
                                   {6, "QvodPlayer.exe"},
                                   {7, "Velloro.exe"},
                                   {8, "bash"}};
        } else {
            EXPECT_TRUE(starter.programs.empty());
            EXPECT_TRUE(processes.terminated.empty());
        }
    }
}

TEST_F(UpdateCheckTest, AskAsTheVersionPageWantsIt) {
    // The page repeats the installed version, so the check ends after one request and the test
    // only examines what was asked.
    server.route(kVersionPath, "1.2");
    Check("1.2", Host());
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1U);
    const std::string query =
        "/player/update/Version.html?Version&" + GeneralDateText(SomeMoment());
    std::string sent = requests[0].target;
    // The blank between date and time cannot travel in an address as it is.
    for (std::size_t at = sent.find("%20"); at != std::string::npos; at = sent.find("%20")) {
        sent.replace(at, 3, " ");
    }
    // Only the prefix is checked; whatever follows "&update=" is not compared.
    EXPECT_EQ(sent.rfind(query + "&update=", 0), 0U) << requests[0].target;
}

TEST_F(UpdateCheckTest, NothingWhileTheVersionIsTheDesignText) {
    server.route(kVersionPath, "1.3");
    // A VerNumber of "0" keeps the check from sending any request, so no message or hand-over
    // follows.
    Check("0", Host());
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(messageBox.requests.empty());
    EXPECT_TRUE(starter.programs.empty());
    EXPECT_TRUE(processes.terminated.empty());
}

TEST(GeneralDateText, WritesTheDateAsTheSystemDoes) {
    // TZ is process-wide, so it is saved and put back afterwards; tzset makes the C library reread
    // it after each change.
    const char* old = std::getenv("TZ");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // Year, month and day are joined by "/", then the time, with the hour unpadded while minutes
    // and seconds keep two digits.
    EXPECT_EQ(GeneralDateText(SomeMoment()), "2026/12/13 5:06:07");
    EXPECT_EQ(GeneralDateText(std::chrono::system_clock::from_time_t(1767225599)),
              "2025/12/31 23:59:59");
    if (saved) {
        ::setenv("TZ", saved->c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

}  // namespace
}  // namespace velloro
