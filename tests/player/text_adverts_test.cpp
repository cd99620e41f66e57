// The text advert under the video: the seven-tick rotation as a table, the texts that
// stop it for good, and the fetch at load that the window does not wait for.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "player/shell/player.h"
#include "player/web/text_adverts.h"
#include "tests/fakes/fake_player_ports.h"
#include "tests/support/temp_folder.h"

namespace velloro {
namespace {

// Six entries, each a caption and an address joined by one "$", with "$$$" between entries; the
// rotation tests need exactly six, since five entries or an empty seventh stop it.
constexpr char kSixAdverts[] =
    "A$http://a.example$$$B$http://b.example$$$C$http://c.example$$$"
    "D$http://d.example$$$E$http://e.example$$$F$http://f.example";

// One tick's snapshot of the label caption, the advert address and whether the timer still runs;
// defaulted equality lets whole tick sequences compare in one EXPECT_EQ.
struct Shown {
    std::string caption;
    std::string address;
    bool running;

    friend bool operator==(const Shown&, const Shown&) = default;
};

// Gives googletest a readable form of a snapshot, so a failing comparison prints each field
// instead of raw bytes.
void PrintTo(const Shown& s, std::ostream* os) {
    *os << "{\"" << s.caption << "\", \"" << s.address << "\", " << s.running << "}";
}

class TextAdvertsTest : public ::testing::Test {
  protected:
    // What the label shows after each of `ticks` ticks (one every five seconds).
    std::vector<Shown> Run(const std::string& text, int ticks) {
        form.textad.SetText(text);
        std::vector<Shown> shown;
        for (int i = 0; i < ticks; ++i) {
            // Ticks after the timer stops are still recorded, so a stop shows as repeated
            // snapshots with running false rather than as a shorter vector.
            if (form.TextAdTime.Enabled()) {
                adverts.TextAdTime_Timer();
            }
            shown.push_back(
                {form.playacad.Caption(), form.textadurl.Text(), form.TextAdTime.Enabled()});
        }
        return shown;
    }

    // The form is declared before the adverts object that refers to it, because members are built
    // in declaration order.
    Form1 form{"/opt/velloro"};
    TextAdverts adverts{form};
};

TEST_F(TextAdvertsTest, SixAdvertsTurnEveryFiveSecondsAndTheSixthStaysTen) {
    const std::vector<Shown> expected = {
        {"A", "http://a.example", true},  // 5 s
        {"B", "http://b.example", true},  // 10 s
        {"C", "http://c.example", true},  // 15 s
        {"D", "http://d.example", true},  // 20 s
        {"E", "http://e.example", true},  // 25 s
        {"F", "http://f.example", true},  // 30 s
        {"F", "http://f.example", true},  // 35 s
        {"A", "http://a.example", true},  // 40 s
        {"B", "http://b.example", true},  // 45 s
    };
    // Nine ticks cover one full cycle plus two: the sixth entry is shown on two ticks running, so
    // a cycle takes seven ticks and A returns on the eighth.
    EXPECT_EQ(Run(kSixAdverts, 9), expected);
}

TEST_F(TextAdvertsTest, TextsThatStopTheRotationForGood) {
    const struct {
        std::string text;
        const char* why;
    } cases[] = {
        {"", "no advert text"},
        {"0", "the text of a page without its end marker"},
        {std::string(kSixAdverts) + "$$$", "an empty seventh entry"},
        {"A$a$$$B$b$$$C$c$$$D$d$$$E$e", "five entries"},
        {"\r\n", "nothing but a line break pair"},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh form and rotation, so a stop in one case cannot carry into the
        // next.
        Form1 f{"/opt/velloro"};
        TextAdverts a{f};
        f.textad.SetText(c.text);
        // One tick is enough: every case must stop the timer at once, leave the caption empty and
        // leave the address at its design text.
        a.TextAdTime_Timer();
        EXPECT_FALSE(f.TextAdTime.Enabled()) << c.why;
        EXPECT_EQ(f.playacad.Caption(), "") << c.why;
        EXPECT_EQ(f.textadurl.Text(), "wwwurl") << c.why;
    }
}

TEST_F(TextAdvertsTest, LineBreaksAndEntriesWithoutAnAddress) {
    // Pairs of carriage return and line feed vanish; a lone line feed stays with its
    // neighbour; an entry without "$" sets the caption and keeps the address before.
    const std::string text =
        "A$http://a.example$$\r\n$B\n$http://b.example$$$C only$$$D$d$$$E$e$$$F$f\r\n";
    const std::vector<Shown> expected = {
        {"A", "http://a.example", true},
        {"B\n", "http://b.example", true},
        {"C only", "http://b.example", true},
    };
    EXPECT_EQ(Run(text, 3), expected);

    Form1 f{"/opt/velloro"};
    TextAdverts a{f};
    // The first entry has no "$" and there is no earlier address, so the design text "wwwurl"
    // remains.
    f.textad.SetText("first$$$B$b$$$C$c$$$D$d$$$E$e$$$F$f");
    a.TextAdTime_Timer();
    EXPECT_EQ(f.playacad.Caption(), "first");
    EXPECT_EQ(f.textadurl.Text(), "wwwurl");
}

// Background work held until the test hands its result over.
class HeldWork final : public BackgroundWork {
  public:
    void run(std::function<std::string()> work, std::function<void(std::string)> done) override {
        work_ = std::move(work);
        done_ = std::move(done);
    }
    bool held() const { return static_cast<bool>(done_); }
    // Moving done_ out and then nulling it makes held() false before the callback runs, since a
    // moved-from std::function is not guaranteed to be empty.
    void finish() {
        auto done = std::move(done_);
        done_ = nullptr;
        // The work runs on the test's own thread, so the fetch and its completion happen exactly
        // when the test calls finish.
        done(work_());
    }

