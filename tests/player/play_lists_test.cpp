// The play lists on a program folder of their own holding the installed list files:
// additions with their duplicate test, opening and deleting by the rows' own links, the
// list tabs, the side bar's fold and unfold, and the wiring through `Player`.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/durable_file.h"
#include "player/lists/list_rows.h"
#include "player/lists/play_list_page.h"
#include "player/playback/play_lists.h"
#include "player/shell/player.h"
#include "tests/fakes/fake_file_dialog.h"
#include "tests/fakes/fake_message_box.h"
#include "tests/fakes/fake_player_control.h"
#include "tests/fakes/fake_player_ports.h"
#include "tests/fakes/fake_program_starter.h"
#include "tests/support/temp_folder.h"

namespace velloro {
namespace {

namespace fs = std::filesystem;

// A program folder with the list files as installed.
void InstallLists(const fs::path& folder) {
    const fs::path assets = fs::path(VELLORO_SOURCE_DIR) / "assets" / "list";
    fs::copy_file(assets / "p.htm", folder / "p.htm");
    fs::copy_file(assets / "bd.htm", folder / "bd.htm");
}

// The links inside `node`, in document order.
void CollectLinks(const dom::Node& node, std::vector<const dom::Element*>& links) {
    for (const auto& child : node.Children()) {
        if (const dom::Element* element = child->AsElement()) {
            if (element->Is("a")) {
                links.push_back(element);
            }
            CollectLinks(*element, links);
        }
    }
}

std::vector<const dom::Element*> RowLinks(const dom::Element& row) {
    std::vector<const dom::Element*> links;
    CollectLinks(row, links);
    return links;
}

// The title of each row of a list file (that of its first link), top first, as the file
// reads back.
std::vector<std::string> Titles(const fs::path& file) {
    PlayListPage page(file);
    std::vector<std::string> titles;
    for (dom::Element* row : FirstTable(page.Document()).Rows()) {
        titles.push_back(RowLinks(*row).at(0)->GetAttribute("title"));
    }
    return titles;
}

// The address of the link of `scheme` in the row at `index` of a list file.
std::string RowLink(const fs::path& file, std::size_t index, std::string_view scheme) {
    PlayListPage page(file);
    for (const dom::Element* link : RowLinks(*FirstTable(page.Document()).Rows().at(index))) {
        if (link->GetAttribute("href").starts_with(scheme)) {
            return link->GetAttribute("href");
        }
    }
    return {};
}

class PlayListsTest : public ::testing::Test {
  protected:
    PlayListsTest() {
        InstallLists(folder);
        // As the window's load leaves them.
        form.sideBarToggle.Set(1);
        form.playweb.Navigate(InFolder("p.htm"));
        form.BdWeb.Navigate(InFolder("bd.htm"));
        // The tab labels are clicked by the operations themselves, as `Player` wires them.
        form.zzplaytxt.Click = [this] { lists.zzplaytxt_Click(); };
        form.lsplaytxt.Click = [this] { lists.lsplaytxt_Click(); };
        form.favplaytxt.Click = [this] { lists.favplaytxt_Click(); };
        for (ui::BrowserPane* pane : {&form.playweb, &form.BdWeb}) {
            pane->Subscribe([this, pane](ui::Property p) {
                if (p == ui::Property::Command &&
                    pane->LastCommand() == ui::BrowserCommand::Refresh) {
                    ++refreshes[pane->Name()];
                }
            });
        }
    }

    std::string InFolder(const std::string& name) const { return (folder / name).string(); }
    fs::path History() const { return folder / "p.htm"; }
    fs::path LocalFilms() const { return folder / "bd.htm"; }

