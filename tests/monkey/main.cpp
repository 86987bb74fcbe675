// SPDX-License-Identifier: MIT
// Thousands of random user actions on the main window, on the offscreen
// platform, checking after each one what must always hold.
//
//   main_window_monkey [STEPS]
//
// STEPS (or SORVANI_MONKEY_STEPS) sets the number of actions, 3000 by
// default; SORVANI_MONKEY_SEED the seed, 20011215 by default. The actions are
// a function of the seed alone, never of the machine's speed, so that a run
// repeats exactly; SORVANI_MONKEY_TRACE=1 prints every action on stderr to
// compare two runs. A failure names the seed, the step and the last actions.
// The resident memory after 1000 steps and at the end is printed, to show
// whether a long run grows.

#include "MainWindowControls.h"
#include "Monkey.h"
#include "ResidentMemory.h"
#include "ProgramWindows.h"
#include "SorvaniApplication.h"
#include "Unit1.h"

#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace {

// The offscreen platform says, for every message box, that it cannot pass on
// size hints, and the font database that fonts lack OpenType tables for
// emoji. Both are about the test platform, not the program; everything else
// is passed on.
void quietPlatformMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("does not support propagateSizeHints"))
        || message.contains(QLatin1String("OpenType support missing")))
        return;
    qt_message_output(type, context, message);
}

constexpr int DefaultSteps = 3000;
constexpr uint64_t DefaultSeed = 20011215;
constexpr int MemoryMeasuredAfter = 1000;

long long setting(const char *variable, const char *argument, long long fallback)
{
    const char *text = argument ? argument : std::getenv(variable);
    if (!text || !*text)
        return fallback;
    char *end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (*end || value < 0) {
        std::fprintf(stderr, "%s: not a number: %s\n", variable, text);
        std::exit(2);
    }
    return value;
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(quietPlatformMessages);
    SorvaniApplication application(argc, argv);
    // Letters typed into a list search its rows; within this pause they
    // would add to the last search, so how fast the machine runs would
    // decide where they land. With no pause every letter searches anew.
    QApplication::setKeyboardInputInterval(0);
    const long long steps = setting("SORVANI_MONKEY_STEPS", argc > 1 ? argv[1] : nullptr, DefaultSteps);
    const uint64_t seed = uint64_t(setting("SORVANI_MONKEY_SEED", nullptr, DefaultSeed));

    // As the program starts: the window first, then its dialogs.
    THaldovik window;
    CreateProgramWindows(window);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        std::fprintf(stderr, "the main window never became active\n");
        return 1;
    }

    const MainWindowControls controls(&window);
    Monkey monkey(seed, controls);
    long memoryAfterWarmUp = -1;
    for (long long step = 1; step <= steps; ++step) {
        if (!monkey.step()) {
            std::fprintf(stderr, "FAIL at step %lld of seed %llu: %s\nLast actions, the failing one last:\n", step,
                         (unsigned long long)seed, qUtf8Printable(monkey.failure()));
            for (const QString &action : monkey.recentActions())
                std::fprintf(stderr, "  %s\n", qUtf8Printable(action));
            std::fprintf(stderr, "Repeat with SORVANI_MONKEY_SEED=%llu main_window_monkey %lld\n",
                         (unsigned long long)seed, step);
            return 1;
        }
        if (step == MemoryMeasuredAfter)
            memoryAfterWarmUp = ResidentMemoryKb();
    }

    const Monkey::Counts counts = monkey.counts();
    std::printf("%lld steps of seed %llu passed: %d conversions (%d results, %d warnings, %d overflows), "
                "%d copies, %d help, %d about\n",
                steps, (unsigned long long)seed, counts.conversions, counts.results, counts.warnings,
                counts.overflows, counts.copies, counts.helps, counts.abouts);
    std::printf("VmRSS after %d steps: %ld kB; at the end: %ld kB\n", MemoryMeasuredAfter, memoryAfterWarmUp,
                ResidentMemoryKb());
    std::fflush(stdout); // before the leak check at exit, which ends the process its own way

    // Alt+S closes the window, and with it the program.
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    if (window.isVisible()) {
        std::fprintf(stderr, "Alt+S did not close the main window\n");
        return 1;
    }
    return 0;
}
