// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QWidget;

// Runs `action` each time the program shows `window` (every show event that
// is not the window system's own), for as long as the window lives. The show
// event comes after Qt has created the native window and before it maps it:
// the moment to tell the window system about the window.
void onEachShow(QWidget *window, std::function<void()> action);
