// SPDX-License-Identifier: MIT
#pragma once

#include "SearchQuery.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The search's answers for the texts that arrive over D-Bus. A text longer
// than any query that converts gets no answer before it is converted to
// UTF-8, so a long text costs no more than a short one.

// A request far beyond anything a search field sends: a text of more than
// MaxRequestLength characters or more than MaxRequestItems terms or ids. It
// is refused with a D-Bus error; a merely long query that converts to
// nothing gets an empty answer, as every other text that is no conversion.
inline constexpr qsizetype MaxRequestLength = 4096;
inline constexpr qsizetype MaxRequestItems = 256;
bool isOversized(const QString &text);
bool isOversized(const QStringList &items);

// How the desktop's language writes amounts: the decimal comma (de_DE), the
// decimal point (en_US), or, in the C locale, no language at all.
sorvani::cli::DecimalConvention decimalConventionOf(const QLocale &locale);
// That of the locale the service started in (LC_ALL, LC_NUMERIC, LANG).
sorvani::cli::DecimalConvention desktopDecimalConvention();

// A query as KRunner sends it: "100 DEM in EUR", read as the desktop's language writes amounts.
std::vector<sorvani::SearchAnswer> answersForQuery(const QString &query);
// The words of a query as GNOME Shell sends them: ["100", "DEM", "in", "EUR"].
std::vector<sorvani::SearchAnswer> answersForTerms(const QStringList &terms);
// The answer an id names, or nothing for a text that is no id of ours.
std::optional<sorvani::SearchAnswer> answerForId(const QString &id);

inline QString toQString(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
