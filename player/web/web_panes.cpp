#include "player/web/web_panes.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "common/deployment.h"
#include "common/run_step.h"
#include "common/unescape_text.h"
#include "platform/program_folder.h"
#include "player/lists/now_playing.h"
#include "player/web/link_text.h"
#include "player/web/reelnet_link.h"

namespace velloro {

namespace {

// The unescaped address, or nothing when it cannot be read (then it is an ordinary one).
std::optional<std::string> Unescaped(const std::string& url) {
    std::optional<std::string> text;
    // RunStep swallows a throw from UnescapeText, so text stays empty.
    RunStep([&] { text = UnescapeText(url); });
    return text;
}

// Whether `url` begins with "http://" or "https://", in any letter case.
bool IsWebPageAddress(std::string_view url) {
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (url.size() >= scheme.size() &&
            std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
                return a == std::tolower(static_cast<unsigned char>(b));
            })) {
            return true;
        }
    }
    return false;
}

}  // namespace

WebPanes::WebPanes(Form1& form, WebPanesPorts ports)
    : form_(form), ports_(std::move(ports)), files_(ports_.programFolder) {}

std::string WebPanes::Site() const {
    return httpAddress(ports_.siteHost);
}

void WebPanes::WebBrowser1_BeforeNavigate(const std::string& url, bool& cancel) {
    if (HandleReelnet(Pane::Main, form_.WebBrowser1, url, cancel)) {
        return;
    }
    const std::optional<std::string> address = Unescaped(url);
    // The unescaped address is tested, so an escaped allplay link is caught as well.
    if (!address || !HasLinkPrefix(*address, "allplay")) {
        return;
    }
    // The wanted state is the page's, not the address's.
    RunStep([&] {
        const std::string value = form_.WebBrowser1.ClickedPageValues().allid.value();
        ports_.setContinuousPlay(value);
    });
    // cancel is set even when the page values were missing and the step was skipped, so the pane
    // never navigates to the allplay address.
    cancel = true;
}

void WebPanes::playweblist_BeforeNavigate(const std::string& url, bool& cancel) {
    HandleReelnet(Pane::NowPlaying, form_.playweblist, url, cancel);
}

void WebPanes::playhot_BeforeNavigate(const std::string& url, bool& cancel) {
    HandleReelnet(Pane::VideoArea, form_.playhot, url, cancel);
}

void WebPanes::playweb_BeforeNavigate(const std::string& url, bool& cancel) {
    // The list pages' links are taken as the pane reports them, not unescaped.
    if (HasLinkPrefix(url, "delk://")) {
        // The whole url, prefix included, goes to the list handler.
        RunStep([&] { ports_.lists.deleteListItem(url); });
        cancel = true;
    } else if (HasLinkPrefix(url, "open://")) {
        RunStep([&] { ports_.lists.openListItem(url); });
        cancel = true;
    }
}

