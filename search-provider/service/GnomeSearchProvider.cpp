// SPDX-License-Identifier: MIT
#include "GnomeSearchProvider.h"

#include "QueryText.h"
#include "SearchService.h"

#include <QDBusMetaType>

namespace {

QStringList idsOf(const std::vector<sorvani::SearchAnswer> &answers)
{
    QStringList ids;
    ids.reserve(qsizetype(answers.size()));
    for (const sorvani::SearchAnswer &answer : answers)
        ids.append(toQString(answer.id));
    return ids;
}

} // namespace

GnomeSearchProvider::GnomeSearchProvider(SearchService *service)
    : QDBusAbstractAdaptor(service)
    , m_service(service)
{
    qDBusRegisterMetaType<QList<QVariantMap>>();
}

QStringList GnomeSearchProvider::GetInitialResultSet(const QStringList &terms, const QDBusMessage &message)
{
    if (!m_service->admitSearch(message, isOversized(terms)))
        return {};
    return idsOf(answersForTerms(terms));
}

QStringList GnomeSearchProvider::GetSubsearchResultSet(const QStringList &, const QStringList &terms,
                                                       const QDBusMessage &message)
{
    // A narrower query may convert to another currency altogether, so the
    // earlier answers are no shortcut: answering afresh costs microseconds.
    return GetInitialResultSet(terms, message);
}

QList<QVariantMap> GnomeSearchProvider::GetResultMetas(const QStringList &identifiers, const QDBusMessage &message)
{
    if (!m_service->admitSearch(message, isOversized(identifiers)))
        return {};
    QList<QVariantMap> metas;
    for (const QString &identifier : identifiers) {
        const std::optional<sorvani::SearchAnswer> answer = answerForId(identifier);
        if (!answer)
            continue;
        const QString title = toQString(answer->title);
        metas.append({
            {QStringLiteral("id"), toQString(answer->id)},
            {QStringLiteral("name"), title},
            {QStringLiteral("description"), toQString(answer->description)},
            // A path or a themed name; the Shell reads either from a string.
            {QStringLiteral("icon"), m_service->iconFor(answer->target)},
            {QStringLiteral("clipboardText"), title},
        });
    }
    return metas;
}

void GnomeSearchProvider::ActivateResult(const QString &identifier, const QStringList &, uint,
                                         const QDBusMessage &message)
{
    m_service->noteCall();
    if (!answerForId(identifier))
        m_service->refuse(message, QStringLiteral("no such result"));
}

void GnomeSearchProvider::LaunchSearch(const QStringList &, uint)
{
    m_service->noteCall();
    m_service->openWindow();
}

void GnomeSearchProvider::Cancel()
{
    // Every answer is given at once; there is nothing under way to stop.
    m_service->noteCall();
}
