#pragma once
// Change notification of the form model. Every form and control tells its observers
// which property changed (never the value: observers read it back). A set to the value
// the property already holds notifies nobody. The model never knows who observes:
// the view subscribes, and so may tests.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace velloro::ui {

enum class Property {
    // Forms and controls.
    Left,
    Top,
    Width,
    Height,
    Visible,
    Enabled,
    ToolTip,
    MousePointer,
    AcceptsFileDrops,
    ZOrder,
    Caption,
    // Forms.
    WindowState,
    TopMost,
    Region,
    BorderStyle,
    ShowInTaskbar,
    IconFile,
    StartUpPosition,
    Loaded,
    // Pictures and images.
    Picture,
    Dock,
    Stretch,
    // Labels (and the colours of pictures and forms).
    Font,
    ForeColor,
    BackColor,
    Alignment,
    Transparent,
    // Text boxes.
    Text,
    // Timers.
    Interval,
    // List boxes.
    Items,
    // Entries were added at the end of the list only.
    ItemsAppended,
    ListIndex,
    Selection,
    MultiSelect,
    // Progress bars.
    Min,
    Max,
    Value,
    // Combo boxes (besides Text, Items, ListIndex, Font and the colours).
    ButtonPicture,
    BorderColor,
    DroppedDown,
    TextEnabled,
    Locked,
    MaxLength,
    // Browser panes.
    RequestedLocation,
    Location,
    Command,
    Silent,
};

using ObserverId = std::uint64_t;
using Observer = std::function<void(Property)>;

// The observer list of one form or control.
class Observable {
  public:
    Observable() = default;
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    ObserverId Subscribe(Observer observer) {
        const ObserverId id = ++last_id_;
        observers_.emplace_back(id, std::move(observer));
        return id;
    }

    void Unsubscribe(ObserverId id) {
        std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
    }

  protected:
    ~Observable() = default;

    // Observers may subscribe or unsubscribe while they are told: they see a snapshot.
    void Notify(Property property) const {
        if (observers_.empty()) {
            return;
        }
        const auto snapshot = observers_;
        for (const auto& entry : snapshot) {
            entry.second(property);
        }
    }

    // Stores `value` in `field` and notifies, unless the field already holds it.
    template <class T, class U>
    bool Assign(T& field, U&& value, Property property) {
        if (field == value) {
            return false;
        }
        field = std::forward<U>(value);
        Notify(property);
        return true;
    }

  private:
    std::vector<std::pair<ObserverId, Observer>> observers_;
    ObserverId last_id_ = 0;
};

}  // namespace velloro::ui
