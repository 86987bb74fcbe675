// SPDX-License-Identifier: MIT
// search_activation_timer: from the client's side of a session bus, times
// one call that the bus answers itself, the first query to the search
// service (which the bus starts for it), and then 200 further queries.
// Prints the three figures in milliseconds, the last as a median.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

double millisecondsFor(QDBusConnection &bus, const QDBusMessage &call, bool &ok)
{
    const auto start = std::chrono::steady_clock::now();
    const QDBusMessage reply = bus.call(call);
    const auto end = std::chrono::steady_clock::now();
    ok = ok && reply.type() == QDBusMessage::ReplyMessage;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

QDBusMessage match(const QString &query)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("example.sorvani.Sorvani.SearchProvider"),
                                                       QStringLiteral("/example/sorvani/Sorvani/SearchProvider"),
                                                       QStringLiteral("org.kde.krunner1"), QStringLiteral("Match"));
    call << query;
    return call;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    bool ok = bus.isConnected();

    const QDBusMessage busId = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId"));
    const double busItself = millisecondsFor(bus, busId, ok);
    const double first = millisecondsFor(bus, match(QStringLiteral("100 DEM")), ok);
    std::vector<double> later;
    for (int i = 1; i <= 200; ++i)
        later.push_back(millisecondsFor(bus, match(QString::number(i) + QStringLiteral(",5 dem nach itl")), ok));
    std::nth_element(later.begin(), later.begin() + later.size() / 2, later.end());

    if (!ok) {
        std::fputs("search_activation_timer: a call failed\n", stderr);
        return 1;
    }
    std::printf("%.3f %.3f %.3f\n", busItself, first, later[later.size() / 2]);
    return 0;
}
