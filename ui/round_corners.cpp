/*
 * Sets a form's window region to a rounded rectangle one pixel larger than the form's size in
 * pixels.
 */
#include "ui/round_corners.h"

#include "ui/geometry.h"

namespace velloro::ui {

void RoundWindowCorners(Form& form, int ellipseWidth, int ellipseHeight) {
    const int width = TwipsToPixels(form.Width());
    const int height = TwipsToPixels(form.Height());
    form.SetRegion(WindowRegion{0, 0, width + 1, height + 1, ellipseWidth, ellipseHeight});
}

}  // namespace velloro::ui
