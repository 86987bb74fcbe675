// SPDX-License-Identifier: MIT
#include "ProgramWindows.h"
#include "SorvaniApplication.h"
#include "Unit1.h"
#include "desktop/EndingFailures.h"
#include "desktop/NoDisplayExit.h"
#include "desktop/TerminationSignals.h"

#include <algorithm>
#include <optional>

int main(int argc, char *argv[])
{
    if (!EndingFailures::enoughFileDescriptors())
        return 1;
    if (!NoDisplayExit::displayNamed()) {
        NoDisplayExit::reportNoDisplayNamed();
        return 1;
    }
    EndingFailures::watchMessages();
    // The program takes no command line: Qt sees the program's name only, so
    // none of its own options (-style, -geometry, -stylesheet FILE, ...)
    // apply. Its environment variables still do, as for any Qt program.
    int qtArgc = std::min(argc, 1);
    std::optional<SorvaniApplication> application;
    {
        const NoDisplayExit whileOpeningTheDisplay;
        application.emplace(qtArgc, argv);
    }
    endCleanlyOnTerminationSignals();
    THaldovik window;
    CreateProgramWindows(window);
    window.show();
    return application->exec();
}
