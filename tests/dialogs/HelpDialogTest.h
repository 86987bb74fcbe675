// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QWidget>

#include <memory>

// A forward declaration is enough here, because the class below holds just a pointer to the
// dialog.
class THilfe;

// Declared in a header so that main() can create the test and pass it to QTest::qExec(), which
// finds the private slots through the meta-object.
class HelpDialogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void windowIsAFixedDialogWithTitleOnly();
    void coloursAndFont();
    void okButtonIsTheDefaultWithTick();
    void memoLines_data();
    void memoLines();
    void memoHoldsExactlyNineLines();
    void memoShowsEveryLineWithoutScrolling();
    void everyControlHasAnAccessibleName();

    void focusStartsOnOkAtEveryShowing();
    void tabMovesBetweenOkAndMemo();
    void keysEndOrKeepTheDialog_data();
    void keysEndOrKeepTheDialog();
    void clickOnOkGivesOne();
    void closeRequestGivesTwo();
    void memoTextCannotBeChangedButCanBeCopied();

private:
    // Stands in for the main window, the dialog's parent.
    std::unique_ptr<QWidget> m_owner;
    // Deleted by m_owner as its child, so it must not be deleted separately.
    THilfe *m_dialog = nullptr;
};
