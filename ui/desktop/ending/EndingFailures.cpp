// SPDX-License-Identifier: MIT
#include "desktop/ending/EndingFailures.h"

#include <QByteArray>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// Ends the program with one line on standard error when it cannot go on. The two start-up checks
// only print and return false, leaving the ending to the caller; the watchers end it on the spot.
// watch() stands in front of the handler kept here and passes on each message that endIfEnding()
// returns from, while failed allocations go straight to endForWantOfMemory().
QtMessageHandler passedOnTo = nullptr;

void watch(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    EndingFailures::endIfEnding(text);
    if (passedOnTo)
        passedOnTo(type, context, text);
    else
        qt_message_output(type, context, text);
}

} // namespace

namespace EndingFailures {

// Counts by trying: it opens /dev/null until there are enough or one fails, then closes them all.
// With a limit of 18 and three descriptors in use, 15 open and the answer is false.
bool enoughFileDescriptors()
{
    std::vector<int> opened;
    while (int(opened.size()) < NeededFileDescriptors) {
        const int descriptor = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
            break;
        opened.push_back(descriptor);
    }
    const int available = int(opened.size());
    for (const int descriptor : opened)
        close(descriptor);
    if (available >= NeededFileDescriptors)
        return true;
    std::fprintf(stderr,
                 "sorvani: zu viele offene Dateien (ulimit -n): das Programm braucht %d freie Dateideskriptoren, "
                 "frei: %d.\n",
                 NeededFileDescriptors, available);
    return false;
}

bool enoughAddressSpace()
{
    rlimit limit = {};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return true;
    // Rounds down, so a limit one byte short of 128 MiB counts as 127 and is refused. The limit
    // itself is compared, not what is left of it.
    const long limitMiB = long(limit.rlim_cur / (1024 * 1024));
    if (limitMiB >= NeededAddressSpaceMiB)
        return true;
    std::fprintf(stderr,
                 "sorvani: zu wenig Speicher (ulimit -v): das Programm braucht %ld MiB Adressraum, erlaubt sind "
                 "%ld MiB.\n",
                 NeededAddressSpaceMiB, limitMiB);
    return false;
}

void watchMessages()
{
    // To be called once: after a second call watch() would pass messages on to itself without end.
    passedOnTo = qInstallMessageHandler(watch);
}

void watchMemory()
{
    std::set_new_handler(endForWantOfMemory);
}

void endForWantOfMemory() noexcept
{
    // A constant array and a bare write() need no heap, which a QString would.
    static constexpr char Line[] = "sorvani: zu wenig Speicher (ulimit -v); das Programm endet.\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, Line, sizeof Line - 1);
    std::_Exit(1);
}

void endIfEnding(const QString &text)
{
    // Qt's own words: QXcbConnection, QWaylandDisplay and QThread::start.
    if (text.startsWith(QLatin1String("The X11 connection broke"))
        || text.startsWith(QLatin1String("The Wayland connection broke"))
        || text.contains(QLatin1String("Wayland connection experienced a fatal error")))
        endWith(QStringLiteral("die Verbindung zur grafischen Anzeige ist abgebrochen (%1); das Programm endet.")
                    .arg(namedDisplay()));
    if (text.startsWith(QLatin1String("QThread::start: Thread creation error")))
        endWith(QStringLiteral("zu wenig Speicher, um einen Thread zu starten (ulimit -v); das Programm endet."));
}

void endWith(const QString &line)
{
    const QByteArray text = (QStringLiteral("sorvani: ") + line + QLatin1Char('\n')).toLocal8Bit();
    std::fputs(text.constData(), stderr);
    // _Exit() does not flush the C streams.
    std::fflush(stderr);
    std::_Exit(1);
}

// Leaves out variables that are unset or empty; with none set the result is empty.
QString namedDisplay()
{
    QStringList named;
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!qEnvironmentVariableIsEmpty(variable))
            named << QStringLiteral("%1=%2").arg(QLatin1String(variable), qEnvironmentVariable(variable));
    }
    return named.join(QLatin1String(", "));
}

} // namespace EndingFailures
