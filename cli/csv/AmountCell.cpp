// SPDX-License-Identifier: MIT
#include "AmountCell.h"

#include "CurrencySigns.h"

#include <algorithm>
#include <optional>

namespace sorvani::cli {
namespace {

// Reads one spreadsheet cell as an amount under a given decimal convention, working from the
// outside in. ReadAmountCellInFull() trims the blanks, peels signs, parentheses and currency words
// off both ends and cuts off an exponent. SplitGroups() divides the rest at its separators, and
// ReadWith() tries those groups twice, once with the comma and once with the point as decimal
// sign. The convention then picks a reading or names a fault. Nothing is kept between calls.
constexpr std::string_view NoBreakSpace = "\xC2\xA0";
constexpr std::string_view NarrowNoBreakSpace = "\xE2\x80\xAF";
constexpr std::string_view MinusSign = "\xE2\x88\x92"; // U+2212

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the blank that `text` starts with, or 0.
std::size_t BlankAtStart(std::string_view text)
{
    if (text.empty())
        return 0;
    if (text[0] == ' ' || text[0] == '\t')
        return 1;
    // A no-break blank is two or three bytes in UTF-8 and has to go whole, or its other bytes
    // would be left in the text.
    for (const std::string_view blank : {NoBreakSpace, NarrowNoBreakSpace})
        if (text.starts_with(blank))
            return blank.size();
    return 0;
}

std::size_t BlankAtEnd(std::string_view text)
{
    if (text.empty())
        return 0;
    if (text.back() == ' ' || text.back() == '\t')
        return 1;
    for (const std::string_view blank : {NoBreakSpace, NarrowNoBreakSpace})
        if (text.ends_with(blank))
            return blank.size();
    return 0;
}

std::string_view Trimmed(std::string_view text)
{
    while (const std::size_t blank = BlankAtStart(text))
        text.remove_prefix(blank);
    while (const std::size_t blank = BlankAtEnd(text))
        text.remove_suffix(blank);
    return text;
}

// Where a word of currency ends: at a digit, a blank, a sign or a parenthesis.
bool EndsCurrencyWord(std::string_view rest)
{
    if (rest.empty())
        return true;
    const char c = rest[0];
    return IsDigit(c) || c == '-' || c == '+' || c == '(' || c == ')' || BlankAtStart(rest) != 0
           || rest.starts_with(MinusSign);
}

// Counts bytes, not characters. A comma or point does not end a word, so "DM.5" gives 3, while a
// leading digit gives 0.
std::size_t CurrencyWordAtStart(std::string_view text)
{
    std::size_t length = 0;
    while (length < text.size() && !EndsCurrencyWord(text.substr(length)))
        ++length;
    return length;
}

// Looks at the whole text before `start`, because a no-break blank or U+2212 is known only by its
// full byte sequence. "12,50 DM" gives 2.
std::size_t CurrencyWordAtEnd(std::string_view text)
{
    std::size_t start = text.size();
    for (; start > 0; --start) {
        const std::string_view before = text.substr(0, start);
        const char c = before.back();
        if (IsDigit(c) || c == '-' || c == '+' || c == '(' || c == ')' || BlankAtEnd(before) != 0
            || before.ends_with(MinusSign))
            break;
    }
    return text.size() - start;
}

// The number's parts between its separators: "1.234,56" -> 1 . 234 , 56.
struct Groups {
    static constexpr std::size_t Max = AmountCell::MaxBytes;
    std::array<std::string_view, Max> digits;
    std::array<char, Max> separators{}; // ',' '.' or ' ' for any blank; separators[i] follows digits[i]
    std::size_t count = 0;              // of digit groups; count - 1 separators
};

// Groups may be empty: ",5" gives an empty one and 5. Whether their sizes make sense is for
// ReadWith() to judge; only a byte that belongs to no digit, comma, point or blank fails here.
std::optional<Groups> SplitGroups(std::string_view mantissa)
{
    Groups groups;
    std::size_t start = 0, i = 0;
    for (;;) {
        while (i < mantissa.size() && IsDigit(mantissa[i]))
            ++i;
        groups.digits[groups.count] = mantissa.substr(start, i - start);
        if (i == mantissa.size())
            break;
        char separator = mantissa[i];
        std::size_t length = 1;
        if (separator != ',' && separator != '.') {
            length = BlankAtStart(mantissa.substr(i));
            if (length == 0)
                return std::nullopt;
            separator = ' ';
        }
        groups.separators[groups.count++] = separator;
        i += length;
        start = i;
    }
    ++groups.count;
    return groups;
}

// A number without thousands separators and with '.' as its decimal sign, whatever the cell used,
// so that two readings can be compared as text.
struct Reading {
    std::array<char, AmountCell::MaxBytes + 1> number{};
    std::size_t length = 0;
    bool hasDecimalSign = false;
    void add(std::string_view text)
    {
        const std::size_t taken = std::min(text.size(), number.size() - length);
        std::copy_n(text.data(), taken, number.data() + length);
        length += taken;
    }
    std::string_view text() const { return {number.data(), length}; }
};

// The number with `decimalSign` as its decimal sign, or nothing when the
// groups do not fit it.
std::optional<Reading> ReadWith(const Groups &groups, char decimalSign, std::string_view exponent)
{
    // Groups before the decimal sign, or all when there is none. "1.234,56" has 2 when read with
    // ',' and fails with '.', because its point is not the last separator.
    std::size_t integerGroups = groups.count;
    const std::size_t separatorCount = groups.count - 1;
    for (std::size_t i = 0; i < separatorCount; ++i) {
        if (groups.separators[i] != decimalSign)
            continue;
        if (i + 1 != separatorCount) // only the last separator may be the decimal sign
            return std::nullopt;
        integerGroups = i + 1;
    }
    const bool grouped = integerGroups > 1;
    if (grouped) {
        // A number with thousands separators may not have an exponent: with ',' as decimal sign,
        // "1.234e3" is refused.
        if (!exponent.empty())
            return std::nullopt;
        const char thousands = groups.separators[0];
        if (thousands == decimalSign)
            return std::nullopt;
        // The first group has one to three digits, the others exactly three, with the same
        // separator between them. With ',' as decimal sign "12.500" fits, but "8.99" and "1.234
        // 567" do not.
        for (std::size_t i = 0; i < integerGroups; ++i) {
            const std::size_t size = groups.digits[i].size();
            if ((i == 0 ? size < 1 || size > 3 : size != 3) || (i > 0 && groups.separators[i - 1] != thousands))
                return std::nullopt;
        }
    }
    Reading reading;
    std::size_t digitCount = 0;
    for (std::size_t i = 0; i < groups.count; ++i) {
        if (i == integerGroups) {
            reading.add(".");
            reading.hasDecimalSign = true;
        }
        reading.add(groups.digits[i]);
        digitCount += groups.digits[i].size();
    }
    // A lone "," or a cell with nothing but a currency still has groups, but no digit.
    if (digitCount == 0)
        return std::nullopt;
    reading.add(exponent);
    return reading;
}

// Expects 'e' or 'E' as the first byte, so the text must not be empty. "e-3" passes; "e" and "e+"
// do not.
bool IsExponent(std::string_view text)
{
    text.remove_prefix(1);
    if (!text.empty() && (text[0] == '+' || text[0] == '-'))
        text.remove_prefix(1);
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

} // namespace

AmountCell ReadAmountCellInFull(std::string_view cell, DecimalConvention convention)
{
    AmountCell result;
    // Checked first: of a longer cell only the start may be here, and its
    // blanks must not make it look empty.
    if (cell.size() > AmountCell::MaxBytes) {
        result.kind = AmountCell::Refused;
        return result;
    }
    std::string_view text = Trimmed(cell);
    if (text.empty())
        return result;
    // From here each early return refuses the cell; only the end of the function makes it an
    // amount.
    result.kind = AmountCell::Refused;

    // Signs and currencies, from both ends, until only the number is left.
    int signs = 0;
    bool negative = false;
    // One mark goes per round until a round finds none, so their order is free: "-12,50 DM" and
    // "DM 12,50-" both leave 12,50.
    for (bool found = true; found && !text.empty();) {
        found = false;
        auto take = [&](std::size_t atStart, std::size_t atEnd) {
            text = Trimmed(text.substr(atStart, text.size() - atStart - atEnd));
            found = true;
        };
        // Parentheses mean a negative amount and count as a sign, so "(-5)" has two and is refused
        // below.
        if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
            ++signs, negative = true;
            take(1, 1);
        } else if (text.front() == '-' || text.front() == '+') {
            ++signs, negative = negative || text.front() == '-';
            take(1, 0);
        } else if (text.starts_with(MinusSign)) {
            ++signs, negative = true;
            take(MinusSign.size(), 0);
        } else if (text.back() == '-') {
            ++signs, negative = true;
            take(0, 1);
        } else if (text.ends_with(MinusSign)) {
            ++signs, negative = true;
            take(0, MinusSign.size());
        } else if (const std::size_t word = CurrencyWordAtStart(text);
                   word > 0 && FindCurrencySign(text.substr(0, word)) >= 0) {
            // A second currency is refused even when it repeats the first, as in "DM 5 DM".
            if (result.currency >= 0) {
                result.fault = CellFault::TwoCurrencies;
                return result;
            }
            result.currencyText = text.substr(0, word);
            result.currency = FindCurrencySign(result.currencyText);
            take(word, 0);
        } else if (const std::size_t word = CurrencyWordAtEnd(text);
                   word > 0 && FindCurrencySign(text.substr(text.size() - word)) >= 0) {
            if (result.currency >= 0) {
                result.fault = CellFault::TwoCurrencies;
                return result;
            }
            result.currencyText = text.substr(text.size() - word);
            result.currency = FindCurrencySign(result.currencyText);
            take(0, word);
        }
    }
    if (signs > 1) {
        result.fault = CellFault::TwoSigns;
        return result;
    }

