// SPDX-License-Identifier: MIT
#include "ProgramWindows.h"
#include "SorvaniApplication.h"
#include "Unit1.h"
#include "desktop/ending/EndingFailures.h"
#include "desktop/ending/NoDisplayExit.h"
#include "desktop/ending/TerminationSignals.h"
#include "desktop/windows/PlatformChoice.h"

#include <optional>
#include <vector>

int main(int argc, char *argv[])
{
    EndingFailures::watchMemory();
    if (!EndingFailures::enoughAddressSpace() || !EndingFailures::enoughFileDescriptors())
        return 1;
    if (!NoDisplayExit::displayNamed()) {
        NoDisplayExit::reportNoDisplayNamed();
        return 1;
    }
    EndingFailures::watchMessages();
    // The program takes no command line: Qt sees the program's name only, so
    // none of its own options (-style, -geometry, -stylesheet FILE, ...)
    // apply. Its environment variables still do, as for any Qt program. The
    // one option Qt gets is the program's choice of platform, if it has one.
    QByteArray platform = PlatformChoice::preferred();
    char programName[] = "sorvani";
    char platformOption[] = "-platform";
    std::vector<char *> qtArguments{argc > 0 ? argv[0] : programName};
    if (!platform.isEmpty())
        qtArguments.insert(qtArguments.end(), {platformOption, platform.data()});
    int qtArgc = int(qtArguments.size());
    qtArguments.push_back(nullptr);
    std::optional<SorvaniApplication> application;
    {
        const NoDisplayExit whileOpeningTheDisplay;
        application.emplace(qtArgc, qtArguments.data());
    }
    endCleanlyOnTerminationSignals();
    THaldovik window;
    CreateProgramWindows(window);
    window.show();
    return application->exec();
}
