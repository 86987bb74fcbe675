// SPDX-License-Identifier: MIT
#include "MainWindowControls.h"

#include "controls/CurrencyListBox.h"
#include "Unit1.h"
#include "UserInput.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Finds the window's child widgets by type and object name and drives a conversion through them.
// showMainWindow() collects the controls once the window is active, and convertThroughWindow()
// then works on that set. The widgets remain the window's, so a MainWindowControls is valid only
// as long as its window lives.
template <typename T>
T *child(THaldovik *window, const char *name)
{
    T *found = window->findChild<T *>(QLatin1String(name));
    // qFatal() ends the whole program, so a renamed or retyped control stops the run here and not
    // as a null pointer in some later test.
    if (!found)
        qFatal("the main window has no %s", name);
    return found;
}

} // namespace

MainWindowControls::MainWindowControls(THaldovik *window)
    : window(window),
      eBetrag(child<QLineEdit>(window, "eBetrag")),
      eErgebnis(child<QLineEdit>(window, "eErgebnis")),
      ListBox1(child<CurrencyListBox>(window, "ListBox1")),
      ListBox2(child<CurrencyListBox>(window, "ListBox2")),
      Berechnen(child<QPushButton>(window, "Berechnen")),
      ToClipBoard(child<QPushButton>(window, "ToClipBoard")),
      BitBtn1(child<QPushButton>(window, "BitBtn1")),
      BitBtn2(child<QPushButton>(window, "BitBtn2")),
      BitBtn3(child<QPushButton>(window, "BitBtn3")),
      RundenCheck(child<QCheckBox>(window, "RundenCheck")),
      Icon1(child<QLabel>(window, "Icon1")),
      Icon2(child<QLabel>(window, "Icon2"))
{
}

bool showMainWindow(std::unique_ptr<THaldovik> &window, std::unique_ptr<MainWindowControls> &controls)
{
    window = std::make_unique<THaldovik>();
    window->show();
    window->activateWindow();
    // On failure the new window exists but `controls` is left as it was, so callers must check the
    // result before using it.
    if (!QTest::qWaitForWindowActive(window.get()))
        return false;
    controls = std::make_unique<MainWindowControls>(window.get());
    return true;
}

void convertThroughWindow(const MainWindowControls &w, const QString &amount, int source, int target, bool round)
{
    w.eBetrag->setText(amount);
    // Both lists are clicked before the button, because Berechnen stays disabled until each list
    // has been used.
    clickListRow(w.ListBox1, source);
    clickListRow(w.ListBox2, target);
    w.RundenCheck->setChecked(round);
    QTest::mouseClick(w.Berechnen, Qt::LeftButton);
}
