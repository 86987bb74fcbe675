// SPDX-License-Identifier: MIT
#include "KRunnerPlugin.h"

#include "QueryText.h"
#include "SearchService.h"

#include <QDBusMetaType>
#include <QStringList>

namespace {

// KRunner's match types; an answer to the very query typed is an exact match
// (Plasma 6 reads the same number as the category's relevance, where 100 is
// the highest).
constexpr int ExactMatch = 100;

// KRunner shows the matches of one type by falling relevance, and matches of
// equal relevance by their text from Z to A: the twelve answers to "1 EUR"
// keep the currency table's order only when each is a step less relevant
// than the one before.
constexpr int RelevanceSteps = 100; // relevance 1.0, 0.99, 0.98, ...

} // namespace

QDBusArgument &operator<<(QDBusArgument &argument, const RemoteMatch &match)
{
    argument.beginStructure();
    argument << match.id << match.text << match.iconName << match.type << match.relevance << match.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, RemoteMatch &match)
{
    argument.beginStructure();
    argument >> match.id >> match.text >> match.iconName >> match.type >> match.relevance >> match.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument &operator<<(QDBusArgument &argument, const RemoteAction &action)
{
    argument.beginStructure();
    argument << action.id << action.text << action.iconName;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, RemoteAction &action)
{
    argument.beginStructure();
    argument >> action.id >> action.text >> action.iconName;
    argument.endStructure();
    return argument;
}

KRunnerPlugin::KRunnerPlugin(SearchService *service)
    : QDBusAbstractAdaptor(service)
    , m_service(service)
{
    qDBusRegisterMetaType<RemoteMatch>();
    qDBusRegisterMetaType<QList<RemoteMatch>>();
    qDBusRegisterMetaType<RemoteAction>();
    qDBusRegisterMetaType<QList<RemoteAction>>();
}

QList<RemoteAction> KRunnerPlugin::Actions()
{
    m_service->noteCall();
    return {};
}

QList<RemoteMatch> KRunnerPlugin::Match(const QString &query, const QDBusMessage &message)
{
    if (!m_service->admitSearch(message, isOversized(query)))
        return {};
    QList<RemoteMatch> matches;
    int step = 0;
    for (const sorvani::SearchAnswer &answer : answersForQuery(query)) {
        matches.append({toQString(answer.id), toQString(answer.title), m_service->iconFor(answer.target),
                        ExactMatch, double(RelevanceSteps - step) / RelevanceSteps,
                        {{QStringLiteral("subtext"), toQString(answer.description)},
                         {QStringLiteral("actions"), QStringList()}}});
        ++step;
    }
    return matches;
}

void KRunnerPlugin::Run(const QString &matchId, const QString &actionId, const QDBusMessage &message)
{
    m_service->noteCall();
    const std::optional<sorvani::SearchAnswer> answer = answerForId(matchId);
    if (!answer || !actionId.isEmpty()) {
        m_service->refuse(message, answer ? QStringLiteral("no such action") : QStringLiteral("no such match"));
        return;
    }
    m_service->copyToClipboard(toQString(answer->title));
}

void KRunnerPlugin::Teardown()
{
    // Nothing is kept between queries.
    m_service->noteCall();
}
