// SPDX-License-Identifier: MIT
#include "CsvAmounts.h"

#include "OutputBuffer.h"
#include "ResultForm.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace sorvani::cli {

CsvAmounts::CsvAmounts(const CsvRequest &request, char separator, std::vector<std::string> columnNames,
                       OutputBuffer &output)
    : m_request(request), m_separator(separator), m_columnNames(std::move(columnNames)), m_output(output),
      m_decimalSigns(m_columnNames.size(), separator == ';' ? ',' : '.')
{
}

void CsvAmounts::cellEnded(const CsvCell &cell)
{
    // The separator before an inserted field, the number, and room for two quotes.
    static_assert(1 + MaxResultLength + 2 <= OutputBuffer::MaxRoom);
    char *field = m_output.room(1 + MaxResultLength + 2);
    std::size_t size = 0;
    if (!m_request.replace)
        field[size++] = m_separator;
    // Only the first KeptBytes of a cell are here: a longer cell is no amount, and neither are they.
    const ConversionWritten written =
        ConvertAmountInto(cell.text, m_request.source, m_request.target, m_request.decimals,
                          std::span<char, MaxResultLength>(field + size, MaxResultLength));
    if (written.ok()) [[likely]] {
        char *number = field + size;
        const std::size_t length = ShapeResult(number, written.length(), ResultForm::NumberOnly);
        // A converted cell has at most MaxAmountLength bytes.
        const auto sign = std::find_if(cell.text.begin(), cell.text.end(), [](char c) { return c == ',' || c == '.'; });
        char &decimalSign = m_decimalSigns[cell.column];
        if (sign != cell.text.end())
            decimalSign = *sign;
        else if (decimalSign == ',')
            std::replace(number, number + length, '.', ',');
        if (m_separator == ',' && std::find(number, number + length, ',') != number + length) {
            std::memmove(number + 1, number, length);
            number[0] = number[length + 1] = '"';
            size += 2;
        }
        size += length;
    } else {
        m_failures.push_back({cell.column, std::string(cell.text), written.failure()});
    }
    m_output.commit(size);
}

bool CsvAmounts::recordEnded(std::uint64_t record, std::size_t fields)
{
    if (fields != 0 && fields != m_columnNames.size()) [[unlikely]] {
        m_refusedFields = fields;
        m_failures.clear();
        return false;
    }
    for (const Failure &failure : m_failures) {
        PrintMessage("Datensatz " + std::to_string(record) + ", Spalte " + std::to_string(failure.column + 1) + " "
                     + Quoted(m_columnNames[failure.column]) + ": " + Quoted(failure.text) + ": "
                     + std::string(FailureMessage(failure.failure)));
        m_allConverted = false;
    }
    m_failures.clear();
    return true;
}

} // namespace sorvani::cli
