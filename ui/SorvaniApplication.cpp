// SPDX-License-Identifier: MIT
#include "SorvaniApplication.h"

#include "ImageLoader.h"
#include "OnDemandTranslator.h"
#include "SorvaniStyle.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Version.h"
#include "WindowLook.h"

#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>

#include <exception>

SorvaniApplication::SorvaniApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("sorvani"));
    setApplicationVersion(shownVersion());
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

QString SorvaniApplication::shownVersion()
{
    return QString::fromUtf8(sorvani::ShownVersion);
}

QString SorvaniApplication::title() { return QStringLiteral("Sorvani ") + shownVersion(); }

bool SorvaniApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showCurrentError();
    }
    return true;
}

void SorvaniApplication::showCurrentError() noexcept
{
    try {
        throw;
    } catch (const std::exception &error) {
        showError(QString::fromUtf8(error.what()));
    } catch (...) {
        showError(QString());
    }
}

QString SorvaniApplication::errorText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void SorvaniApplication::showError(const QString &message)
{
    QWidget *const owner = activeWindow();
    QMessageBox box(QMessageBox::Critical, title(), errorText(message), QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
    if (owner)
        owner->activateWindow();
}

void CreateProgramWindows(THaldovik &mainWindow)
{
    Haldovik = &mainWindow;
    // Created once, owned by the main window, only shown and hidden.
    Hilfe = new THilfe(&mainWindow);
    AboutBox = new TAboutBox(&mainWindow);
}
