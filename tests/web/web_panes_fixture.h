/*
 * Builds a main window whose link handlers run on fakes and records everything they do in one
 * ordered log. A `Transport` and a `WebPanes` are built over fake player control, message box,
 * file dialog and program starter. The four linked panes' before-navigate events are forwarded to
 * the matching `WebPanes` handlers. Subscriptions log the state boxes, pane locations and
 * visibility, the frames, the `playname` caption, the `zzplaytxt` click and the play-list
 * callbacks. The player control raises no events, so its recorded calls are pulled into the log
 * whenever another entry is noted or `Steps()` is read.
 */
#pragma once
// A main window with the link handlers on fakes, and one log that keeps the order of
// everything the handlers do: the player control's commands, the state boxes, the
// panes' navigations and visibility, the frames, the list tab click and the play-list
// calls. Each entry is short text, e.g. "jsid=3", "playhot->/opt/velloro/dll/x.html".

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "player/web/web_panes.h"
#include "tests/fakes/fake_file_dialog.h"
#include "tests/fakes/fake_message_box.h"
#include "tests/fakes/fake_player_control.h"
#include "tests/fakes/fake_program_starter.h"

namespace velloro {

class WebPanesFixture : public ::testing::Test {
  protected:
    WebPanesFixture() {
        // As when a page of the library tab is up.
        form.PicFrm1.SetVisible(true);
        form.PicFrm2.SetVisible(false);
        form.PicFrm3.SetVisible(true);

        for (ui::TextBox* box : {&form.playall, &form.jsid, &form.hcurl}) {
            box->Subscribe([this, box](ui::Property p) {
                if (p == ui::Property::Text) {
                    Note(box->Name() + "=" + box->Text());
                }
            });
        }
        // `tvweb` is logged here but gets no before-navigate handler; only the other four panes
        // forward to `WebPanes`.
        for (ui::BrowserPane* pane :
             {&form.WebBrowser1, &form.playweblist, &form.playhot, &form.playweb, &form.tvweb}) {
            pane->Subscribe([this, pane](ui::Property p) {
                if (p == ui::Property::RequestedLocation) {
                    Note(pane->Name() + "->" + pane->RequestedLocation());
                } else if (p == ui::Property::Visible) {
                    Note(pane->Name() + ".visible=" + (pane->Visible() ? "1" : "0"));
                }
            });
        }
        for (ui::Control* frame :
             {static_cast<ui::Control*>(&form.PicFrm1), static_cast<ui::Control*>(&form.PicFrm2),
              static_cast<ui::Control*>(&form.PicFrm3)}) {
            frame->Subscribe([this, frame](ui::Property p) {
                if (p == ui::Property::Visible) {
                    Note(frame->Name() + ".visible=" + (frame->Visible() ? "1" : "0"));
                }
            });
        }
        form.playname.Subscribe([this](ui::Property p) {
            if (p == ui::Property::Caption) {
                Note("playname=" + form.playname.Caption());
            }
        });
        form.zzplaytxt.Click = [this] { Note("zzplaytxt.Click"); };

        // Each lambda hands `cancel` on by reference, so whatever the `WebPanes` handler sets
        // there decides whether the pane goes on.
        form.WebBrowser1.BeforeNavigate = [this](const std::string& url, bool& cancel) {
            panes.WebBrowser1_BeforeNavigate(url, cancel);
        };
        form.playweblist.BeforeNavigate = [this](const std::string& url, bool& cancel) {
            panes.playweblist_BeforeNavigate(url, cancel);
        };
        form.playhot.BeforeNavigate = [this](const std::string& url, bool& cancel) {
            panes.playhot_BeforeNavigate(url, cancel);
        };
        form.playweb.BeforeNavigate = [this](const std::string& url, bool& cancel) {
            panes.playweb_BeforeNavigate(url, cancel);
        };
    }

    PlayListLinks RecordingLists() {
        return PlayListLinks{
            [this](const std::string& link, const std::string& title, int seriesId,
                   const std::string& episode, int nextIndex) {
                Note("AddHistoryRow:" + link + "|" + title + "|" + std::to_string(seriesId) + "|" +
                     episode + "|" + std::to_string(nextIndex));
            },
            [this](const std::string& address) { Note("OpenListItem:" + address); },
            [this](const std::string& address) { Note("DeleteListItem:" + address); }};
    }

    // The log so far, with the player's commands that came since the last entry.
    const std::vector<std::string>& Steps() {
        // Flushes first, so commands issued after the last noted event still show up at the end.
        FlushPlayer();
        return log;
    }

    // Raises a pane's before-navigate as a click in its page would, with the page's values.
    bool Click(ui::BrowserPane& pane, const std::string& href, ui::PageValues values = {}) {
        // Negates the pane's result, so true means a handler cancelled the navigation, that is, it
        // took the link itself.
        return !pane.AllowLinkClick(href, std::move(values));
    }

    ui::BrowserPane& Pane(const char* name) {
        return dynamic_cast<ui::BrowserPane&>(*form.FindControl(name));
    }

    // The site address with its port, passed to both `Transport` and `WebPanes`.
    static constexpr char kSite[] = "site.example:8080";

    Form1 form{"/opt/velloro"};
    FakePlayerControl player;
    FakeMessageBox messageBox;
    FakeFileDialog fileDialog;
    FakeProgramStarter programStarter;
    // Declared before `panes`, which holds it by reference through `WebPanesPorts`, so it must be
    // constructed first.
    Transport transport{
        form, TransportPorts{
                  player, messageBox, fileDialog, programStarter, "/opt/velloro", kSite, {}, {}}};
    WebPanes panes{form, WebPanesPorts{transport, RecordingLists(),
                                       [this](const std::string& value) {
                                           Note("SetContinuousPlay:" + value);
                                       },
                                       kSite, "/opt/velloro", programStarter}};

  private:
    // `playerSeen` is the index of the first player call not yet copied into the log, so each call
    // is copied exactly once.
    void FlushPlayer() {
        for (; playerSeen < player.calls.size(); ++playerSeen) {
            log.push_back("player:" + player.calls[playerSeen]);
        }
    }
    // Every subscription above routes through here, which keeps the player's commands in order
    // with the events between them.
    void Note(std::string entry) {
        FlushPlayer();
        log.push_back(std::move(entry));
    }

    std::vector<std::string> log;
    std::size_t playerSeen = 0;
};

}  // namespace velloro
