// SPDX-License-Identifier: MIT
#include "SearchQuery.h"

#include "ConvertAmount.h"
#include "CurrencyWords.h"

#include <array>

namespace sorvani {

namespace {

// At most MaxQueryWords words of a text, split at ASCII white space.
struct Words {
    // Views into the text that was split, valid only as long as that text is.
    std::array<std::string_view, MaxQueryWords> words;
    std::size_t count = 0;
    // Set when a word is left over after the array is full; both callers then reject the whole
    // text instead of answering its beginning.
    bool tooMany = false;
};

constexpr bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

Words splitWords(std::string_view text)
{
    Words result;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSpace(text[i]))
            ++i;
        // White space at the end of the text stops here, so it adds no empty word.
        if (i == text.size())
            break;
        const std::size_t start = i;
        while (i < text.size() && !isSpace(text[i]))
            ++i;
        if (result.count == result.words.size()) {
            result.tooMany = true;
            break;
        }
        result.words[result.count++] = text.substr(start, i - start);
    }
    return result;
}

constexpr char toUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// Only `word` is folded, so `upper` must already be in capitals.
bool equalsIgnoringCase(std::string_view word, std::string_view upper)
{
    if (word.size() != upper.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (toUpper(word[i]) != upper[i])
            return false;
    }
    return true;
}

bool isTargetWord(std::string_view word)
{
    return equalsIgnoringCase(word, "IN") || equalsIgnoringCase(word, "TO") || equalsIgnoringCase(word, "NACH");
}

// Builds the answer for both a typed query and an id, so both get the same form. The amount goes
// into the id as written: "100" from DEM to EUR gives "100 DEM EUR", which AnswerForId can split
// again. A failed conversion gives no answer.
std::optional<SearchAnswer> answer(std::string_view amount, CurrencyIndex source, CurrencyIndex target)
{
    const ConversionOutcome outcome = ConvertAmount(amount, source, target, SearchDecimals);
    if (!outcome.ok())
        return std::nullopt;
    const std::string_view sourceCode = CurrencyCode(source);
    const std::string_view targetCode = CurrencyCode(target);

    SearchAnswer line{{}, outcome.text(), {}, target};
    line.id.reserve(amount.size() + 2 * CurrencyCodeLength + 2);
    line.id.append(amount).append(" ").append(sourceCode).append(" ").append(targetCode);
    // The 6 is one space after the amount plus the arrow with its two spaces, which takes 5 bytes
    // in UTF-8.
    line.description.reserve(amount.size() + 2 * CurrencyCodeLength + 6);
    line.description.append(amount).append(" ").append(sourceCode).append(" \u2192 ").append(targetCode);
    return line;
}

} // namespace

std::vector<SearchAnswer> AnswerSearchQuery(std::string_view query, cli::DecimalConvention convention)
{
    std::vector<SearchAnswer> answers;
    if (query.size() > MaxQueryLength)
        return answers;
    const Words split = splitWords(query);
    if (split.tooMany || split.count < 1)
        return answers;
    const auto &words = split.words;

    // The amount as read, in the window's grammar, with the decimal sign as typed.
    const cli::AmountCell read = cli::ReadAmountCell(words[0], convention);
    if (read.kind != cli::AmountCell::Amount)
        return answers;
    const std::string_view amount = read.numberText();

    // The source: written with the amount (100€, DM12), or the next word.
    std::size_t next = 1;
    // Below zero when the amount carries no currency. In "100 DM in EUR" the source then comes
    // from the second word and `next` moves to 2; in "100€ DM" it stays at 1, so DM is the target.
    CurrencyIndex source = read.currency;
    if (source < 0 && next < split.count)
        source = FindCurrencyWord(words[next++]);
    if (source < 0)
        return answers;

    CurrencyIndex target = -1;
    // Cannot wrap below zero: there is at least one word, and `next` moves past 1 only when a
    // second word exists.
    const std::size_t rest = split.count - next;
    if (rest == 1) {
        target = FindCurrencyWord(words[next]);
    } else if (rest == 2) {
        if (!isTargetWord(words[next]))
            return answers;
        target = FindCurrencyWord(words[next + 1]);
    }
    // A target that was typed but not recognised ends the query here, so "100 DM Taler" does not
    // fall back to euros. With no words left, -1 simply means that no target was given.
    if (rest > 2 || (rest > 0 && target < 0))
        return answers;

    // One answer for a named target, or into euros for another source without one. Only euros
    // without a target go on to the list below.
    if (target >= 0 || source != EUR) {
        if (auto line = answer(amount, source, target >= 0 ? target : EUR))
            answers.push_back(std::move(*line));
        return answers;
    }
    answers.reserve(CurrencyCount - 1);
    for (CurrencyIndex other = 0; other < CurrencyCount; ++other) {
        if (other == EUR)
            continue;
        // A currency whose conversion fails is left out and the others still appear, in table
        // order.
        if (auto line = answer(amount, EUR, other))
            answers.push_back(std::move(*line));
    }
    return answers;
}

// Takes exactly the three words that answer() writes into an id, without the query's optional
// parts such as "in" or a missing target. The amount is not read as a cell first; ConvertAmount
// decides whether it is valid.
std::optional<SearchAnswer> AnswerForId(std::string_view id)
{
    if (id.size() > MaxQueryLength)
        return std::nullopt;
    const Words split = splitWords(id);
    if (split.tooMany || split.count != 3)
        return std::nullopt;
    const CurrencyIndex source = FindCurrency(split.words[1]);
    const CurrencyIndex target = FindCurrency(split.words[2]);
    if (source < 0 || target < 0)
        return std::nullopt;
    return answer(split.words[0], source, target);
}

} // namespace sorvani
