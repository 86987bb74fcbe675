// SPDX-License-Identifier: MIT
#include "desktop/PlatformChoice.h"

#include <QtGlobal>

namespace PlatformChoice {

QByteArray preferred()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY")
        || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    // Qt tries the platforms in this order and takes the first that opens.
    return QByteArrayLiteral("xcb;wayland");
}

} // namespace PlatformChoice
