// SPDX-License-Identifier: MIT
#pragma once

class THaldovik;

// Start-up, once the application object exists, in this order: `mainWindow`
// becomes Haldovik, then the dialogs it owns are created, the help dialog
// Hilfe before the about box AboutBox; they go with it. The caller shows the
// main window and runs the event loop (Sorvani.cpp; the window tests do the
// same).
void CreateProgramWindows(THaldovik &mainWindow);
