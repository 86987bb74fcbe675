// SPDX-License-Identifier: MIT
// Opens and closes each of the program's dialogs many times, as the user
// does, and prints how much resident memory the cycles after a warm-up add.
//
//   QT_QPA_PLATFORM=offscreen dialog_memory_bench [CYCLES] [help|about|warning]
//
// CYCLES is 1000 by default; the warm-up is 500 cycles before them. The help
// dialog and the about box are shown through their buttons and closed with
// Enter, the warning through "&Berechnen" with an invalid amount. A heap
// profiler run on one dialog finds what a cycle keeps.

#include "ResidentMemory.h"
#include "ProgramWindows.h"
#include "SorvaniApplication.h"
#include "Unit1.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int WarmUpCycles = 500;

// Presses `button` and, once the modal window it opens is up, closes it with
// Enter; then lets the window system's events settle, as they do before a
// user's next click.
void cycle(QPushButton *button)
{
    QTimer::singleShot(0, button, [] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            std::fprintf(stderr, "no modal window opened\n");
            std::exit(1);
        }
        QTest::keyClick(modal, Qt::Key_Return);
    });
    button->click();
    QTest::qWait(1);
}

} // namespace

int main(int argc, char *argv[])
{
    SorvaniApplication application(argc, argv);
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 1000;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    THaldovik window;
    CreateProgramWindows(window);
    window.show();
    if (!QTest::qWaitForWindowActive(&window))
        return 1;
    window.findChild<QLineEdit *>(QStringLiteral("eBetrag"))->setText(QStringLiteral("1.000,5"));
    for (const char *list : {"ListBox1", "ListBox2"}) {
        auto *box = window.findChild<QListWidget *>(QLatin1String(list));
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(3)).center());
    }

    struct Dialog {
        const char *name;
        const char *button;
    };
    for (const Dialog &dialog : {Dialog{"help", "BitBtn3"}, Dialog{"about", "BitBtn2"}, Dialog{"warning", "Berechnen"}}) {
        if (!only.isEmpty() && only != QLatin1String(dialog.name))
            continue;
        auto *button = window.findChild<QPushButton *>(QLatin1String(dialog.button));
        for (int i = 0; i < WarmUpCycles; ++i)
            cycle(button);
        const long before = ResidentMemoryKb();
        for (int i = 0; i < cycles; ++i)
            cycle(button);
        const long after = ResidentMemoryKb();
        std::printf("%-8s %d cycles after %d of warm-up: VmRSS %ld kB -> %ld kB (%+ld kB)\n", dialog.name, cycles,
                    WarmUpCycles, before, after, after - before);
    }
    return 0;
}
