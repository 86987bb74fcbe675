// SPDX-License-Identifier: MIT
#include "CsvAmounts.h"

#include "OutputBuffer.h"
#include "ResultForm.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace sorvani::cli {

namespace {

DecimalConvention ConventionOf(const CsvRequest &request, char separator)
{
    // A requested sign wins. Otherwise the separator decides: ';' gives a comma, ',' gives a
    // point, and a tab gives 0, which becomes Either on the next line.
    const char sign = request.decimalSign ? *request.decimalSign : separator == ';' ? ',' : separator == ',' ? '.' : 0;
    return sign == ',' ? DecimalConvention::Comma : sign == '.' ? DecimalConvention::Point : DecimalConvention::Either;
}

std::string FaultMessage(CellFault fault)
{
    switch (fault) {
    case CellFault::NotAnAmount:
        // Leaves the switch for the general message at the end of the function.
        break;
    case CellFault::PointNotGrouping:
        return "In dieser Datei ist das Komma das Dezimalzeichen, und ein Punkt trennt nur Tausender (1.234,56); "
               "--decimal-sign . liest den Punkt als Dezimalzeichen.";
    case CellFault::CommaNotGrouping:
        return "In dieser Datei ist der Punkt das Dezimalzeichen, und ein Komma trennt nur Tausender (1,234.56); "
               "--decimal-sign , liest das Komma als Dezimalzeichen.";
    case CellFault::AmbiguousSign:
        return "Ob hier ein Punkt oder Komma Tausender trennt oder das Dezimalzeichen ist, sagt die Datei nicht; "
               "--decimal-sign , oder --decimal-sign . legt es fest.";
    case CellFault::TwoSigns:
        return "Der Betrag hat mehr als ein Vorzeichen.";
    case CellFault::TwoCurrencies:
        return "Der Betrag nennt mehr als eine Währung.";
    }
    return std::string(FailureMessage(ConversionFailure::InvalidAmount));
}

} // namespace

CsvAmounts::CsvAmounts(const CsvRequest &request, char separator, std::vector<std::string> columnNames,
                       OutputBuffer &output)
    : m_request(request), m_separator(separator), m_convention(ConventionOf(request, separator)),
      m_columnNames(std::move(columnNames)), m_output(output), m_decimalSigns(m_columnNames.size(), '.'),
      m_failedByColumn(m_columnNames.size())
{
}

// Writes the number straight into the output buffer's room and commits only the bytes used.
// Failures wait in m_failures until recordEnded supplies the record number and decides whether the
// record is accepted.
void CsvAmounts::cellEnded(const CsvCell &cell)
{
    // The separator before an inserted field, the number, and room for two quotes.
    static_assert(1 + MaxResultLength + 2 <= OutputBuffer::MaxRoom);
    char *field = m_output.room(1 + MaxResultLength + 2);
    std::size_t size = 0;
    // The separator goes out before the cell is read, so a cell without a result still gets an
    // empty field and later columns stay aligned. With replace, size stays 0 and such a cell adds
    // nothing here.
    if (!m_request.replace)
        field[size++] = m_separator;
    // Only the first KeptBytes of a cell are here: ReadAmountCell refuses a longer one.
    const AmountCell read = ReadAmountCell(cell.text, m_convention);
    // Only a refused cell leaves a message; the other kinds that are not amounts pass silently.
    if (read.kind != AmountCell::Amount) [[unlikely]] {
        if (read.kind == AmountCell::Refused)
            m_failures.push_back({cell.column, std::string(cell.text), FaultMessage(read.fault)});
        m_output.commit(size);
        return;
    }
    // A negative currency means that the cell names none. A cell naming EUR in a column converted
    // from DEM is reported, not converted from the wrong currency.
    if (read.currency >= 0 && read.currency != m_request.source) [[unlikely]] {
        m_failures.push_back({cell.column, std::string(cell.text),
                              Quoted(read.currencyText) + " nennt " + std::string(CurrencyCode(read.currency))
                                  + ", die Spalte wird aber aus " + std::string(CurrencyCode(m_request.source))
                                  + " umgerechnet."});
        m_output.commit(size);
        return;
    }
    const ConversionWritten written =
        ConvertAmountInto(read.numberText(), m_request.source, m_request.target, m_request.decimals,
                          std::span<char, MaxResultLength>(field + size, MaxResultLength));
    if (written.ok()) [[likely]] {
        char *number = field + size;
        const std::size_t length = ShapeResult(number, written.length(), ResultForm::NumberOnly);
        char decimalSign = m_convention == DecimalConvention::Comma ? ',' : '.';
        // The file does not settle the sign here, so each column follows the last one seen in it,
        // starting with a point. After "1,5" a plain "100" in that column also gets a comma in its
        // result.
        if (m_convention == DecimalConvention::Either) {
            char &columnSign = m_decimalSigns[cell.column];
            if (read.decimalSign != 0)
                columnSign = read.decimalSign;
            decimalSign = columnSign;
        }
        if (decimalSign == ',')
            std::replace(number, number + length, '.', ',');
        // A decimal comma would split the field in a comma-separated file, so the number is
        // quoted. For "1,5" length is 3: the text moves up by one, the quotes land at 0 and 4, and
        // size grows by 2 + 3.
        if (m_separator == ',' && std::find(number, number + length, ',') != number + length) {
            std::memmove(number + 1, number, length);
            number[0] = number[length + 1] = '"';
            size += 2;
        }
        size += length;
    } else {
        m_failures.push_back({cell.column, std::string(cell.text), std::string(FailureMessage(written.failure()))});
    }
    // After a failed conversion size still excludes the number, so nothing written past it is
    // kept.
    m_output.commit(size);
}

bool CsvAmounts::recordEnded(std::uint64_t record, std::size_t fields)
{
    // A record with the wrong number of fields is refused as a whole: its cell failures are
    // dropped unprinted and uncounted, and the count is kept in m_refusedFields. A count of 0 is
    // let through.
    if (fields != 0 && fields != m_columnNames.size()) [[unlikely]] {
        m_refusedFields = fields;
        m_failures.clear();
        return false;
    }
    for (const Failure &failure : m_failures) {
        // Columns count from 0 inside and from 1 in messages, so index 2 is printed as "Spalte 3".
        PrintMessage("Datensatz " + std::to_string(record) + ", Spalte " + std::to_string(failure.column + 1) + " "
                     + Quoted(m_columnNames[failure.column]) + ": " + Quoted(failure.text) + ": " + failure.reason);
        ++m_failedByColumn[failure.column];
        ++m_failedCells;
    }
    m_failures.clear();
    return true;
}

void CsvAmounts::printSummary() const
{
    // Below this threshold the messages already printed for each cell have to suffice.
    if (m_failedCells < SummaryFrom)
        return;
    std::string text = std::to_string(m_failedCells) + " Zellen nicht umgerechnet:";
    const char *joint = " ";
    for (std::size_t column = 0; column < m_failedByColumn.size(); ++column) {
        if (m_failedByColumn[column] == 0)
            continue;
        // The joint is a blank before the first column listed and a comma with a blank before
        // later ones; columns without failures are skipped and do not change it.
        text += joint + std::to_string(m_failedByColumn[column]) + " in Spalte " + std::to_string(column + 1) + " "
                + Quoted(m_columnNames[column]);
        joint = ", ";
    }
    PrintMessage(text + ".");
}

} // namespace sorvani::cli
