// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The application's error box: stop icon, one OK, the application title as
// caption, modal over the active window. It shows whatever error escapes an
// event handler (HandlerFunnel.h, SorvaniApplication::notify).
namespace ErrorBox {

void show(const QString &message);
// The box for the exception being handled.
void showCurrent() noexcept;
// A message gets a full stop unless it is empty or already ends in a
// character that sorts at or before '.' (such as '.' or '!').
//   text("Gleitkommaüberlauf") -> "Gleitkommaüberlauf."
QString text(const QString &message);

} // namespace ErrorBox
