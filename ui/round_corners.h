#pragma once
// The rounded corners of a borderless window: a rounded-rectangle region over the form's
// whole outer size (converted to pixels, one pixel larger each way) with corners cut by an
// ellipse of the given size in pixels.

#include "ui/form.h"

namespace velloro::ui {

void RoundWindowCorners(Form& form, int ellipseWidth, int ellipseHeight);

}  // namespace velloro::ui
