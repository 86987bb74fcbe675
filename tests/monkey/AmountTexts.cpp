// SPDX-License-Identifier: MIT
#include "AmountTexts.h"

#include <iterator>

namespace {

// Amounts from the worked examples and the edges of the grammar.
const char *const KnownAmounts[] = {
    "100", "1", "1000", "0,01", "12,5", "12.50", "1e3", "-5", "-0,004", "0,015", "1.125", "2.675", "1.005", ".",
    "999999999999999", "1E36", "2E36", "-2E36", "1E40", "1E305", "1E400", "1 ", "1.000,50", "E5", "-0", "+.",
    " -,5e-3", "1.7E308", "4.9e-324", "1e99999999999", " +", "1e", "",
};

// A count of 0 gives an empty text, and leading zeros are as likely as other digits.
QString digits(Dice &dice, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar('0' + dice.below(10));
    return text;
}

// blanks* [+|-] digits* [. digits*] [(E|e) [+|-] digits+], sometimes too long.
QString wellFormed(Dice &dice)
{
    // One time in ten the text starts with one or two blanks, otherwise with none.
    QString text(dice.chance(10) ? dice.between(1, 2) : 0, QLatin1Char(' '));
    if (dice.chance(30))
        text += dice.pick({'+', '-'});
    // Both runs of digits may be empty, so a lone separator, a bare exponent such as e5 or an
    // empty text can come out too.
    text += digits(dice, dice.between(0, 8));
    if (dice.chance(50))
        text += dice.pick({'.', ','}) + digits(dice, dice.between(0, 5));
    if (dice.chance(30)) {
        text += dice.pick({'e', 'E'});
        if (dice.chance(50))
            text += dice.pick({'+', '-'});
        // Up to 400: past the double's range, so some conversions overflow.
        text += QString::number(dice.chance(50) ? dice.below(40) : dice.below(401));
    }
    return text;
}

// The alphabet must not be empty, because its size is the divisor in Dice::below(). Repeating a
// character in it would make that character more likely.
QString fromAlphabet(Dice &dice, const QString &alphabet, int length)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text += alphabet.at(dice.below(int(alphabet.size())));
    return text;
}

// The length counts draws, not QString units: the character outside the basic plane takes two, so
// 25 draws can give up to 50.
QString anyCharacters(Dice &dice, int length)
{
    QString text;
    for (int i = 0; i < length; ++i) {
        switch (dice.below(6)) {
        case 0: text += QChar(char16_t(dice.between(0x20, 0x7E))); break;
        case 1: text += QChar(char16_t(dice.between(0x01, 0x1F))); break; // control characters
        case 2: text += QChar(char16_t(dice.between(0xA0, 0xFF))); break; // Latin-1: ä ö ü ß ...
        case 3: text += QChar(char16_t(0x20AC)); break;                   // the euro sign
        case 4: text += QString::fromUcs4(U"\U0001F4B6"); break;           // outside the basic plane
        // The range ends at 0xD7FF because the surrogates start at 0xD800, and one of them alone
        // is no valid character.
        default: text += QChar(char16_t(dice.between(0x100, 0xD7FF))); break;
        }
    }
    return text;
}

} // namespace

// Of ten equally likely draws, three take a known amount, three a well-formed one, two a mix of
// the grammar's characters and two arbitrary characters.
QString RandomAmountText(Dice &dice)
{
    switch (dice.below(10)) {
    case 0:
    case 1:
    case 2:
        return QString::fromLatin1(KnownAmounts[dice.below(int(std::size(KnownAmounts)))]);
    case 3:
    case 4:
    case 5:
        return wellFormed(dice);
    case 6:
    case 7:
        return fromAlphabet(dice, QStringLiteral("0123456789+-.,eE "), dice.between(1, 20));
    default:
        return anyCharacters(dice, dice.between(1, 25));
    }
}
