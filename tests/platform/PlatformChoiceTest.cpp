// SPDX-License-Identifier: MIT
#include "desktop/windows/PlatformChoice.h"
#include "desktop/windows/XwaylandScaling.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace {

using XwaylandScaling::ScreenSize;
using XwaylandScaling::WaylandOutput;

// An output as {mode width, mode height, turned a quarter, logical x, y,
// width, height}.
struct Session {
    // Names the session in failure output, through PrintTo.
    const char *name;
    std::vector<WaylandOutput> outputs;
    ScreenSize xScreen;
    // Panel pixels that one pixel of the X screen covers, at most over the outputs; nullopt where
    // sizes are lacking. With a 1704 wide layout on a 2560 wide panel and an X screen of 3408, it
    // is 2560 / 1704 / 2, about 0.75: X11 is drawn larger and then shrunk.
    std::optional<double> enlargement;
    // Wayland comes first just in the rows above 1; at 1, below it or unknown, xcb does.
    const char *order;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Session; without it a failure would print the raw bytes of the row.
void PrintTo(const Session &session, std::ostream *out)
{
    *out << session.name;
}

// 2560 / 1280 and 1600 / 800 both give 2 panel pixels for a logical one.
const WaylandOutput kPanelAtScale2{2560, 1600, false, 0, 0, 1280, 800};
const WaylandOutput kPanelAtScale1{1920, 1080, false, 0, 0, 1920, 1080};

// The first six are sessions of docs/desktops.md, as a Wayland client and
// the X server see them.
const Session kSessions[] = {
    {"scale 2, X screen in logical pixels (KWin's default, GNOME's fractional scaling)",
     {kPanelAtScale2}, {1280, 800}, 2, "wayland;xcb"},
    {"scale 2, X screen in the panel's pixels (KWin: X11 programs apply the scale)",
     {kPanelAtScale2}, {2560, 1600}, 1, "xcb;wayland"},
    {"GNOME 150 %: mutter rounds the logical size to 1704x1065",
     {{2560, 1600, false, 0, 0, 1704, 1065}}, {1704, 1065}, 2560.0 / 1704, "wayland;xcb"},
    {"GNOME 200 % without fractional scaling: the layout is in the panel's pixels",
     {{2560, 1600, false, 0, 0, 2560, 1600}}, {2560, 1600}, 1, "xcb;wayland"},
    {"GNOME 48 150 % with xwayland-native-scaling: X11 drawn at 2 and reduced",
     {{2560, 1600, false, 0, 0, 1704, 1065}}, {3408, 2130}, 2560.0 / 1704 / 2, "xcb;wayland"},
    {"scale 1", {kPanelAtScale1}, {1920, 1080}, 1, "xcb;wayland"},
    {"KWin 150 %, scaled by the system: 2560 / 1.5 rounds to 1707",
     {{2560, 1600, false, 0, 0, 1707, 1067}}, {1707, 1067}, 2560.0 / 1707, "wayland;xcb"},
    {"a panel turned to portrait: its mode stays landscape",
     {{2560, 1600, true, 0, 0, 800, 1280}}, {800, 1280}, 2, "wayland;xcb"},
    {"a low- and a high-density output, X11 in logical pixels: enlarged on the second",
     {kPanelAtScale1, {2560, 1600, false, 1920, 0, 1280, 800}}, {3200, 1080}, 2, "wayland;xcb"},
    {"the same, Xwayland at the larger scale (Plasma): shrunk on the first, sharp on the second",
     {kPanelAtScale1, {2560, 1600, false, 1920, 0, 1280, 800}}, {6400, 2160}, 1, "xcb;wayland"},
    {"outputs corner to corner, one left of and above the origin",
     {{2560, 1600, false, -1280, -800, 1280, 800}, {2560, 1600, false, 0, 0, 1280, 800}}, {2560, 1600}, 2,
     "wayland;xcb"},
    {"no outputs: unknown, X11 first", {}, {1280, 800}, std::nullopt, "xcb;wayland"},
    {"an output without its logical size (no xdg-output answer)",
     {{2560, 1600, false, 0, 0, 0, 0}}, {1280, 800}, std::nullopt, "xcb;wayland"},
    {"an output without its mode", {{0, 0, false, 0, 0, 1280, 800}}, {1280, 800}, std::nullopt, "xcb;wayland"},
    {"an empty X screen", {kPanelAtScale2}, {0, 0}, std::nullopt, "xcb;wayland"},
};

class PlatformChoiceTest : public testing::TestWithParam<Session> {};

// Each row checks both steps in a chain: the order is asked for with the computed enlargement, not
// with the one from the table.
TEST_P(PlatformChoiceTest, takesWaylandFirstWhereTheCompositorEnlargesX11)
{
    const Session &session = GetParam();
    const std::optional<double> enlargement = XwaylandScaling::x11Enlargement(session.outputs, session.xScreen);
    // Has to stop the test on a difference: were only the computed value present, the comparison
    // below would dereference an empty optional.
    ASSERT_EQ(enlargement.has_value(), session.enlargement.has_value());
    if (enlargement) {
        // Allows for the last bits, as a quotient such as 2560.0 / 1704 / 2 may round differently
        // when its divisions are done in another order.
        EXPECT_DOUBLE_EQ(*enlargement, *session.enlargement);
    }
    EXPECT_EQ(PlatformChoice::orderForX11Enlargement(enlargement).toStdString(), session.order);
}

// No name generator is given, so the tests are numbered by their place in kSessions, and a row put
// in the middle shifts the numbers after it.
INSTANTIATE_TEST_SUITE_P(Sessions, PlatformChoiceTest, testing::ValuesIn(kSessions));

} // namespace
