// SPDX-License-Identifier: MIT
#pragma once

#include "ConvertAmount.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace sorvani::cli {

struct BatchFields {
    // The fields of a good line, in order, and how many there are.
    enum Field : std::size_t { Amount, Source, Target, Decimals, FieldCount };

    // No field of a good line is longer than MaxAmountLength, so the first
    // KeptBytes bytes of a field decide as well as the whole field does.
    static constexpr std::size_t KeptBytes = MaxAmountLength + 1;

    std::array<std::string_view, FieldCount> fields;
    // Fields in the line; FieldCount + 1 stands for "more than FieldCount".
    std::size_t fieldsInLine = 1;
};

// The tab-separated fields of one line, given without its '\n'; a CR at its
// end is dropped. The fields point into `line`, which is not copied:
//   "100\tDEM\tEUR\t4\r" -> {"100", "DEM", "EUR", "4"}, 4 fields
BatchFields SplitLine(std::string_view line);

// A line too long for the read buffer, taken in pieces of any size. It keeps
// only the first KeptBytes bytes of each of the first FieldCount fields, so
// a line of any length costs no more memory. fields() gives what SplitLine
// would give for the whole line.
class LongLine {
public:
    void append(std::string_view piece);
    BatchFields fields() const; // views into this object, valid until the next append or reset
    void reset() { *this = LongLine(); }

private:
    std::array<std::array<char, BatchFields::KeptBytes>, BatchFields::FieldCount> m_kept{};
    std::array<std::size_t, BatchFields::FieldCount> m_keptSize{};
    std::size_t m_fieldsInLine = 1;
    std::size_t m_currentFieldSize = 0; // all bytes of the last field so far
    bool m_endsWithCarriageReturn = false;
};

} // namespace sorvani::cli
