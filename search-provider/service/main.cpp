// SPDX-License-Identifier: MIT
// sorvani-search-provider: answers conversions typed into GNOME Shell's and
// KRunner's search. The session bus starts it on the first query; it ends
// itself when nobody has asked for a while.
//   sorvani-search-provider [--idle-seconds N]

#include "SearchService.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include <chrono>
#include <cstdio>

namespace {

constexpr std::chrono::seconds DefaultIdleTime{20};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);

    std::chrono::milliseconds idleTime = DefaultIdleTime;
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--idle-seconds")) {
        bool ok = false;
        const int seconds = arguments[2].toInt(&ok);
        if (!ok || seconds < 1 || seconds > 3600) {
            std::fputs("sorvani-search-provider: --idle-seconds takes 1 to 3600\n", stderr);
            return 64;
        }
        idleTime = std::chrono::seconds(seconds);
    } else if (arguments.size() != 1) {
        std::fputs("usage: sorvani-search-provider [--idle-seconds N]\n", stderr);
        return 64;
    }

    SearchService service(QDBusConnection::sessionBus(), idleTime);
    if (!service.start())
        return 1;
    return application.exec();
}
