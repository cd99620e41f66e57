#pragma once
// Which window edges lie under the pointer on one of the main window's edge pictures, and
// the pointer shape for a set of edges. Bits: kTopEdge, kRightEdge, kBottomEdge, kLeftEdge.

#include "ui/mouse.h"

namespace velloro {

inline constexpr int kTopEdge = 1;
inline constexpr int kRightEdge = 2;
inline constexpr int kBottomEdge = 4;
inline constexpr int kLeftEdge = 8;

// The edge pictures, each with the edges it can stand for.
enum class EdgePicture { TitleBar, Right, Bottom, Left };

// The edges under the point (x, y) of a picture of width × height, all in pixels: a band
// 4 pixels wide along each edge the picture can stand for.
int EdgeMaskAt(EdgePicture picture, int x, int y, int width, int height);

// The pointer for a set of edges: arrows along the edge or across the corner, the arrow
// for none.
ui::MousePointer PointerForEdges(int edgeMask);

}  // namespace velloro
