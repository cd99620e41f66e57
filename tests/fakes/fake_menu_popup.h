#pragma once
// Popup-menu fake: records which menus popped up (with the captions shown) and chooses
// scripted items by name and index; an empty name or an exhausted script dismisses the
// menu. A choice of an item that cannot be chosen (disabled, hidden) runs nothing, as
// with a real menu.

#include <deque>
#include <string>
#include <vector>

#include "ui/menu_popup.h"

namespace velloro {

class FakeMenuPopup final : public ui::MenuPopup {
  public:
    struct Choice {
        std::string name;  // "" to dismiss
        int index = -1;
    };
    struct Shown {
        std::string menu;
        std::vector<std::string> captions;  // visible entries, separators as "-"
    };

    void Popup(ui::MenuItem& menu) override {
        Shown shown{menu.Name(), {}};
        for (const auto& item : menu.Items()) {
            if (item->Visible()) {
                shown.captions.push_back(item->Caption());
            }
        }
        popups.push_back(std::move(shown));
        if (choices.empty()) {
            return;
        }
        const Choice choice = choices.front();
        choices.pop_front();
        if (choice.name.empty()) {
            return;
        }
        if (ui::MenuItem* item = menu.Find(choice.name, choice.index)) {
            item->Choose();
        }
    }

    std::deque<Choice> choices;
    std::vector<Shown> popups;
};

}  // namespace velloro
