// SPDX-License-Identifier: MIT
#include "AmountGrammar.h"

#include "ConvertAmount.h"

#include <algorithm>

namespace {

// A cursor over the text: one byte per character.
class Cursor {
public:
    // Holds only a view, so the string behind it must outlive the cursor and stay unchanged;
    // ReadAmount passes a local copy that does.
    explicit Cursor(std::string_view text) : m_text(text) {}

    bool atEnd() const { return m_position == m_text.size(); }
    bool take(char wanted)
    {
        if (atEnd() || m_text[m_position] != wanted)
            return false;
        ++m_position;
        return true;
    }
    bool takeDigit(char &digit)
    {
        if (atEnd() || m_text[m_position] < '0' || m_text[m_position] > '9')
            return false;
        digit = m_text[m_position++];
        return true;
    }

private:
    std::string_view m_text;
    std::size_t m_position = 0;
};

} // namespace

std::optional<AmountReading> ReadAmount(std::string_view typed)
{
    if (typed.empty() || typed.size() > sorvani::MaxAmountLength)
        return std::nullopt;
    AmountReading reading;
    std::string text(typed);
    // Noted before the replacement below, which erases the difference between the two signs.
    reading.comma = std::count(text.begin(), text.end(), ',') > 0;
    std::replace(text.begin(), text.end(), ',', '.');

    Cursor cursor(text);
    while (cursor.take(' ')) {
    }
    if (cursor.take('-'))
        reading.negative = true;
    else
        cursor.take('+');
    // Asks only that something follows the sign. "." passes and ends with no digits; "+-5" passes
    // here too but fails the last check, since its second sign is never taken.
    if (cursor.atEnd())
        return std::nullopt;

    char digit;
    while (cursor.takeDigit(digit))
        reading.digits += digit;
    long long afterPoint = 0;
    if (cursor.take('.')) {
        for (; cursor.takeDigit(digit); ++afterPoint)
            reading.digits += digit;
    }
    long long written = 0;
    if (cursor.take('E') || cursor.take('e')) {
        const bool negativeExponent = cursor.take('-');
        if (!negativeExponent)
            cursor.take('+');
        if (!cursor.takeDigit(digit))
            return std::nullopt;
        do
            written = written * 10 + (digit - '0'); // the field leaves room for few digits
        while (cursor.takeDigit(digit));
        if (negativeExponent)
            written = -written;
    }
    // Whatever the grammar does not cover stops the cursor early and is caught here, such as a tab
    // or a letter; "1.000,50" is left with ".50".
    if (!cursor.atEnd())
        return std::nullopt;
    // "1.25E3" gives digits "125" and 3 - 2 = 1, so 125 * 10^1 = 1250.
    reading.exponent = written - afterPoint;
    return reading;
}
