// SPDX-License-Identifier: MIT
// sorvani-search-clipboard: puts one text on the clipboard and serves it
// until another program takes the clipboard over, or for ten minutes at most.
//   sorvani-search-clipboard TEXT
//
// The search service starts it only when a result is activated, so that the
// service itself needs no display and no GUI libraries. A clipboard owner
// must live on to hand the text out; desktops with a clipboard manager keep
// the text after this program ends.

#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

constexpr std::chrono::minutes LongestService{10};

// X11 lets any client own the clipboard, also one without a window; Wayland
// compositors accept it only from the focused window. So XWayland comes
// first where there is one. Qt aborts when no platform plugin starts, so a
// display that cannot be reached ends in the "minimal" platform, which has
// no clipboard to serve.
bool choosePlatform()
{
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (x11 && wayland)
        qputenv("QT_QPA_PLATFORM", "xcb;wayland;minimal");
    else if (x11)
        qputenv("QT_QPA_PLATFORM", "xcb;minimal");
    else if (wayland)
        qputenv("QT_QPA_PLATFORM", "wayland;minimal");
    return x11 || wayland;
}

bool hasClipboard()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: sorvani-search-clipboard TEXT\n", stderr);
        return 64;
    }
    // Taken before Qt reads the command line: a result such as "-9.78 DEM"
    // must not be mistaken for one of Qt's own options.
    const QString text = QString::fromUtf8(argv[1]);
    if (!choosePlatform()) {
        std::fputs("sorvani-search-clipboard: no DISPLAY or WAYLAND_DISPLAY, nothing copied\n", stderr);
        return 69;
    }
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    if (!hasClipboard()) {
        std::fputs("sorvani-search-clipboard: the display cannot be reached, nothing copied\n", stderr);
        return 69;
    }

    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    QObject::connect(clipboard, &QClipboard::dataChanged, &application, [clipboard] {
        if (!clipboard->ownsClipboard())
            QCoreApplication::quit();
    });
    QTimer::singleShot(LongestService, &application, &QCoreApplication::quit);
    return application.exec();
}