bool WebPanes::HandleReelnet(Pane pane, const ui::BrowserPane& source, const std::string& url,
                             bool& cancel) {
    const std::optional<std::string> address = Unescaped(url);
    if (!address || !HasLinkPrefix(*address, "reelnet")) {
        return false;
    }
    // Only the main pane takes the spaces out of the title.
    const ReelnetLink link = ReadReelnetLink(*address, pane == Pane::Main);
    // Each step lambda wraps its own RunStep, so a failing step never stops the ones after it.
    const auto copyListText = [&] {
        RunStep([&] { form_.playall.SetText(source.ClickedPageValues().urlinput.value()); });
    };
    const auto setNextIndex = [&] {
        RunStep([&] { form_.jsid.SetText(std::to_string(link.nextIndex)); });
    };
    const auto startPlay = [&] {
        RunStep([&] {
            ports_.transport.StartPlay(PlayableLink(link.link), link.title + link.episode,
                                       ports_.transport.AdvertPage());
        });
    };
    const auto showNowPlayingTab = [&] { RunStep([&] { form_.zzplaytxt.Click(); }); };

    // The panes share steps in different orders: only Main copies nothing less than the full set,
    // adding a history row and bringing the player frame forward; VideoArea neither copies the
    // list text nor notes the next link, and shows the series page and tab before starting play.
    switch (pane) {
        case Pane::Main:
            copyListText();
            setNextIndex();
            startPlay();
            ShowLogoOverVideo();
            ShowSeriesPage(link.seriesId);
            RunStep([&] { form_.PicFrm2.SetVisible(true); });
            RunStep([&] { form_.PicFrm1.SetVisible(false); });
            RunStep([&] { form_.PicFrm3.SetVisible(false); });
            showNowPlayingTab();
            RunStep([&] {
                ports_.lists.addHistoryRow(link.link, link.title, link.seriesId, link.episode,
                                           link.nextIndex);
            });
            // cancel comes after steps that cannot throw out of RunStep, so it is always reached.
            cancel = true;
            // Runs after playall and jsid were set above, so it reads this click's values.
            NoteNextLink();
            break;
        case Pane::NowPlaying:
            copyListText();
            setNextIndex();
            startPlay();
            ShowLogoOverVideo();
            cancel = true;
            NoteNextLink();
            break;
        case Pane::VideoArea:
            setNextIndex();
            ShowSeriesPage(link.seriesId);
            showNowPlayingTab();
            startPlay();
            ShowLogoOverVideo();
            cancel = true;
            break;
    }
    return true;
}

void WebPanes::ShowLogoOverVideo() {
    RunStep([&] { form_.playhot.Navigate(files_.File("\\dll\\boxlogo.html")); });
    RunStep([&] { form_.playhot.SetVisible(false); });
}

void WebPanes::ShowSeriesPage(int seriesId) {
    RunStep([&] {
        // A seriesId of 12 asks for Site() + "/CsplayList.asp?name_id=12"; a link without that
        // field asks for name_id=0.
        form_.playweblist.Navigate(Site() + "/CsplayList.asp?name_id=" + std::to_string(seriesId));
    });
}

void WebPanes::NoteNextLink() {
    // An empty list text leaves hcurl as it was.
    if (form_.playall.Text().empty()) {
        return;
    }
    RunStep([&] {
        // A `jsid` that is no number or points past the list keeps the item of last time.
        lastItem_ = NowPlayingItem(form_.playall.Text(), std::stoi(form_.jsid.Text()));
    });
    // hcurl is set from lastItem_ even when the lookup failed, so it then repeats the earlier
    // item's link.
    RunStep([&] { form_.hcurl.SetText(ItemHintLink(lastItem_)); });
}

void WebPanes::NewWindow(const std::string& url) {
    if (IsWebPageAddress(url)) {
        ports_.programStarter.openAddress(url);
    }
}

void WebPanes::Inet1_StateChanged(std::int16_t state) {
    // Other probe states do nothing; on completion tvweb keeps its page, while a failure sends all
    // three panes to local error pages.
    switch (state) {
        case kProbeReceiving:
            RunStep([&] { form_.playhot.Navigate(files_.File("\\dll\\Loading.html")); });
            break;
        case kProbeFailed:
            RunStep([&] { form_.playhot.Navigate(files_.File("\\dll\\box_err.html")); });
            RunStep([&] { form_.WebBrowser1.Navigate(files_.File("\\dll\\box_errmv.html")); });
            RunStep([&] { form_.tvweb.Navigate(files_.File("\\dll\\box_errtv.html")); });
            break;
        case kProbeCompleted:
            RunStep([&] { form_.playhot.Navigate(Site() + "/cshot.html"); });
            RunStep([&] { form_.WebBrowser1.Navigate(Site() + "/indexcs.html"); });
            break;
        default:
            break;
    }
}

}  // namespace velloro