  private:
    std::function<std::string()> work_;
    std::function<void(std::string)> done_;
};

class AdvertPage final : public HttpClient {
  public:
    HttpResponse send(const HttpRequest& request) override {
        targets.push_back(request.url);
        HttpResponse response;
        response.transferred = true;
        response.status = 200;
        // The adverts sit between the start and end markers inside other markup, so the test can
        // check that only the text between them reaches textad.
        response.body = std::string("<p><!--adstar-->") + kSixAdverts + "<!--adend--></p>";
        return response;
    }
    std::vector<std::string> targets;
};

TEST(TextAdvertsAtLoad, TheWindowLoadsWithoutWaitingAndTheRotationWaitsForTheText) {
    TempFolder folder;
    std::ofstream(folder.path() / "Version.ini") << "[Version1]\nVersion=1.0\n";
    FakePlayerPorts fakes;
    AdvertPage site;
    HeldWork work;
    Deployment hosts;
    hosts.siteHost = "site.example";
    PlayerPorts ports{site,
                      fakes.messageBox,
                      fakes.fileDialog,
                      fakes.processes,
                      fakes.programStarter,
                      fakes.control,
                      fakes.services,
                      hosts,
                      folder.path(),
                      {},
                      &fakes.clock,
                      &fakes.menuPopup,
                      &work};
    Player player(ports);
    Form1& form = player.form();
    form.Show();  // the load runs; the fetch has not
    // Show has returned while the fetch is still held, which shows the window does not wait for
    // it.
    ASSERT_TRUE(work.held());
    EXPECT_TRUE(site.targets.empty());
    EXPECT_TRUE(form.Visible());

    // A tick before the text arrives must leave the timer running, unlike the texts that stop the
    // rotation for good.
    form.TextAdTime.Tick();  // five seconds, no text yet: the rotation waits
    EXPECT_TRUE(form.TextAdTime.Enabled());
    EXPECT_EQ(form.playacad.Caption(), "");

    work.finish();
    ASSERT_EQ(site.targets.size(), 1U);
    // rfind at position 0 checks only the prefix, since the query ends with a value the test does
    // not fix.
    EXPECT_EQ(site.targets[0].rfind("http://site.example/ad/text.html?textad&update=", 0), 0U);
    EXPECT_EQ(form.textad.Text(), kSixAdverts);
    form.TextAdTime.Tick();
    EXPECT_EQ(form.playacad.Caption(), "A");
    EXPECT_EQ(form.textadurl.Text(), "http://a.example");
}

}  // namespace
}  // namespace velloro
