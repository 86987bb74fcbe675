// SPDX-License-Identifier: MIT
#pragma once

#include "ConvertAmount.h"
#include "CsvRequest.h"
#include "CsvStream.h"
#include "Texts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sorvani::cli {

class OutputBuffer;

// Converts the kept cells of the records after the header and writes each
// result as a field of its own: the number alone, as --number prints it, in
// quotes when it holds the separator. A cell that is not an amount gets an
// empty field and, once its record has ended, one message on standard error.
// A record with another number of fields than the header stops the stream.
//
// The decimal sign follows the cell, as in the window: 8,99 gives 4,6 and
// 8.99 gives 4.6. A cell without one (100, 1E3) gets the sign its column had
// last, and before any, the comma in a file separated by ';' (a German
// spreadsheet's) and the point in others, so that a spreadsheet reads every
// number of the column as one.
class CsvAmounts : public CsvListener {
public:
    // Enough of a cell to convert it and to show it in a message.
    static constexpr std::size_t KeptBytes = std::max(MaxAmountLength, QuotedBytes) + 1;

    // columnNames: the header's names, for the messages.
    CsvAmounts(const CsvRequest &request, char separator, std::vector<std::string> columnNames,
               OutputBuffer &output);

    void cellEnded(const CsvCell &cell) override;
    bool recordEnded(std::uint64_t record, std::size_t fields) override;

    bool allConverted() const { return m_allConverted; }
    // After recordEnded() refused a record: how many fields it has.
    std::size_t refusedFields() const { return m_refusedFields; }

private:
    struct Failure {
        std::size_t column;
        std::string text;
        ConversionFailure failure;
    };

    const CsvRequest &m_request;
    char m_separator;
    std::vector<std::string> m_columnNames;
    OutputBuffer &m_output;
    std::vector<char> m_decimalSigns; // by column
    std::vector<Failure> m_failures;  // of the record being read
    bool m_allConverted = true;
    std::size_t m_refusedFields = 0;
};

} // namespace sorvani::cli
