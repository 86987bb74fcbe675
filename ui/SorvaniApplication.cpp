// SPDX-License-Identifier: MIT
#include "SorvaniApplication.h"

#include "ErrorBox.h"
#include "OnDemandTranslator.h"
#include "Version.h"
#include "look/Pictures.h"
#include "look/SorvaniStyle.h"
#include "look/WindowLook.h"

#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>

SorvaniApplication::SorvaniApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("sorvani"));
    setApplicationVersion(QString::fromUtf8(sorvani::ShownVersion));
    // No display name: Qt would append it to every window title.
    setDesktopFileName(QStringLiteral("sorvani"));
    setWindowIcon(programIcon(48));

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    installTranslator(new OnDemandTranslator(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                                             QLibraryInfo::path(QLibraryInfo::TranslationsPath), this));

    setStyle(new SorvaniStyle);
    setFont(WindowLook::windowFont());
}

bool SorvaniApplication::event(QEvent *event)
{
    // Only a different font is set again, so the change this causes ends here.
    if (event->type() == QEvent::ApplicationFontChange && font() != WindowLook::windowFont())
        setFont(WindowLook::windowFont());
    return QApplication::event(event);
}

bool SorvaniApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ErrorBox::showCurrent();
    }
    return true;
}
