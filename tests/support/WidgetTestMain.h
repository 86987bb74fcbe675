// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <functional>
#include <memory>

// The main() of the widget tests (WidgetTestMain.cpp) runs, under the
// program's own application object, so that style, font and German texts are
// the ones the user sees, every QTest class that a source file registers with
//
//   SORVANI_WIDGET_TEST(HelpDialogTest)
//
// in the order of registration. The command line goes to each class as to
// QTest's own main(), so test functions are named only to a program of one
// class.
bool registerWidgetTest(const char *name, std::function<std::unique_ptr<QObject>()> make);

#define SORVANI_WIDGET_TEST(Class)                                                                                 \
    namespace {                                                                                                    \
    const bool Class##Registered = registerWidgetTest(#Class, [] { return std::unique_ptr<QObject>(new Class); }); \
    }
