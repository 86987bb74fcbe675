// SPDX-License-Identifier: MIT
#include "CsvColumns.h"

#include "Messages.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace sorvani::cli {
namespace {

// Finds the columns a user asked for by trying each text both as a header name and as a 1-based
// number. ResolveColumns() returns at the first text that fits no column, fits more than one or
// repeats one, with a sentence that Described() and NotFound() help to word. Otherwise it collects
// 0-based indexes and sorts them at the end.
std::string Described(std::size_t column, std::span<const CsvHeaderField> header)
{
    return "Spalte " + std::to_string(column + 1) + " " + Quoted(header[column].name);
}

// The whole text must be an unsigned number: "2a", "+2", " 2" and a value too large for size_t
// give nothing, while "02" gives 2. Zero is returned as a number, and the caller's range check
// rejects it.
std::optional<std::size_t> Number(std::string_view text)
{
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

std::string NotFound(std::string_view asked, std::span<const CsvHeaderField> header)
{
    // A header of 15 columns lists 12 and ends with "und 3 weitere".
    constexpr std::size_t MaxListed = 12;
    std::string text = "Die Kopfzeile hat keine Spalte " + Quoted(asked) + "; ihre Spalten sind";
    for (std::size_t column = 0; column < std::min(header.size(), MaxListed); ++column)
        text += (column == 0 ? " " : ", ") + std::to_string(column + 1) + " " + Quoted(header[column].name);
    if (header.size() > MaxListed)
        text += " und " + std::to_string(header.size() - MaxListed) + " weitere";
    // Bank exports put an account and a period above the header.
    return text + ". Steht die Kopfzeile weiter unten, nennt --header ihren Datensatz.";
}

} // namespace

std::variant<std::vector<std::size_t>, std::string> ResolveColumns(std::span<const std::string_view> asked,
                                                                   std::span<const CsvHeaderField> header)
{
    std::vector<std::size_t> columns;
    for (const std::string_view name : asked) {
        std::vector<std::size_t> named;
        for (std::size_t column = 0; column < header.size(); ++column)
            if (header[column].name == name)
                named.push_back(column);
        // This comes before the number is considered, so a name that occurs twice is refused even
        // if it could also be read as a column number.
        if (named.size() > 1)
            return "Die Kopfzeile hat mehrere Spalten " + Quoted(name) + " (Nummer "
                   + std::to_string(named[0] + 1) + " und " + std::to_string(named[1] + 1)
                   + "); nennen Sie die gemeinte mit ihrer Nummer.";
        const std::optional<std::size_t> number = Number(name);
        const bool numbered = number && *number >= 1 && *number <= header.size();
        // With the header "Datum;1", the text "1" means column 0 by number and column 1 by name,
        // and is refused. With "1;Betrag" both readings give column 0, and it is accepted.
        if (numbered && !named.empty() && named[0] != *number - 1)
            return "--column " + Quoted(name) + " ist mehrdeutig: " + Described(*number - 1, header) + " oder "
                   + Described(named[0], header) + ".";
        if (named.empty() && !numbered)
            return NotFound(name, header);
        const std::size_t column = named.empty() ? *number - 1 : named[0];
        // The comparison is made on resolved indexes, so "Betrag" and "2" for the same column
        // count as a repetition.
        if (std::find(columns.begin(), columns.end(), column) != columns.end())
            return Described(column, header) + " ist mehr als einmal angegeben.";
        columns.push_back(column);
    }
    // The order of asking is lost here: {"3", "1"} gives {0, 2}.
    std::sort(columns.begin(), columns.end());
    return columns;
}

} // namespace sorvani::cli
