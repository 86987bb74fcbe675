// SPDX-License-Identifier: MIT
#include "ProgramWindows.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

void CreateProgramWindows(THaldovik &mainWindow)
{
    Haldovik = &mainWindow;
    // Created once, owned by the main window, only shown and hidden.
    Hilfe = new THilfe(&mainWindow);
    AboutBox = new TAboutBox(&mainWindow);
}