    // Has to wait until the currency words are gone, since "EUR" holds an 'E' of its own.
    const std::size_t exponentAt = text.find_first_of("eE");
    const std::string_view exponent = exponentAt == text.npos ? std::string_view() : text.substr(exponentAt);
    if (!exponent.empty() && !IsExponent(exponent))
        return result;
    const std::optional<Groups> groups = SplitGroups(text.substr(0, exponentAt));
    if (!groups)
        return result;

    // Both readings are made under every convention, because the unwanted one tells which fault to
    // report.
    const std::optional<Reading> withComma = ReadWith(*groups, ',', exponent);
    const std::optional<Reading> withPoint = ReadWith(*groups, '.', exponent);
    std::optional<Reading> chosen;
    char decimalSign = 0;
    switch (convention) {
    case DecimalConvention::Comma:
        // "8.99" can be read only with a point, which is reported as its own fault; "12.500" is
        // 12500 here.
        if (!withComma && withPoint)
            result.fault = CellFault::PointNotGrouping;
        chosen = withComma, decimalSign = ',';
        break;
    case DecimalConvention::Point:
        if (!withPoint && withComma)
            result.fault = CellFault::CommaNotGrouping;
        chosen = withPoint, decimalSign = '.';
        break;
    case DecimalConvention::Either:
        // "12.500" could be 12500 or 12.5, so it is refused. "100" and "1 234" read alike both
        // ways, and "8.99" fits the point alone.
        if (withComma && withPoint && withComma->text() != withPoint->text()) {
            result.fault = CellFault::AmbiguousSign;
            return result;
        }
        chosen = withComma ? withComma : withPoint;
        decimalSign = withComma ? ',' : '.';
        break;
    }
    if (!chosen)
        return result;

    result.kind = AmountCell::Amount;
    // Zero when the number has no decimal sign, even if it was grouped, as "12.500" is under the
    // comma convention.
    result.decimalSign = chosen->hasDecimalSign ? decimalSign : 0;
    if (negative)
        result.number[result.numberLength++] = '-';
    const std::size_t length = std::min(chosen->length, result.number.size() - result.numberLength);
    char *const number = result.number.data() + result.numberLength;
    std::copy_n(chosen->number.data(), length, number);
    // The reading holds at most one '.', its decimal sign, so "1.234,56" comes out as "1234,56".
    if (result.decimalSign == ',')
        std::replace(number, number + length, '.', ',');
    result.numberLength += length;
    return result;
}

} // namespace sorvani::cli
