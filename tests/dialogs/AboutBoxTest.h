// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QWidget>

#include <memory>

// Declares the QtTest object for the about box, whose private slots are the test functions, run
// between init() and cleanup(). It keeps only a pointer to the dialog, so a forward declaration is
// enough.
class TAboutBox;

class AboutBoxTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void windowIsAFixedDialogWithCloseBox();
    void coloursAndFont();
    void texts_data();
    void texts();
    void okButtonIsDefault();
    void everyControlHasAnAccessibleName();
    void panelHasLoweredOuterAndRaisedInnerBevel();
    void programIconIsStretchedWithoutSmoothing();

    void focusIsOnOkWhenShown();
    void endings_data();
    void endings();
    void closeBoxGivesTwo();
    void firstShowingIsCentredOnTheScreen();
    void reopensWhereTheUserLeftIt_data();
    void reopensWhereTheUserLeftIt();

private:
    // Stands in for the main window, the dialog's parent.
    std::unique_ptr<QWidget> m_owner;
    // Belongs to m_owner as its child, so it must not be deleted separately.
    TAboutBox *m_dialog = nullptr;
};
