// The part of the player host that the video surface is fitted to: what a user can see of
// the host inside its frame and above the status strip.

#include "gui/player/video_area.h"

#include <gtest/gtest.h>

#include <QRect>

namespace velloro::gui {
namespace {

struct VisiblePartCase {
    const char* name;
    QRect host;
    QRect frame;
    QRect strip;
    bool stripVisible;
    QRect expected;
};

// Pixel geometries of the default window (912 × 558): the frame is 910 × 468, the host
// 706 × 511 reaches below it, the strip starts at 446.
const VisiblePartCase kCases[] = {
    {"DefaultWindow",
     {0, 0, 706, 511},
     {0, 0, 910, 468},
     {0, 446, 706, 21},
     true,
     {0, 0, 706, 446}},
    {"StripHidden", {0, 0, 706, 511}, {0, 0, 910, 468}, {0, 446, 706, 21}, false, {0, 0, 706, 468}},
    {"StripBesideTheHost",
     {0, 0, 706, 511},
     {0, 0, 910, 468},
     {720, 446, 100, 21},
     true,
     {0, 0, 706, 468}},
    {"StripBelowTheFrame",
     {0, 0, 706, 511},
     {0, 0, 910, 468},
     {0, 480, 706, 21},
     true,
     {0, 0, 706, 468}},
    {"HostInsideTheFrame",
     {10, 20, 300, 200},
     {0, 0, 910, 468},
     {0, 446, 706, 21},
     true,
     {0, 0, 300, 200}},
    {"HostOffsetInTheFrame",
     {10, 20, 706, 511},
     {0, 0, 910, 468},
     {0, 446, 900, 21},
     true,
     {0, 0, 706, 426}},
    {"MaximisedWindow",
     {0, 0, 1394, 983},
     {0, 0, 1598, 940},
     {0, 918, 1394, 21},
     true,
     {0, 0, 1394, 918}},
    {"HostOutsideTheFrame", {0, 500, 706, 100}, {0, 0, 910, 468}, {0, 446, 706, 21}, true, QRect()},
};

class VisiblePartTest : public ::testing::TestWithParam<VisiblePartCase> {};

TEST_P(VisiblePartTest, IsTheHostInsideItsFrameAndAboveTheStrip) {
    const VisiblePartCase& c = GetParam();
    EXPECT_EQ(VisiblePartOfHost(c.host, c.frame, c.strip, c.stripVisible), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Geometries, VisiblePartTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<VisiblePartCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace velloro::gui
