// SPDX-License-Identifier: MIT
#include "AboutBoxTest.h"
#include "HelpDialogTest.h"
#include "SorvaniApplication.h"

#include <QtTest>

// The dialogs are tested under the program's own application object, so that
// style, font and German texts are the ones the user sees.
int main(int argc, char *argv[])
{
    SorvaniApplication application(argc, argv);
    int failures = 0;
    {
        HelpDialogTest help;
        failures += QTest::qExec(&help, argc, argv);
    }
    {
        AboutBoxTest about;
        failures += QTest::qExec(&about, argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
