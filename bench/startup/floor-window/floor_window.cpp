// SPDX-License-Identifier: MIT
// The least a Qt Widgets program does to put up sorvani's main window: the
// same forms, so the same kinds of widgets at the same places with the same
// texts, the currency names in both lists, and the help dialog and the about
// box created hidden before the event loop. It has no pictures, no fonts or
// colours of its own, no style and no translation: what sorvani costs beyond
// it is its own doing. The start-up benchmark measures the program against it.

#include "controls/CurrencyListBox.h"
#include "Currencies.h"
#include "Version.h"
#include "ui_Unit1.h"
#include "ui_Unit2.h"
#include "ui_Unit3.h"

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QWidget>

namespace {

void fillCurrencyList(QListWidget *list)
{
    for (std::string_view name : sorvani::CurrencyNames)
        new QListWidgetItem(QString::fromUtf8(name.data(), qsizetype(name.size())), list);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QString version = QString::fromUtf8(sorvani::ShownVersion);

    QWidget window;
    Ui::THaldovik mainForm;
    mainForm.setupUi(&window);
    window.setWindowTitle(QStringLiteral("Haldovik Sorvani ") + version);
    window.setFixedSize(window.size());
    fillCurrencyList(mainForm.ListBox1);
    fillCurrencyList(mainForm.ListBox2);

    QDialog help(&window);
    Ui::THilfe helpForm;
    helpForm.setupUi(&help);

    QDialog about(&window);
    Ui::TAboutBox aboutForm;
    aboutForm.setupUi(&about);
    aboutForm.Version->setText(QStringLiteral("Version %1 Dezember 2001").arg(version));

    window.show();
    return application.exec();
}
