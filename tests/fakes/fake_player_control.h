#pragma once
// PlayerControl for tests: records every command in order as text ("StopPlayback",
// "SetLink:x", "SetVolume:90") and answers the reads from fields the test sets. It plays
// nothing: the state changes only when the test changes it. A command named in
// `failing` is recorded and then throws, to show what a caller does with a failing step.

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/player_control.h"

namespace velloro {

class FakePlayerControl final : public PlayerControl {
  public:
    // Scripted answers of the reads.
    int state = play_state::kReady;
    int duration = 0;
    int position = 0;
    int speed = 0;

    // Last values written.
    std::string link;
    std::string advertPage;
    std::string nextLink;
    int volume = -1;
    int fullScreen = 0;

    // Commands in the order they came, e.g. {"StopPlayback", "SetLink:a.avi", "StartPlayback"}.
    // (Mutable so that the reads, which are const, can be recorded too.)
    mutable std::vector<std::string> calls;
    // When true, the reads are recorded too ("GetPlayState", "Position", ...).
    bool recordReads = false;
    // Commands (by member name, e.g. "SetAdvertPage") that throw after being recorded.
    std::set<std::string> failing;

    int GetPlayState() const override {
        read("GetPlayState");
        return state;
    }
    void SetLink(const std::string& value) override {
        command("SetLink", value);
        link = value;
    }
    void SetAdvertPage(const std::string& url) override {
        command("SetAdvertPage", url);
        advertPage = url;
    }
    void StartPlayback() override { command("StartPlayback"); }
    void PausePlayback() override { command("PausePlayback"); }
    void StopPlayback() override { command("StopPlayback"); }
    void SetFullScreen(int mode) override {
        command("SetFullScreen", std::to_string(mode));
        fullScreen = mode;
    }
    void SetVolume(int value) override {
        command("SetVolume", std::to_string(value));
        volume = value;
    }
    int GetDuration() const override {
        read("GetDuration");
        return duration;
    }
    int Position() const override {
        read("Position");
        return position;
    }
    void SetPosition(int seconds) override {
        command("SetPosition", std::to_string(seconds));
        position = seconds;
    }
    int GetSpeed() const override {
        read("GetSpeed");
        return speed;
    }
    void HintNextLink(const std::string& value) override {
        command("HintNextLink", value);
        nextLink = value;
    }

    // How many times a command (by its recorded text, e.g. "StopPlayback") came.
    int count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) {
            n += c == call ? 1 : 0;
        }
        return n;
    }

  private:
    void command(const std::string& name, const std::string& argument) {
        calls.push_back(name + ":" + argument);
        failIfAsked(name);
    }
    void command(const std::string& name) {
        calls.push_back(name);
        failIfAsked(name);
    }
    void read(const std::string& name) const {
        if (recordReads) {
            calls.push_back(name);
        }
    }
    void failIfAsked(const std::string& name) const {
        if (failing.count(name) != 0) {
            throw std::runtime_error(name + " failed");
        }
    }
};

}  // namespace velloro
