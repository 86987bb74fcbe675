#pragma once

#include "ConvertAmount.h"

#include <array>
#include <string>
#include <string_view>

namespace sorvani::cli {

struct BatchFields {
    // The fields of a good line, in order, and how many there are.
    enum Field : std::size_t { Amount, Source, Target, Decimals, FieldCount };

    // The first KeptBytes bytes of each of the first FieldCount fields. No
    // field of a good line is longer than MaxAmountLength, and an amount of
    // MaxAmountLength + 1 bytes is already rejected, so the rest never matters.
    static constexpr std::size_t KeptBytes = MaxAmountLength + 1;

    std::array<std::string, FieldCount> fields;
    // Fields seen in the line so far; FieldCount + 1 stands for "more than FieldCount".
    std::size_t fieldsInLine = 1;
};

// Splits a byte stream into lines ('\n', a CR before it is dropped) of
// tab-separated fields, in chunks of any size. It never holds more than
// KeptBytes per field, so a line of any length costs no memory.
// An empty piece after the last '\n' is not a line.
class BatchLineSplitter {
public:
    template <class LineHandler>
    void feed(std::string_view bytes, LineHandler &&onLine)
    {
        while (!bytes.empty()) {
            std::size_t stop = 0;
            while (stop < bytes.size() && bytes[stop] != '\t' && bytes[stop] != '\n')
                ++stop;
            appendToField(bytes.substr(0, stop));
            if (stop == bytes.size())
                return;
            if (bytes[stop] == '\t') {
                startNextField();
            } else {
                onLine(finishLine());
                startNextLine();
            }
            bytes.remove_prefix(stop + 1);
        }
    }

    // Hands over a last line that had no '\n'.
    template <class LineHandler>
    void finish(LineHandler &&onLine)
    {
        if (m_lineStarted)
            onLine(finishLine());
        startNextLine();
    }

private:
    void appendToField(std::string_view bytes);
    void startNextField();
    const BatchFields &finishLine();
    void startNextLine();

    BatchFields m_line;
    bool m_lineStarted = false;
    bool m_endsWithCarriageReturn = false;
    bool m_fieldCut = false; // the current field had more than KeptBytes bytes
};

} // namespace sorvani::cli
