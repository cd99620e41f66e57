/*
 * Maps a point on one of the main window's edge pictures to the window edges it can resize, and a
 * set of edges to a resize pointer. EdgeMaskAt tests the four bands separately, then keeps only
 * the bits the picture stands for.
 */
#include "player/shell/edge_mask.h"

namespace velloro {

namespace {

constexpr int kBand = 4;

// Which edges each picture stands for.
int EdgesOf(EdgePicture picture) {
    switch (picture) {
        case EdgePicture::TitleBar:
            return kTopEdge | kRightEdge | kLeftEdge;
        case EdgePicture::Right:
            return kTopEdge | kRightEdge | kBottomEdge;
        case EdgePicture::Bottom:
            return kRightEdge | kBottomEdge | kLeftEdge;
        case EdgePicture::Left:
            return kTopEdge | kBottomEdge | kLeftEdge;
    }
    // Reached only for a value outside the four enumerators; such a picture stands for no edge.
    return 0;
}

}  // namespace

int EdgeMaskAt(EdgePicture picture, int x, int y, int width, int height) {
    int mask = 0;
    if (y < kBand) {
        mask |= kTopEdge;
    }
    // With a width of 100, x from 97 to 99 sets the right edge, while x from 0 to 3 sets the left.
    if (x > width - kBand) {
        mask |= kRightEdge;
    }
    if (y > height - kBand) {
        mask |= kBottomEdge;
    }
    if (x < kBand) {
        mask |= kLeftEdge;
    }
    // A point in the title bar's bottom band gives nothing, since that picture lacks the bottom
    // edge.
    return mask & EdgesOf(picture);
}

ui::MousePointer PointerForEdges(int edgeMask) {
    switch (edgeMask) {
        case kTopEdge:
        case kBottomEdge:
            return ui::MousePointer::SizeNS;
        case kRightEdge:
        case kLeftEdge:
            return ui::MousePointer::SizeWE;
        case kTopEdge | kRightEdge:
        case kBottomEdge | kLeftEdge:
            return ui::MousePointer::SizeNESW;
        case kBottomEdge | kRightEdge:
        case kTopEdge | kLeftEdge:
            return ui::MousePointer::SizeNWSE;
        // No edge, three edges, or opposite edges (top with bottom only on a picture under 8
        // pixels tall) all give the plain arrow.
        default:
            return ui::MousePointer::Arrow;
    }
}

}  // namespace velloro
