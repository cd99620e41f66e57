#pragma once
// `playabout`, the about window "关于Corvina": the site's host name, a short note on
// what the player is and where its pages come from, and "确定(O)", which closes it.

#include <string>

#include "ui/button.h"
#include "ui/form.h"
#include "ui/label.h"

namespace velloro {

inline constexpr char kAboutCaption[] = "关于Corvina";

class PlayAbout final : public ui::Form {
  public:
    // `siteHost` is "host" or "host:port" of the video site.
    explicit PlayAbout(const std::string& siteHost);

    void Command1_Click();

    ui::Label& Label1;  // the note
    ui::Label& Label2;  // the site's host name
    ui::Button& Command1;
};

}  // namespace velloro
