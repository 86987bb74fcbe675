#include "SorvaniApplication.h"
#include "Unit1.h"

#include <cstdio>

namespace {

bool haveDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char *argv[])
{
    if (!haveDisplay()) {
        std::fputs("sorvani: keine grafische Anzeige (DISPLAY ist nicht gesetzt); ohne Bildschirm z. B. mit "
                   "\"xvfb-run sorvani\" starten.\n",
                   stderr);
        return 1;
    }
    SorvaniApplication application(argc, argv);
    THaldovik window;
    CreateProgramWindows(window);
    window.show();
    return application.exec();
}
