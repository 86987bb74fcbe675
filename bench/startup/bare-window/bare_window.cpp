// SPDX-License-Identifier: MIT
// The least a Qt Widgets program does to put a window on the screen: an
// application object and one empty top-level widget of the main window's
// size, with a title. The start-up benchmark measures the program against it.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Leeres Qt-Fenster"));
    window.resize(345, 348);
    window.show();
    return application.exec();
}
