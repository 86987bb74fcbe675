#pragma once

#include "SearchQuery.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The search's answers for the texts that arrive over D-Bus. A text longer
// than any query that converts is refused before it is converted to UTF-8,
// so a huge string or a list of thousands of terms costs no more than a
// short one.

// A query as KRunner sends it: "100 DEM in EUR".
std::vector<sorvani::SearchAnswer> answersForQuery(const QString &query);
// The words of a query as GNOME Shell sends them: ["100", "DEM", "in", "EUR"].
std::vector<sorvani::SearchAnswer> answersForTerms(const QStringList &terms);
// The answer an id names, or nothing for a text that is no id of ours.
std::optional<sorvani::SearchAnswer> answerForId(const QString &id);

inline QString toQString(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
