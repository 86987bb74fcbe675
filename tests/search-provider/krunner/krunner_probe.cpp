// SPDX-License-Identifier: MIT
// Asks KRunner's own runner framework (KDE Frameworks 5 as Plasma 5.27's
// krunner uses it, or 6 as Plasma 6's does) for the matches of each query and
// prints them in the order the krunner window lists them, one a line:
//   QUERY<TAB>TITLE<TAB>SUBTEXT<TAB>ICON
// With --run N, runs the N-th match (from 1) of the last query, as Enter on
// it does, and waits until the runner has handed it on.
//   krunner_probe [--run N] QUERY...
// The runner plugin is found where the framework looks for D-Bus runners
// (krunner/dbusplugins in XDG_DATA_DIRS), and only the plugin "sorvani" is
// allowed. Exit status 1 when the plugin is not found.

#include <KRunner/QueryMatch>
#include <KRunner/RunnerManager>
#include <krunner_version.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Frameworks 6 moved the runner classes from Plasma:: to KRunner:: and made
// a match's type its category relevance.
#if KRUNNER_VERSION_MAJOR >= 6
namespace Runner = KRunner;
qreal category(const Runner::QueryMatch &match)
{
    return match.categoryRelevance();
}
Runner::RunnerManager *newManager()
{
    return new Runner::RunnerManager;
}
#else
namespace Runner = Plasma;
int category(const Runner::QueryMatch &match)
{
    return match.type();
}
Runner::RunnerManager *newManager()
{
    return new Runner::RunnerManager(QStringLiteral("sorvani-krunner-probe-rc"));
}
#endif

// The krunner window (milou's ResultsModel in Plasma 5.27, KRunner's own in
// Plasma 6) sorts the matches of a runner by falling type, then falling
// relevance, then their text from Z to A.
bool listedBefore(const Runner::QueryMatch &a, const Runner::QueryMatch &b)
{
    if (category(a) != category(b))
        return category(a) > category(b);
    if (!qFuzzyCompare(a.relevance(), b.relevance()))
        return a.relevance() > b.relevance();
    return a.text().compare(b.text()) > 0;
}

QList<Runner::QueryMatch> matchesFor(Runner::RunnerManager &manager, const QString &query)
{
    QEventLoop loop;
    QObject::connect(&manager, &Runner::RunnerManager::queryFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    manager.launchQuery(query);
    loop.exec();
    QList<Runner::QueryMatch> matches = manager.matches();
    std::stable_sort(matches.begin(), matches.end(), listedBefore);
    return matches;
}

QByteArray oneLine(QString text)
{
    return text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')).toUtf8();
}

} // namespace

int main(int argc, char *argv[])
{
    // The framework wants a QGuiApplication; the probe draws nothing, and the
    // display stays the clipboard helper's.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QStringList queries = QCoreApplication::arguments().mid(1);
    int run = 0;
    if (queries.size() >= 2 && queries[0] == QLatin1String("--run")) {
        run = queries[1].toInt();
        queries = queries.mid(2);
    }
    if (queries.isEmpty()) {
        std::fputs("usage: krunner_probe [--run N] QUERY...\n", stderr);
        return 64;
    }

    // The test runs with a configuration folder of its own.
    const std::unique_ptr<Runner::RunnerManager> owner(newManager());
    Runner::RunnerManager &manager = *owner;
    manager.setAllowedRunners({QStringLiteral("sorvani")});
    QList<Runner::QueryMatch> matches;
    for (const QString &query : queries) {
        matches = matchesFor(manager, query);
        if (!manager.runner(QStringLiteral("sorvani"))) {
            std::fputs("krunner_probe: the runner plugin \"sorvani\" was not found\n", stderr);
            return 1;
        }
        for (const Runner::QueryMatch &match : matches) {
            std::printf("%s\t%s\t%s\t%s\n", oneLine(query).constData(), oneLine(match.text()).constData(),
                        oneLine(match.subtext()).constData(),
                        oneLine(match.iconName()).constData());
        }
        if (matches.isEmpty())
            std::printf("%s\t(none)\n", oneLine(query).constData());
    }
    std::fflush(stdout);
    if (run > 0) {
        if (run > matches.size()) {
            std::fprintf(stderr, "krunner_probe: no match %d\n", run);
            return 1;
        }
        manager.run(matches[run - 1]);
        // The D-Bus runner calls Run without waiting for its answer; give
        // the call time to leave before the connection closes.
        QEventLoop loop;
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return 0;
}