    TempFolder temp;
    fs::path folder = temp.path();
    Form1 form{folder};
    FakePlayerControl control;
    FakeMessageBox messageBox;
    FakeFileDialog fileDialog;
    FakeProgramStarter programStarter;
    Transport transport{
        form, TransportPorts{
                  control, messageBox, fileDialog, programStarter, folder, "site.example", {}, {}}};
    PlayLists lists{form, PlayListsPorts{transport, "site.example", folder}};
    std::map<std::string, int> refreshes;
};

// The temporaries that saves killed by a crash left beside the lists go when the player
// starts (the lists are made then).
TEST(PlayListsStartTest, TemporariesOfSavesCutShortAreRemoved) {
    TempFolder temp;
    InstallLists(temp.path());
    for (const char* name : {".p.htm.Ab12Cd", ".bd.htm.x9Y8z7", ".nowplaying.htm.QQQQQQ"}) {
        std::ofstream(temp.path() / name) << "<html>";
    }
    std::ofstream(temp.path() / ".p.htm.note") << "not a temporary";
    Form1 form{temp.path()};
    FakePlayerControl control;
    FakeMessageBox messageBox;
    FakeFileDialog fileDialog;
    FakeProgramStarter programStarter;
    Transport transport{
        form,
        TransportPorts{
            control, messageBox, fileDialog, programStarter, temp.path(), "site.example", {}, {}}};
    PlayLists lists{form, PlayListsPorts{transport, "site.example", temp.path()}};

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(temp.path())) {
        if (entry.path().filename().string().starts_with(".")) {
            names.push_back(entry.path().filename().string());
        }
    }
    EXPECT_EQ(names, std::vector<std::string>{".p.htm.note"});
}

// --- Additions -------------------------------------------------------------------------

TEST_F(PlayListsTest, HistoryKeepsOneRowPerSeriesWithTheFirstEpisodesLink) {
    lists.AddHistoryRow("reelnet://qvod://A|ep3|", "My Show", 7, "第3集", 3);
    EXPECT_EQ(form.AddNameOk.Text(), "AddNameOk");  // untouched by an addition
    EXPECT_EQ(refreshes["playweb"], 1);
    lists.AddHistoryRow("reelnet://qvod://A|ep4|", "My Show", 7, "第4集", 4);

    EXPECT_EQ(form.AddNameOk.Text(), "");
    EXPECT_EQ(Titles(History()), std::vector<std::string>{"MyShow"});
    EXPECT_EQ(RowLink(History(), 0, "open://"),
              "open://reelnet://qvod://A|ep3|$$$7$$$MyShow第3集$$$3");
    EXPECT_EQ(refreshes["playweb"], 1);  // a blocked row saves nothing

    // The file is the head text and the body on one line, with CR LF at the end.
    const std::string text = ReadFileContent(History());
    EXPECT_TRUE(text.starts_with(kListHeadText));
    EXPECT_TRUE(text.ends_with("</table>\r\n"));
    EXPECT_EQ(text.find('\n'), text.size() - 1);
}

TEST_F(PlayListsTest, NewRowsGoOnTopAndThePaneIsRefreshedOnlyWhenItShowsTheHistory) {
    lists.AddHistoryRow("reelnet://qvod://A|", "First", 1, "", 0);
    form.favplaytxt.Click();
    lists.AddHistoryRow("reelnet://qvod://B|", "Second", 2, "", 0);
    EXPECT_EQ(Titles(History()), (std::vector<std::string>{"Second", "First"}));
    EXPECT_EQ(refreshes["playweb"], 1);
    EXPECT_TRUE(Titles(LocalFilms()).empty());
}

TEST_F(PlayListsTest, ATitleInsideAnotherRowsTitleIsADuplicate) {
    lists.AddHistoryRow("reelnet://qvod://2|", "Abc2", 2, "", 0);
    lists.AddHistoryRow("reelnet://qvod://1|", "Abc", 1, "", 0);
    EXPECT_EQ(Titles(History()), std::vector<std::string>{"Abc2"});
    EXPECT_EQ(form.AddNameOk.Text(), "");
}

TEST_F(PlayListsTest, LocalFilmsKeepOneRowPerNameAndShowTheLocalList) {
    form.zzplaytxt.Click();
    lists.AddLocalRecord("a", "/media/a.avi");
    EXPECT_EQ(refreshes["BdWeb"], 1);
    EXPECT_EQ(form.playwebok.Text(), "favplay");
    EXPECT_EQ(form.playweb.RequestedLocation(), InFolder("bd.htm"));

    form.zzplaytxt.Click();
    lists.AddLocalRecord("a", "/media/a.rmvb");
    EXPECT_EQ(Titles(LocalFilms()), std::vector<std::string>{"a"});
    EXPECT_EQ(refreshes["BdWeb"], 1);
    EXPECT_EQ(form.playwebok.Text(), "zzplay");  // a blocked row does not switch the tab
    EXPECT_TRUE(Titles(History()).empty());
}

TEST_F(PlayListsTest, AListWithoutATableTakesNoRowAndStaysAsItIs) {
    const std::string broken = std::string(kListHeadText) + "<p>no list</p>\r\n";
    ReplaceFileContent(History(), broken);
    EXPECT_NO_THROW(lists.AddHistoryRow("reelnet://qvod://A|", "Show", 1, "", 0));
    EXPECT_EQ(ReadFileContent(History()), broken);
    EXPECT_EQ(form.AddNameOk.Text(), "AddNameOk");
}

// A save that fails keeps nothing: the row is neither in the file nor in the list, so the
// same row is not taken for a duplicate later and goes in once the folder is there.
TEST(PlayListsSaveTest, AFailedSaveLeavesNoRowBehind) {
    TempFolder temp;
    const fs::path folder = temp.path() / "not-yet";
    Form1 form{folder};
    FakePlayerControl control;
    FakeMessageBox messageBox;
    FakeFileDialog fileDialog;
    FakeProgramStarter programStarter;
    Transport transport{
        form, TransportPorts{
                  control, messageBox, fileDialog, programStarter, folder, "site.example", {}, {}}};
    PlayLists lists{form, PlayListsPorts{transport, "site.example", folder}};

    EXPECT_NO_THROW(lists.AddHistoryRow("reelnet://qvod://A|", "Show", 1, "", 0));
    EXPECT_FALSE(fs::exists(folder / "p.htm"));
    lists.AddHistoryRow("reelnet://qvod://A|", "Show", 1, "", 0);
    EXPECT_EQ(form.AddNameOk.Text(), "AddNameOk");  // not a duplicate

    fs::create_directory(folder);
    lists.AddHistoryRow("reelnet://qvod://A|", "Show", 1, "", 0);
    EXPECT_EQ(Titles(folder / "p.htm"), std::vector<std::string>{"Show"});
}

// --- Open -------------------------------------------------------------------------------

TEST_F(PlayListsTest, AHistoryRowOpensItsEpisodeWithTheSeriesPage) {
    form.playall.SetText("reelnet://qvod://X|$$X");
    form.jsid.SetText("1");
    form.hcurl.SetText("qvod://next");
    lists.AddHistoryRow("reelnet://qvod://123|ABC|x.rmvb|", "Title", 5, "Ep2", 3);
    const std::string href = RowLink(History(), 0, "open://");
    ASSERT_EQ(href, "open://reelnet://qvod://123|ABC|x.rmvb|$$$5$$$TitleEp2$$$3");

    // The pane may add a slash; the item loses all of them and gets those of qvod:// back.
    lists.OpenListItem(href + "/");

    EXPECT_EQ(control.link, "qvod://123|ABC|x.rmvb|$$$5$$$TitleEp2$$$3");
    EXPECT_EQ(control.advertPage, "http://site.example/ad/ad.html");
    EXPECT_EQ(form.playname.Caption(), "TitleEp2");
    EXPECT_EQ(form.playweblist.RequestedLocation(), "http://site.example/CsplayList.asp?name_id=5");
    EXPECT_EQ(form.playhot.RequestedLocation(), InFolder("dll/boxlogo.html"));
    EXPECT_FALSE(form.playhot.Visible());
    EXPECT_EQ(form.playwebok.Text(), "zzplay");
    EXPECT_TRUE(form.playweblist.Visible());
    // The now-playing list state stays.
    EXPECT_EQ(form.playall.Text(), "reelnet://qvod://X|$$X");
    EXPECT_EQ(form.jsid.Text(), "1");
    EXPECT_EQ(form.hcurl.Text(), "qvod://next");
}

// A site item with fewer fields than a row writes: each step that reads a missing field
// is skipped alone, and the episode still plays.
struct ShortSiteItemCase {
    const char* name;
    std::string address;
    std::string link;
    std::string title;       // the caption afterwards ("Before" before)
    std::string seriesPage;  // empty: the now-playing pane is not sent anywhere
};

class ShortSiteItemTest : public PlayListsTest,
                          public ::testing::WithParamInterface<ShortSiteItemCase> {};

TEST_P(ShortSiteItemTest, PlaysWithTheFieldsItHas) {
    const ShortSiteItemCase& c = GetParam();
    form.playname.SetCaption("Before");
    form.playweblist.Navigate("about:blank");
    lists.OpenListItem(c.address);

    EXPECT_EQ(control.calls, (std::vector<std::string>{
                                 "StopPlayback", "SetAdvertPage:http://site.example/ad/ad.html",
                                 "SetLink:" + c.link, "StartPlayback"}));
    EXPECT_EQ(form.playname.Caption(), c.title);
    EXPECT_EQ(form.playweblist.RequestedLocation(),
              c.seriesPage.empty() ? "about:blank"
                                   : "http://site.example/CsplayList.asp?name_id=" + c.seriesPage);
    EXPECT_EQ(form.playhot.RequestedLocation(), InFolder("dll/boxlogo.html"));
    EXPECT_FALSE(form.playhot.Visible());
    EXPECT_EQ(form.playwebok.Text(), "zzplay");
}

INSTANTIATE_TEST_SUITE_P(
    OpenItems, ShortSiteItemTest,
    ::testing::Values(ShortSiteItemCase{"AllFields", "open://reelnet://qvod://A|$$$5$$$Title$$$3",
                                        "qvod://A|$$$5$$$Title$$$3", "Title", "5"},
                      ShortSiteItemCase{"NoTitle", "open://reelnet://qvod://A|$$$5",
                                        "qvod://A|$$$5", "Before", "5"},
                      ShortSiteItemCase{"NoSeries", "open://reelnet://qvod://A|", "qvod://A|",
                                        "Before", ""},
                      ShortSiteItemCase{"OnlyThePrefix", "open://reelnet://", "", "Before", ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PlayListsTest, ALocalRowOpensItsFileWithAOneLinePage) {
    lists.AddLocalRecord("Tom & Jerry", "/media/films/Tom & Jerry.avi");
    lists.OpenListItem(RowLink(LocalFilms(), 0, "open://"));

    EXPECT_EQ(control.calls, (std::vector<std::string>{
                                 "StopPlayback", "SetAdvertPage:http://site.example/ad/ad.html",
                                 "SetLink:/media/films/Tom & Jerry.avi", "StartPlayback"}));
    EXPECT_EQ(form.playname.Caption(), "/media/films/Tom & Jerry.avi");
    EXPECT_EQ(form.playhot.RequestedLocation(), InFolder("dll/boxlogo.html"));
    EXPECT_FALSE(form.playhot.Visible());
    EXPECT_EQ(form.playweblist.RequestedLocation(), InFolder("nowplaying.htm"));
    EXPECT_EQ(ReadFileContent(folder / "nowplaying.htm"),
              std::string(kListHeadText) +
                  "<center><font color=#CCCCCC size=-1>/media/films/Tom &amp; "
                  "Jerry.avi</font></center>\r\n");
    EXPECT_EQ(form.playwebok.Text(), "favplay");  // the tab stays
}

// --- Delete -----------------------------------------------------------------------------

TEST_F(PlayListsTest, DeletingAKeyRemovesEveryRowHoldingIt) {
    lists.AddHistoryRow("reelnet://qvod://1|", "Abc", 1, "", 0);
    lists.AddHistoryRow("reelnet://qvod://2|", "Abc2", 2, "", 0);
    lists.AddHistoryRow("reelnet://qvod://3|", "Xyz", 3, "", 0);
    const int before = refreshes["playweb"];

    // As the pane reports the row's own link, maybe with a slash added.
    lists.DeleteListItem(RowLink(History(), 2, "delk://") + "/");

    EXPECT_EQ(Titles(History()), std::vector<std::string>{"Xyz"});
    EXPECT_EQ(refreshes["playweb"], before + 1);
    EXPECT_EQ(refreshes["BdWeb"], 1);
    // The document the pane shows is the file's.
    ASSERT_NE(lists.getDocument(), nullptr);
    EXPECT_EQ(FirstTable(*lists.getDocument()).Rows().size(), 1U);
}

TEST_F(PlayListsTest, LocalFilmsAreDeletedFromTheirOwnFile) {
    lists.AddHistoryRow("reelnet://qvod://1|", "film", 1, "", 0);
    lists.AddLocalRecord("film", "/media/film.avi");
    lists.AddLocalRecord("other", "/media/other.avi");
    ASSERT_EQ(form.playwebok.Text(), "favplay");

    lists.DeleteListItem("delk://film");

    EXPECT_EQ(Titles(LocalFilms()), std::vector<std::string>{"other"});
    EXPECT_EQ(Titles(History()), std::vector<std::string>{"film"});
}

TEST_F(PlayListsTest, DeletesThatChangeNoFile) {
    lists.AddHistoryRow("reelnet://qvod://1|", "Abc", 1, "", 0);
    lists.AddLocalRecord("Abc", "/media/Abc.avi");
    form.lsplaytxt.Click();
    const std::string history = ReadFileContent(History());
    const std::string localFilms = ReadFileContent(LocalFilms());
    const std::map<std::string, int> refreshesBefore = refreshes;

    struct Case {
        const char* chosenTab;
        const char* address;
    };
    const Case cases[] = {
        {"zzplay", "delk://Abc"},  // the now-playing list has no file
        {"lsplay", "delk://"},     // the empty key is in every row
        {"lsplay", "delk:// //"},
        {"favplay", "delk:///"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chosenTab) + " " + c.address);
        form.playwebok.SetText(c.chosenTab);
        lists.DeleteListItem(c.address);
        EXPECT_EQ(ReadFileContent(History()), history);
        EXPECT_EQ(ReadFileContent(LocalFilms()), localFilms);
        EXPECT_EQ(refreshes, refreshesBefore);
        EXPECT_EQ(FirstTable(*lists.getDocument()).Rows().size(), 1U);
    }
}

// --- The document of the list pane -------------------------------------------------------

TEST_F(PlayListsTest, TheDocumentFollowsTheListTheListPaneShowsAndItsFile) {
    lists.AddLocalRecord("film", "/media/film.avi");
    form.lsplaytxt.Click();
    ASSERT_NE(lists.getDocument(), nullptr);
    EXPECT_TRUE(FirstTable(*lists.getDocument()).Rows().empty());

    form.favplaytxt.Click();
    form.zzplaytxt.Click();  // hidden, the pane still shows the local films
    ASSERT_NE(lists.getDocument(), nullptr);
    EXPECT_EQ(FirstTable(*lists.getDocument()).Rows().size(), 1U);

    // A file changed on disk is read again.
    fs::copy_file(folder / "p.htm", folder / "bd.htm", fs::copy_options::overwrite_existing);
    fs::last_write_time(folder / "bd.htm",
                        fs::last_write_time(folder / "bd.htm") + std::chrono::seconds(5));
    EXPECT_TRUE(FirstTable(*lists.getDocument()).Rows().empty());

    form.playweb.Navigate("http://site.example/other.html");
    EXPECT_EQ(lists.getDocument(), nullptr);
}

// --- Tabs -------------------------------------------------------------------------------

TEST_F(PlayListsTest, TabClicksChooseTheirListAndHighlight) {
    const std::string highlight = InFolder("skin/Default/playlistanbg.bmp");
    struct Case {
        ui::Label* label;
        ui::Image* chosen;
        const char* playwebok;
        bool listPaneShown;  // playweb, otherwise playweblist
        std::string location;
    };
    const Case cases[] = {
        {&form.favplaytxt, &form.favplay, "favplay", true, InFolder("bd.htm")},
        {&form.zzplaytxt, &form.zzplay, "zzplay", false, InFolder("bd.htm")},
        {&form.lsplaytxt, &form.lsplay, "lsplay", true, InFolder("p.htm")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label->Name());
        const int navigations = form.playweb.NavigateCount();
        c.label->Click();
        for (ui::Image* image : {&form.zzplay, &form.lsplay, &form.favplay}) {
            EXPECT_EQ(image->Picture(), image == c.chosen ? highlight : "") << image->Name();
        }
        for (ui::Label* label : {&form.zzplaytxt, &form.lsplaytxt, &form.favplaytxt}) {
            EXPECT_EQ(label->ForeColor(),
                      label == c.label ? kChosenListTabColour : kOtherListTabColour)
                << label->Name();
        }
        EXPECT_EQ(form.playwebok.Text(), c.playwebok);
        EXPECT_EQ(form.playweb.Visible(), c.listPaneShown);
        EXPECT_EQ(form.playweblist.Visible(), !c.listPaneShown);
        EXPECT_EQ(form.playweb.RequestedLocation(), c.location);
        EXPECT_EQ(form.playweb.NavigateCount(), navigations + (c.listPaneShown ? 1 : 0));
    }
}

// --- Side bar ---------------------------------------------------------------------------

class SideBarTest : public PlayListsTest {
  protected:
    static constexpr int kFrame = 15000;
    SideBarTest() { form.PicFrm2.SetWidth(kFrame); }

    void ExpectFolded() {
        EXPECT_EQ(form.listqh.Picture(), InFolder("skin/Default/qh.bmp"));
        EXPECT_EQ(form.playlistbox.Left(), kFrame - 10);
        EXPECT_EQ(form.listqh.Left(), kFrame - 170);
        EXPECT_EQ(form.QvodCtrl1.Width(), kFrame - 10);
        EXPECT_EQ(form.playhot.Width(), kFrame - 10);
        EXPECT_EQ(form.playinfobg.Width(), kFrame - 10);
        EXPECT_EQ(form.mediaTime.Left(), kFrame - 10 - 3350);
        EXPECT_FALSE(form.playweb.Visible());
        EXPECT_FALSE(form.playweblist.Visible());
        EXPECT_FALSE(form.playlistbg.Visible());
        EXPECT_EQ(form.listqh.ToolTip(), "展开侧边栏");
    }

    void ExpectUnfolded(bool listPaneShown) {
        EXPECT_EQ(form.listqh.Picture(), InFolder("skin/Default/qha.bmp"));
        EXPECT_EQ(form.playlistbox.Left(), kFrame - 3050);
        EXPECT_EQ(form.listqh.Left(), kFrame - 3060);
        EXPECT_EQ(form.QvodCtrl1.Width(), kFrame - 3050);
        EXPECT_EQ(form.playhot.Width(), kFrame - 3050);
        EXPECT_EQ(form.playinfobg.Width(), kFrame - 3050);
        EXPECT_EQ(form.mediaTime.Left(), kFrame - 3050 - 3350);
        EXPECT_EQ(form.listqh.ToolTip(), "收起侧边栏");
        EXPECT_TRUE(form.playlistbg.Visible());
        EXPECT_EQ(form.playweb.Visible(), listPaneShown);
        EXPECT_EQ(form.playweblist.Visible(), !listPaneShown);
    }
};

TEST_F(SideBarTest, FoldAndUnfoldPlaceTheSideBarAtTheFramesEdge) {
    struct Case {
        const char* chosenTab;
        bool listPaneShown;
    };
    for (const Case& c : {Case{"lsplay", true}, Case{"favplay", true}, Case{"zzplay", false}}) {
        SCOPED_TRACE(c.chosenTab);
        form.playwebok.SetText(c.chosenTab);
        lists.FoldSideBar();
        ExpectFolded();
        lists.UnfoldSideBar();
        ExpectUnfolded(c.listPaneShown);
    }
}

TEST_F(SideBarTest, TheToggleButtonAlternatesByItsCountFromTheFirstFold) {
    lists.listqh_Click();
    ExpectFolded();
    lists.listqh_Click();
    ExpectUnfolded(true);
    lists.listqh_Click();
    ExpectFolded();
    // A double-click on the title bar advances the count too: the next click folds again.
    form.sideBarToggle.Advance();
    lists.listqh_Click();
    ExpectFolded();
    lists.listqh_Click();
    ExpectUnfolded(true);
    EXPECT_EQ(form.sideBarToggle.Value(), 7);

    // At the top of its range the count wraps and keeps alternating.
    form.sideBarToggle.Set(32767);
    lists.listqh_Click();
    ExpectFolded();
    lists.listqh_Click();
    ExpectUnfolded(true);
}

TEST_F(SideBarTest, ThePlayListLabelGoesByTheToolTip) {
    lists.openqh_Click();
    ExpectFolded();
    lists.openqh_Click();
    ExpectUnfolded(true);
    EXPECT_EQ(form.sideBarToggle.Value(), 1);  // the button's count is its own
}

// --- Wiring -----------------------------------------------------------------------------

TEST(PlayListsWiringTest, PlayerWiresTheListsToTheLinksTabsAndSideBar) {
    TempFolder temp;
    InstallLists(temp.path());
    FakePlayerPorts fakes;
    FakePlayerControl& control = fakes.control;
    Deployment hosts;
    hosts.siteHost = "site.example";
    Player player{fakes.ports(hosts, temp.path())};
    Form1& form = player.form();
    const fs::path history = temp.path() / "p.htm";
    const fs::path localFilms = temp.path() / "bd.htm";

    // A site link in the main pane adds the history row and chooses the now-playing tab.
    EXPECT_FALSE(
        form.WebBrowser1.AllowLinkClick("reelnet://qvod://A|a|&&&My Show&&&4&&&E1&&&1", {}));
    EXPECT_EQ(Titles(history), std::vector<std::string>{"MyShow"});
    EXPECT_EQ(form.playwebok.Text(), "zzplay");

    // The history tab, then the row's own links in the list pane.
    form.lsplaytxt.Click();
    ASSERT_EQ(form.playweb.RequestedLocation(), history.string());
    control.calls.clear();
    EXPECT_FALSE(form.playweb.AllowLinkClick(RowLink(history, 0, "open://"), {}));
    EXPECT_EQ(control.link, "qvod://A|a|$$$4$$$MyShowE1$$$1");
    form.lsplaytxt.Click();
    EXPECT_FALSE(form.playweb.AllowLinkClick(RowLink(history, 0, "delk://"), {}));
    EXPECT_TRUE(Titles(history).empty());

    // A local file started from the open-file button joins the local films, which then
    // show.
    fakes.fileDialog.results.push_back("/media/clip.avi");
    form.playfile.Click();
    EXPECT_EQ(Titles(localFilms), std::vector<std::string>{"clip"});
    EXPECT_EQ(form.playwebok.Text(), "favplay");

    // The side bar's two controls.
    form.sideBarToggle.Set(1);
    form.listqh.Click();
    EXPECT_EQ(form.listqh.ToolTip(), "展开侧边栏");
    form.openqh.Click();
    EXPECT_EQ(form.listqh.ToolTip(), "收起侧边栏");
    form.favplaytxt.Click();
    EXPECT_EQ(form.favplay.Picture(), (temp.path() / "skin/Default/playlistanbg.bmp").string());
}

}  // namespace
}  // namespace velloro
