// SPDX-License-Identifier: MIT
#include "ExpectedWindow.h"

#include "ConvertAmount.h"
#include "controls/CurrencyListBox.h"
#include "FlagPictures.h"
#include "MainWindowControls.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The quotes make an empty text and blanks at either end visible in a message.
QString quoted(const QString &text) { return '"' + text + '"'; }

QString rowName(int row) { return row == ExpectedWindow::NoRow ? QStringLiteral("none") : QString::number(row); }

} // namespace

// Returns the first difference found as a message, or an empty string if the window is as
// expected. Windows, activation and selection come first, so a dialog left open is reported itself
// and not through its effects on the controls. Nothing in the window is changed.
QString ExpectedWindow::differences(const MainWindowControls &w, const FlagPictures &flags) const
{
    if (!w.window->isVisible())
        return QStringLiteral("the main window is gone");
    // Tool tips are top-level widgets too and may be showing at any moment, so they do not count.
    // Hidden windows stay in this list, hence the test for visibility.
    for (QWidget *topLevel : QApplication::topLevelWidgets()) {
        if (topLevel != w.window && topLevel->isVisible() && topLevel->windowType() != Qt::ToolTip)
            return "a window is still open: '" + topLevel->windowTitle() + "' (" + topLevel->metaObject()->className() + ")";
    }
    if (QApplication::activeModalWidget())
        return QStringLiteral("a modal dialog is still active");
    if (QApplication::activeWindow() != w.window)
        return QStringLiteral("the main window is not the active window");

    // A selected row equal to the number of rows stands for no selection: 13 in a list of 13 rows
    // becomes NoRow, the value the expected rows use.
    const int shownSource = w.ListBox1->selectedRow() == w.ListBox1->count() ? NoRow : w.ListBox1->selectedRow();
    const int shownTarget = w.ListBox2->selectedRow() == w.ListBox2->count() ? NoRow : w.ListBox2->selectedRow();
    if (shownSource != sourceRow || shownTarget != targetRow)
        return "selected rows " + rowName(shownSource) + " / " + rowName(shownTarget) + " where " + rowName(sourceRow)
            + " / " + rowName(targetRow) + " are due";
    // The window's own flags must agree with the expected rows, because the check of Berechnen
    // below builds on them.
    if (w.window->SourceChosen != (sourceRow != NoRow) || w.window->TargetChosen != (targetRow != NoRow))
        return QString("SourceChosen %1, TargetChosen %2").arg(w.window->SourceChosen).arg(w.window->TargetChosen);
    // The button must be enabled exactly when both flags are set. With one list still unused, an
    // enabled button is a difference.
    if (w.Berechnen->isEnabled() != (w.window->SourceChosen && w.window->TargetChosen))
        return QStringLiteral("Berechnen enabled ") + (w.Berechnen->isEnabled() ? "before both lists were used" : "although both lists were used");
    // The row may be NoRow here, so the icon is also checked while nothing is chosen.
    if (!flags.shows(w.Icon1, sourceRow))
        return "Icon1 does not show the flag of row " + rowName(sourceRow);
    if (!flags.shows(w.Icon2, targetRow))
        return "Icon2 does not show the flag of row " + rowName(targetRow);

    if (w.RundenCheck->isChecked() != rounding)
        return QStringLiteral("RundenCheck is ") + (w.RundenCheck->isChecked() ? "checked" : "unchecked");
    // Checked before the text itself, so that a text over the limit is reported by its length even
    // if the expected amount is just as long.
    if (w.eBetrag->text().size() > qsizetype(sorvani::MaxAmountLength))
        return "eBetrag holds " + QString::number(w.eBetrag->text().size()) + " characters";
    if (w.eBetrag->text() != amount)
        return "eBetrag shows " + quoted(w.eBetrag->text()) + " where " + quoted(amount) + " is due";
    if (w.eErgebnis->text() != result)
        return "eErgebnis shows " + quoted(w.eErgebnis->text()) + " where " + quoted(result) + " is due";
    // Enabled and empty must be opposites, so equal values are the error: either enabled without a
    // result or disabled with one.
    if (w.ToClipBoard->isEnabled() == w.eErgebnis->text().isEmpty())
        return QStringLiteral("ToClipBoard is ") + (w.ToClipBoard->isEnabled() ? "enabled with an empty result" : "disabled with a result");
    if (QGuiApplication::clipboard()->text() != clipboard)
        return "the clipboard holds " + quoted(QGuiApplication::clipboard()->text()) + " where " + quoted(clipboard) + " is due";
    // Having no focus widget is accepted. A control that was disabled while it had the focus must
    // not keep it.
    if (QWidget *focus = QApplication::focusWidget(); focus && !focus->isEnabled())
        return "the focus is on the disabled " + focus->objectName();
    return {};
}
