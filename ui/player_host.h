#pragma once
// The area of a form where the player control shows its video. The model keeps only
// its place and size; the view puts the video widget there.

#include "ui/control.h"

namespace velloro::ui {

class PlayerHost : public Control {
  public:
    explicit PlayerHost(const ControlInit& init) : Control(init, ControlKind::PlayerHost) {}
};

}  // namespace velloro::ui
