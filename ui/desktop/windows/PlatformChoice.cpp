// SPDX-License-Identifier: MIT
#include "desktop/windows/PlatformChoice.h"

#include "desktop/windows/WaylandOutputs.h"
#include "desktop/windows/X11ScreenSize.h"
#include "desktop/windows/XwaylandScaling.h"

#include <QtGlobal>

#include <chrono>

namespace PlatformChoice {

namespace {

// A compositor answers its outputs within milliseconds, a busy one (a
// session starting up on a loaded machine) in more; one that takes longer
// than this delays start-up by no more, and X11 stays first.
constexpr std::chrono::milliseconds kCompositorAnswerLimit{2000};

std::optional<double> x11Enlargement()
{
    const auto outputs = readWaylandOutputs(kCompositorAnswerLimit);
    if (!outputs)
        return std::nullopt;
    const auto xScreen = readX11ScreenSize();
    if (!xScreen)
        return std::nullopt;
    return XwaylandScaling::x11Enlargement(*outputs, *xScreen);
}

} // namespace

QByteArray preferred()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY")
        || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    return orderForX11Enlargement(x11Enlargement());
}

QByteArray orderForX11Enlargement(std::optional<double> enlargement)
{
    // Qt tries the platforms in this order and takes the first that opens.
    if (XwaylandScaling::blurs(enlargement))
        return QByteArrayLiteral("wayland;xcb");
    return QByteArrayLiteral("xcb;wayland");
}

} // namespace PlatformChoice
