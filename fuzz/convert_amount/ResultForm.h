// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// The two shapes a result text may have, checked character by character:
//
//   fixed-point:  [-] (0 | 1-9 digit*) [sep digit{0,d-1} 1-9]  blank CODE
//   exponent:     (blank | -) 1-9 sep digit E + digit{4}       blank CODE
//
// where sep is ',' when the amount had a comma and '.' otherwise, d is the
// number of decimals and CODE the target's three letters.
struct ResultShape {
    bool exponentForm = false;
    bool negative = false;
    long double magnitude = 0; // the number the text shows, without its sign
    int decimalExponent = 0;   // the exponent form's four digits
};

// Empty when `text` has one of the shapes, else what is wrong with it.
std::string CheckResultShape(std::string_view text, int decimals, bool comma, std::string_view code,
                             ResultShape &shape);
