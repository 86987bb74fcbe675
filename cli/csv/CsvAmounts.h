// SPDX-License-Identifier: MIT
#pragma once

#include "AmountCell.h"
#include "ConvertAmount.h"
#include "CsvRequest.h"
#include "CsvStream.h"
#include "Messages.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sorvani::cli {

class OutputBuffer;

// Converts the kept cells of the records after the header, each read as
// ReadAmountCell reads it, and writes each result as a field of its own: the
// number alone, as --number prints it, with the file's decimal sign, in
// quotes when it holds the separator. An empty cell gets an empty field. A
// cell that is not an amount, or whose currency sign names another currency,
// gets an empty field and, once its record has ended, one message on
// standard error. A record with another number of fields than the header
// stops the stream.
//
// The file's decimal sign is the one given, or the comma in a file separated
// by ';' (a German spreadsheet's) and the point in one separated by ','. In a
// tab-separated file it follows the cell: 8,99 gives 4,6 and 8.99 gives 4.6,
// and a cell without one (100, 1E3) gets the sign its column had last, at
// first the point, so that a spreadsheet reads every number of the column as
// one.
class CsvAmounts : public CsvListener {
public:
    // Enough of a cell to read it, and to know when it is longer than that.
    static constexpr std::size_t KeptBytes = std::max(AmountCell::MaxBytes, QuotedBytes) + 1;

    // columnNames: the header's names, for the messages. sourceColumn: with
    // --from-column, the column that names each record's currency, a code or
    // a sign of CurrencySigns; cells before it wait in the record's held
    // output until it has been read.
    CsvAmounts(const CsvRequest &request, char separator, std::vector<std::string> columnNames,
               std::optional<std::size_t> sourceColumn, OutputBuffer &output);

    void cellEnded(const CsvCell &cell) override;
    bool recordEnded(std::uint64_t record, std::size_t fields) override;

    bool allConverted() const { return m_failedCells == 0; }
    // From SummaryFrom bad cells on, one message that counts them by column:
    //   "12 Zellen nicht umgerechnet: 10 in Spalte 2 "Soll", 2 in Spalte 3 "Haben"."
    static constexpr std::uint64_t SummaryFrom = 10;
    void printSummary() const;
    // After recordEnded() refused a record: how many fields it has.
    std::size_t refusedFields() const { return m_refusedFields; }

private:
    struct Failure {
        std::size_t column;
        std::string text;
        std::string reason;
    };
    // A cell that waits for its record's currency.
    struct Waiting {
        std::size_t column;
        std::string text;
        std::size_t offset; // where its field stands, empty, in the record's output
    };
    static constexpr CurrencyIndex NotReadYet = -1, NoCurrency = -2;

    // Writes the field of one cell (room for FieldRoom bytes) and returns its size.
    static constexpr std::size_t FieldRoom = 1 + MaxResultLength + 2;
    std::size_t writeField(std::size_t column, std::string_view text, CurrencyIndex source, char *field);
    // The number of a cell that is not a plain number, or its failure (0 bytes).
    std::size_t writeReadAmount(std::size_t column, std::string_view text, CurrencyIndex source, char *number);
    // Converts `amount`, the cell's number written with `cellSign` (0: none),
    // into `number` in the file's form; 0 bytes on a failure.
    std::size_t writeAmount(std::size_t column, std::string_view text, std::string_view amount, char cellSign,
                            CurrencyIndex source, char *number);
    void readSource(const CsvCell &cell);
    // What a cell without a number adds to the record: its own separator, or
    // nothing in place of the column.
    std::string_view emptyField() const { return {&m_separator, m_request.replace ? 0u : 1u}; }

    const CsvRequest &m_request;
    char m_separator;
    DecimalConvention m_convention;
    std::vector<std::string> m_columnNames;
    std::optional<std::size_t> m_sourceColumn;
    OutputBuffer &m_output;
    CurrencyIndex m_recordSource = NotReadYet; // with a source column
    bool m_recordSourceEmpty = false;
    std::vector<Waiting> m_waiting;
    std::vector<char> m_decimalSigns; // by column
    std::vector<Failure> m_failures;  // of the record being read
    std::vector<std::uint64_t> m_failedByColumn;
    std::uint64_t m_failedCells = 0;
    std::size_t m_refusedFields = 0;
};

} // namespace sorvani::cli
