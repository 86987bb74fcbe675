// SPDX-License-Identifier: MIT
#include "QueryText.h"

#include <QLocale>

namespace {

// A UTF-8 text has at least as many bytes as its QString has UTF-16 units.
bool mayConvert(const QString &text)
{
    // Units are held against a byte limit, so this only rules out texts that are surely too long:
    // 40 euro signs count 40 here but make 120 bytes.
    return std::size_t(text.size()) <= sorvani::MaxQueryLength;
}

} // namespace

sorvani::cli::DecimalConvention decimalConventionOf(const QLocale &locale)
{
    using sorvani::cli::DecimalConvention;
    // Tested first because the C locale's decimal point is "." and would otherwise give Point,
    // reading "1.000" as one.
    if (locale.language() == QLocale::C)
        return DecimalConvention::Either;
    return locale.decimalPoint() == QLatin1String(",") ? DecimalConvention::Comma : DecimalConvention::Point;
}

sorvani::cli::DecimalConvention desktopDecimalConvention()
{
    // Read once, at the first call; a later locale change has no effect in this process.
    static const sorvani::cli::DecimalConvention convention = decimalConventionOf(QLocale::system());
    return convention;
}

bool isOversized(const QString &text)
{
    return text.size() > MaxRequestLength;
}

bool isOversized(const QStringList &items)
{
    // Checking the count first bounds the loop to MaxRequestItems texts.
    if (items.size() > MaxRequestItems)
        return true;
    for (const QString &item : items) {
        if (isOversized(item))
            return true;
    }
    return false;
}

std::vector<sorvani::SearchAnswer> answersForQuery(const QString &query)
{
    if (!mayConvert(query))
        return {};
    const QByteArray utf8 = query.toUtf8();
    return sorvani::AnswerSearchQuery(std::string_view(utf8.constData(), std::size_t(utf8.size())),
                                      desktopDecimalConvention());
}

std::vector<sorvani::SearchAnswer> answersForTerms(const QStringList &terms)
{
    if (std::size_t(terms.size()) > sorvani::MaxQueryWords)
        return {};
    // The words and the blanks that join them.
    qsizetype length = terms.size() - 1;
    // "100", "DEM", "in", "EUR" give 3 + 11 = 14; an empty list gives -1, hence the signed
    // comparison below.
    for (const QString &term : terms)
        length += term.size();
    if (length > qsizetype(sorvani::MaxQueryLength))
        return {};
    return answersForQuery(terms.join(QLatin1Char(' ')));
}

std::optional<sorvani::SearchAnswer> answerForId(const QString &id)
{
    if (!mayConvert(id))
        return std::nullopt;
    const QByteArray utf8 = id.toUtf8();
    // The view borrows from utf8, which must live until the call returns.
    return sorvani::AnswerForId(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}
