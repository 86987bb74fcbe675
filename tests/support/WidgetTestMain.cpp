// SPDX-License-Identifier: MIT
#include "WidgetTestMain.h"

#include "SorvaniApplication.h"

#include <QTest>

#include <vector>

namespace {

// Collects test factories during static initialisation and runs them one by one from main(). Each
// test object is made only after the application exists and is destroyed before the next one is
// made.
struct Registered {
    const char *name;
    std::function<std::unique_ptr<QObject>()> make;
};

std::vector<Registered> &registry()
{
    // Created at first use, so registering works whatever the order in which source files are
    // initialised.
    static std::vector<Registered> tests;
    return tests;
}

} // namespace

bool registerWidgetTest(const char *name, std::function<std::unique_ptr<QObject>()> make)
{
    registry().push_back({name, std::move(make)});
    return true;
}

int main(int argc, char *argv[])
{
    SorvaniApplication application(argc, argv);
    int failures = 0;
    for (const Registered &test : registry()) {
        const std::unique_ptr<QObject> object = test.make();
        failures += QTest::qExec(object.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
