// SPDX-License-Identifier: MIT
#include "CsvAmounts.h"

#include "CsvConversion.h"
#include "CurrencySigns.h"
#include "OutputBuffer.h"
#include "ResultForm.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace sorvani::cli {

namespace {

// Turns each cell the stream hands over into a converted field in the output buffer and collects
// what failed until its record ends. cellEnded() sends plain numbers straight to writeAmount() and
// other cells through writeReadAmount(); both return 0 bytes when there is no number, which leaves
// the field empty. With a source column, cells that come before the currency hold a place in the
// output, and readSource() fills those places once the currency is known. recordEnded() resets the
// state of the record and prints its failures, and the counts it keeps feed printSummary().
DecimalConvention ConventionOf(const CsvRequest &request, char separator)
{
    const char sign = request.decimalSign ? *request.decimalSign : separator == ';' ? ',' : separator == ',' ? '.' : 0;
    return sign == ',' ? DecimalConvention::Comma : sign == '.' ? DecimalConvention::Point : DecimalConvention::Either;
}

// NotAnAmount falls out of the switch to the conversion's own message, so a cell refused while
// reading and a number refused as invalid by the conversion are worded alike.
std::string FaultMessage(CellFault fault)
{
    switch (fault) {
    case CellFault::NotAnAmount:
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

// The vectors sized by column read m_columnNames, not the parameter, which has been moved from by
// then. This relies on m_columnNames being declared before them in the class. The request and the
// output are held by reference and must outlive this object.
CsvAmounts::CsvAmounts(const CsvRequest &request, char separator, std::vector<std::string> columnNames,
                       std::optional<std::size_t> sourceColumn, OutputBuffer &output)
    : m_request(request), m_separator(separator), m_convention(ConventionOf(request, separator)),
      m_columnNames(std::move(columnNames)), m_sourceColumn(sourceColumn), m_output(output),
      m_decimalSigns(m_columnNames.size(), '.'), m_failedByColumn(m_columnNames.size())
{
}

// The plain numbers that most cells are go straight to the conversion; the
// rest are read in full, out of line.
[[gnu::always_inline]] inline std::size_t CsvAmounts::writeField(std::size_t column, std::string_view text,
                                                                 CurrencyIndex source, char *field)
{
    // cellEnded() asks the buffer for one whole field at once, so the largest field has to fit
    // into a single room().
    static_assert(FieldRoom <= OutputBuffer::MaxRoom);
    std::size_t size = 0;
    // A result that is added beside the column brings its own separator; one that replaces the
    // column does not. emptyField() follows the same rule, so a cell without a number yields
    // exactly those bytes.
    if (!m_request.replace)
        field[size++] = m_separator;
    // A sign of 0 is a whole number and still plain, hence >= 0. A negative source takes the slow
    // path even for a plain number, because the messages about a missing currency are made there.
    if (const int sign = PlainNumberSign(text, m_convention); sign >= 0 && source >= 0) [[likely]]
        return size + writeAmount(column, text, text, char(sign), source, field + size);
    return size + writeReadAmount(column, text, source, field + size);
}

std::size_t CsvAmounts::writeReadAmount(std::size_t column, std::string_view text, CurrencyIndex source,
                                        char *number)
{
    // Only the first KeptBytes of a cell are here: ReadAmountCell refuses a longer one.
    const AmountCell read = ReadAmountCell(text, m_convention);
    // The kind is tested before the currency, so an empty cell stays silent even in a record that
    // names no currency.
    if (read.kind != AmountCell::Amount) {
        if (read.kind == AmountCell::Refused)
            m_failures.push_back({column, std::string(text), FaultMessage(read.fault)});
        return 0;
    }
    // m_recordSourceEmpty is set only by readSource(), which runs only with a source column, so
    // m_sourceColumn has a value where the message uses it.
    if (source == NoCurrency) {
        // An unknown currency has its own message; an empty one is named here.
        if (m_recordSourceEmpty)
            m_failures.push_back({column, std::string(text),
                                  "Der Datensatz nennt keine Währung: Spalte " + std::to_string(*m_sourceColumn + 1)
                                      + " " + Quoted(m_columnNames[*m_sourceColumn]) + " ist leer."});
        return 0;
    }
    // A currency beside the number must agree with the source and never overrides it: "12,50 DM"
    // passes when the source is DEM and fails when it is FRF. Without a currency in the cell,
    // read.currency is -1 and the test is skipped.
    if (read.currency >= 0 && read.currency != source) {
        const std::string named = Quoted(read.currencyText) + " nennt " + std::string(CurrencyCode(read.currency));
        m_failures.push_back({column, std::string(text),
                              m_sourceColumn ? named + ", der Datensatz aber " + std::string(CurrencyCode(source)) + "."
                                             : named + ", die Spalte wird aber aus " + std::string(CurrencyCode(source))
                                                   + " umgerechnet."});
        return 0;
    }
    // The conversion gets the cleaned number, such as "1234,56" for "1.234,56", while text stays
    // as the cell wrote it for a failure message.
    return writeAmount(column, text, read.numberText(), read.decimalSign, source, number);
}

[[gnu::always_inline]] inline std::size_t CsvAmounts::writeAmount(std::size_t column, std::string_view text,
                                                                  std::string_view amount, char cellSign,
                                                                  CurrencyIndex source, char *number)
{
    // The span covers the bare number only. The other three bytes of FieldRoom are for the
    // separator and the two quotes that may be added below.
    const ConversionWritten written = ConvertAmountInto(amount, source, m_request.target, m_request.decimals,
                                                        std::span<char, MaxResultLength>(number, MaxResultLength));
    if (!written.ok()) [[unlikely]] {
        m_failures.push_back({column, std::string(text), std::string(FailureMessage(written.failure()))});
        return 0;
    }
    const std::size_t length = ShapeResult(number, written.length(), ResultForm::NumberOnly);
    char decimalSign = m_convention == DecimalConvention::Comma ? ',' : '.';
    // The last sign is remembered per column: after 8,99 a cell 100 has cellSign 0, keeps the
    // comma, and a result of 51.13 is written as 51,13.
    if (m_convention == DecimalConvention::Either) {
        char &columnSign = m_decimalSigns[column];
        if (cellSign != 0)
            columnSign = cellSign;
        decimalSign = columnSign;
    }
    // The result has the sign the cell wrote, or the point.
    if (const char resultSign = cellSign == ',' ? ',' : '.'; resultSign != decimalSign)
        std::replace(number, number + length, resultSign, decimalSign);
    // This needs a decimal comma in a file separated by ','. Without the quotes 4,6 would be read
    // as two fields. The text shifts by one byte onto itself, hence memmove: 4,6 has length 3, the
    // quotes go to 0 and 4, and 5 bytes are returned.
    if (m_separator == ',' && std::find(number, number + length, ',') != number + length) {
        std::memmove(number + 1, number, length);
        number[0] = number[length + 1] = '"';
        return length + 2;
    }
    return length;
}

void CsvAmounts::readSource(const CsvCell &cell)
{
    std::string_view text = cell.text;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // The lookup uses the trimmed text, whereas a failure quotes the cell untrimmed.
    m_recordSource = FindCurrencySign(text);
    m_recordSourceEmpty = text.empty();
    // A failed lookup must not stay at -1, which is NotReadYet: the later cells of the record
    // would then queue in m_waiting after the loop below has already run.
    if (m_recordSource < 0) {
        m_recordSource = NoCurrency;
        if (!m_recordSourceEmpty)
            m_failures.push_back({cell.column, std::string(cell.text),
                                  "Unbekannte Währung; bekannt sind die Codes, die --list zeigt, und Zeichen wie DM, "
                                  "öS, bfr, FF, Lit, hfl, Pts, Esc, Dr, IR£, lfr, mk und €."});
    }
    // The cells before this one wait for it, each as an empty field; the
    // last first, so that the places of the others stay where they are.
    // Where the record has been written in part already, the empty field
    // stays, and the record keeps all its fields.
    for (auto waiting = m_waiting.rbegin(); waiting != m_waiting.rend(); ++waiting) {
        char field[FieldRoom];
        // A cell that has just failed for its own reason gets no second message when its place can
        // no longer be filled.
        const std::size_t failuresBefore = m_failures.size();
        const std::size_t size = writeField(waiting->column, waiting->text, m_recordSource, field);
        // The bytes replaced are those cellEnded() appended for this cell: one separator, which
        // the new field brings again, or none with replace.
        if (!m_output.replaceInLine(waiting->offset, emptyField().size(), std::string_view(field, size))
            && m_failures.size() == failuresBefore)
            m_failures.push_back({waiting->column, waiting->text,
                                  "Der Datensatz ist länger als die " + std::to_string(CsvRecordHold >> 20)
                                      + " MiB, die zurückgehalten werden, bis seine Währung gelesen ist; "
                                        "die Zelle bleibt leer."});
    }
    m_waiting.clear();
}

void CsvAmounts::cellEnded(const CsvCell &cell)
{
    if (m_sourceColumn) [[unlikely]] {
        // The currency cell writes no field of its own; it only settles the cells before and after
        // it.
        if (cell.column == *m_sourceColumn) {
            readSource(cell);
            return;
        }
        if (m_recordSource == NotReadYet) {
            // The offset is taken before the empty field is appended, so it points at the start of
            // that field. The text is copied because it is read only after later cells have
            // arrived.
            m_waiting.push_back({cell.column, std::string(cell.text), m_output.lineSize()});
            m_output.append(emptyField());
            return;
        }
    }
    // FieldRoom is the upper bound, and only the bytes really written are committed. writeField()
    // must not touch m_output itself while it fills this room.
    char *field = m_output.room(FieldRoom);
    m_output.commit(writeField(cell.column, cell.text, m_sourceColumn ? m_recordSource : m_request.source, field));
}

bool CsvAmounts::recordEnded(std::uint64_t record, std::size_t fields)
{
    // The reset comes before the field count is checked, so it also happens for a refused record,
    // which may have ended before its currency cell.
    if (m_sourceColumn) [[unlikely]] {
        m_recordSource = NotReadYet;
        m_waiting.clear();
    }
    // A count of 0 is let through. For a refused record the collected failures are dropped, so
    // they are neither printed nor counted.
    if (fields != 0 && fields != m_columnNames.size()) [[unlikely]] {
        m_refusedFields = fields;
        m_failures.clear();
        return false;
    }
    // With the currency in column 4, its own failure is stored first and those of the waiting
    // cells follow backwards, as 4, 3, 1; sorting prints them as 1, 3, 4.
    if (m_failures.size() > 1) [[unlikely]] // cells that waited for their currency come last
        std::stable_sort(m_failures.begin(), m_failures.end(),
                         [](const Failure &a, const Failure &b) { return a.column < b.column; });
    for (const Failure &failure : m_failures) {
        PrintMessage("Datensatz " + std::to_string(record) + ", Spalte " + std::to_string(failure.column + 1) + " "
                     + Quoted(m_columnNames[failure.column]) + ": " + Quoted(failure.text) + ": " + failure.reason);
        // Failures are counted here and not where they arise, so allConverted() and the summary
        // cover exactly the messages printed.
        ++m_failedByColumn[failure.column];
        ++m_failedCells;
    }
    m_failures.clear();
    return true;
}

void CsvAmounts::printSummary() const
{
    // Nine failed cells print nothing more; the tenth brings the summary.
    if (m_failedCells < SummaryFrom)
        return;
    std::string text = std::to_string(m_failedCells) + " Zellen nicht umgerechnet:";
    const char *joint = " ";
    for (std::size_t column = 0; column < m_failedByColumn.size(); ++column) {
        if (m_failedByColumn[column] == 0)
            continue;
        text += joint + std::to_string(m_failedByColumn[column]) + " in Spalte " + std::to_string(column + 1) + " "
                + Quoted(m_columnNames[column]);
        joint = ", ";
    }
    PrintMessage(text + ".");
}

} // namespace sorvani::cli
