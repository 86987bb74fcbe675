// SPDX-License-Identifier: MIT
#include "ResultForm.h"

#include <cstdlib>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

long double numberValue(std::string_view number)
{
    std::string text(number);
    for (char &c : text) {
        if (c == ',')
            c = '.';
    }
    return std::strtold(text.c_str(), nullptr); // the texts are ASCII; the fuzz target sets the C locale
}

// Relies on the caller for number[0], which is a blank or '-' and is not tested here. The length
// check comes first because the fixed indexes need it, and `shape` is filled only once every check
// has passed.
std::string checkExponentForm(std::string_view number, char separator, ResultShape &shape)
{
    // " 2.0E+0036": exactly ten characters.
    if (number.size() != 10)
        return "exponent form of " + std::to_string(number.size()) + " characters";
    if (number[1] < '1' || number[1] > '9')
        return "exponent form without a significant first digit";
    if (number[2] != separator)
        return "exponent form with the wrong separator";
    if (!isDigit(number[3]) || number[4] != 'E' || number[5] != '+')
        return "exponent form not d.dE+";
    for (std::size_t i = 6; i < 10; ++i) {
        if (!isDigit(number[i]))
            return "exponent form without four exponent digits";
    }
    shape.exponentForm = true;
    shape.negative = number[0] == '-';
    shape.decimalExponent = std::atoi(std::string(number.substr(6)).c_str());
    shape.magnitude = numberValue(number.substr(1));
    return {};
}

// Walks once from left to right over sign, integer digits, separator and decimals.
// `shape.negative` is set before the checks, so `shape` counts only when the returned string is
// empty; `exponentForm` stays as the caller passed it.
std::string checkFixedForm(std::string_view number, int decimals, char separator, ResultShape &shape)
{
    std::size_t i = 0;
    shape.negative = i < number.size() && number[i] == '-';
    if (shape.negative)
        ++i;
    const std::size_t integerStart = i;
    while (i < number.size() && isDigit(number[i]))
        ++i;
    const std::size_t integerDigits = i - integerStart;
    if (integerDigits == 0)
        return "no integer digits";
    // "0" and "0.5" pass, "05" does not.
    if (integerDigits > 1 && number[integerStart] == '0')
        return "a superfluous leading zero";
    if (i < number.size()) {
        if (number[i] != separator)
            return std::string("unexpected character '") + number[i] + "' after the integer part";
        const std::size_t fractionStart = ++i;
        while (i < number.size() && isDigit(number[i]))
            ++i;
        if (i != number.size())
            return "unexpected character in the decimals";
        const std::size_t fractionDigits = i - fractionStart;
        if (fractionDigits == 0)
            return "a separator without decimals";
        if (fractionDigits > std::size_t(decimals))
            return "more than " + std::to_string(decimals) + " decimals";
        // The walk has reached the end with at least one decimal, so back() is the last decimal:
        // "12.50" is refused, while "100" never gets here.
        if (number.back() == '0')
            return "a trailing zero in the decimals";
    }
    shape.magnitude = numberValue(number.substr(integerStart));
    return {};
}

} // namespace

// Cuts off the blank and the code, refuses the wrong separator, then picks the form from the
// number's first characters and lets that form's check fill `shape`.
std::string CheckResultShape(std::string_view text, int decimals, bool comma, std::string_view code,
                             ResultShape &shape)
{
    // Five is one character of number, the blank and three letters; tested first, it also keeps
    // the subtractions from wrapping below zero.
    if (text.size() < 5 || text.substr(text.size() - 4, 1) != " " || text.substr(text.size() - 3) != code)
        return "does not end in a blank and the code " + std::string(code);
    const std::string_view number = text.substr(0, text.size() - 4);
    const char separator = comma ? ',' : '.';
    if (number.find(comma ? '.' : ',') != std::string_view::npos)
        return comma ? "a point although the amount had a comma" : "a comma although the amount had none";
    if (!number.empty() && number[0] == ' ')
        return checkExponentForm(number, separator, shape);
    // A minus sign can start either form, so the length and the 'E' at index 4 decide:
    // "-2.0E+0036" has it, "-123456.78" has a digit there. A negative exponent text of another
    // length goes to the fixed-point check, which refuses it at the 'E'.
    if (number.size() == 10 && number[0] == '-' && number[4] == 'E')
        return checkExponentForm(number, separator, shape);
    return checkFixedForm(number, decimals, separator, shape);
}
