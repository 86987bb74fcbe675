// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The forms hold the program's own German texts, which are never translated.
// uic writes each of them through this function instead of
// QCoreApplication::translate (ui/CMakeLists.txt), so that only Qt's own
// texts reach the installed translator, and building the windows does not
// make it read its file.
inline QString formText(const char *text, const char * /*disambiguation*/)
{
    return QString::fromUtf8(text);
}
