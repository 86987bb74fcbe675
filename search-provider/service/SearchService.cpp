// SPDX-License-Identifier: MIT
#include "SearchService.h"

#include "ClipboardHelper.h"
#include "GnomeSearchProvider.h"
#include "KRunnerPlugin.h"
#include "SearchServiceNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

namespace {

// Where the installed files lie, seen from this program's own folder, so that
// an installation under any prefix finds its own flags and window.
QString installedPath(const char *fromProgramDir)
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(fromProgramDir));
}

// The activation environment of the session bus carries the display when the
// desktop session exported it; without one there is no clipboard and no window.
bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void warn(const char *what)
{
    // Standard error goes to the session's journal.
    std::fprintf(stderr, "sorvani-search-provider: %s\n", what);
}

// A missing display does not change while the service runs: said once.
bool hasDisplayOrSay()
{
    if (hasDisplay())
        return true;
    static bool said = false;
    if (!said)
        warn("no DISPLAY or WAYLAND_DISPLAY in the session bus's activation environment: "
             "results are not copied and no window opens");
    said = true;
    return false;
}

} // namespace

SearchService::SearchService(QDBusConnection bus, std::chrono::milliseconds idleTime, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
    new GnomeSearchProvider(this);
    new KRunnerPlugin(this);
    m_clipboard = new ClipboardHelper(installedPath(SearchNames::clipboardHelperFromProgram), this);

    const QString flags = installedPath(SearchNames::flagsFromProgram);
    for (sorvani::CurrencyIndex i = 0; i < sorvani::CurrencyCount; ++i) {
        const QString code = QString::fromUtf8(sorvani::CurrencyCode(i)).toLower();
        const QString flag = flags + QLatin1Char('/') + code + QLatin1String(".png");
        m_icons[i] = QFileInfo::exists(flag) ? flag : QString::fromLatin1(SearchNames::programIcon);
    }

    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(idleTime);
    connect(&m_idleTimer, &QTimer::timeout, this, &SearchService::endWhenIdle);
}

bool SearchService::start()
{
    if (!m_bus.isConnected()) {
        warn("no session bus");
        return false;
    }
    if (!m_bus.registerObject(QString::fromLatin1(SearchNames::objectPath), this, QDBusConnection::ExportAdaptors)) {
        warn("cannot register the search object");
        return false;
    }
    // The name last: a call can only arrive once the object answers it.
    if (!m_bus.registerService(QString::fromLatin1(SearchNames::busName))) {
        warn("the bus name has another owner");
        return false;
    }
    m_idleTimer.start();
    return true;
}

void SearchService::noteCall()
{
    m_idleTimer.start();
}

bool SearchService::admitSearch(const QDBusMessage &call, bool oversized)
{
    noteCall();
    if (oversized)
        refuse(call, QStringLiteral("request too large for a search"));
    return !oversized;
}

void SearchService::endWhenIdle()
{
    // Giving up the name first makes the bus start a new instance for the
    // next query instead of sending it to one that is about to end; calls
    // already on their way to this one are still answered before the end.
    m_bus.unregisterService(QString::fromLatin1(SearchNames::busName));
    QTimer::singleShot(std::chrono::milliseconds(200), QCoreApplication::instance(), &QCoreApplication::quit);
}

void SearchService::refuse(const QDBusMessage &call, const QString &why)
{
    call.setDelayedReply(true);
    m_bus.send(call.createErrorReply(QDBusError::InvalidArgs, why));
}

void SearchService::copyToClipboard(const QString &text)
{
    if (hasDisplayOrSay() && !m_clipboard->copy(text))
        warn("cannot start the clipboard helper");
}

void SearchService::openWindow()
{
    if (!hasDisplayOrSay())
        return;
    // Started directly, never through a shell, and with no arguments: the
    // window takes none, and nothing of the query reaches a command line.
    if (!QProcess::startDetached(installedPath(SearchNames::programFromProgram), {}))
        warn("cannot start sorvani");
}
