// SPDX-License-Identifier: MIT
#include "BatchLines.h"

#include <algorithm>
#include <cstring>

namespace sorvani::cli {

// Cuts a batch line into its tab-separated fields, at once or piece by piece. SplitLine() returns
// views into a line that lies whole in memory; LongLine::append() copies the start of each field
// that counts, and fields() then gives views of those copies. Both stop counting at one field too
// many.
BatchFields SplitLine(std::string_view line)
{
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    BatchFields split;
    for (std::size_t field = 0;; ++field) {
        const void *tab = std::memchr(line.data(), '\t', line.size());
        const std::size_t length = tab ? std::size_t(static_cast<const char *>(tab) - line.data()) : line.size();
        if (field == BatchFields::FieldCount) { // one field too many
            split.fieldsInLine = BatchFields::FieldCount + 1;
            return split;
        }
        split.fields[field] = line.substr(0, length);
        if (!tab) {
            split.fieldsInLine = field + 1;
            return split;
        }
        line.remove_prefix(length + 1);
    }
}

// A field may go on from one piece to the next: only a tab closes it, not the end of a piece.
void LongLine::append(std::string_view piece)
{
    while (!piece.empty()) {
        const void *tab = std::memchr(piece.data(), '\t', piece.size());
        const std::size_t length = tab ? std::size_t(static_cast<const char *>(tab) - piece.data()) : piece.size();
        if (m_fieldsInLine <= BatchFields::FieldCount) {
            const std::size_t field = m_fieldsInLine - 1;
            const std::size_t taken = std::min(length, BatchFields::KeptBytes - m_keptSize[field]);
            std::memcpy(m_kept[field].data() + m_keptSize[field], piece.data(), taken);
            m_keptSize[field] += taken;
        }
        // Counts the bytes that were not kept as well, for fields() to tell where the CR lies.
        m_currentFieldSize += length;
        if (length > 0)
            m_endsWithCarriageReturn = piece[length - 1] == '\r';
        if (!tab)
            return;
        m_fieldsInLine = std::min(m_fieldsInLine + 1, BatchFields::FieldCount + 1);
        m_currentFieldSize = 0;
        m_endsWithCarriageReturn = false;
        piece.remove_prefix(length + 1);
    }
}

BatchFields LongLine::fields() const
{
    BatchFields split;
    split.fieldsInLine = m_fieldsInLine;
    // With too many fields the views stay empty; the count alone makes it a bad line.
    if (m_fieldsInLine > BatchFields::FieldCount)
        return split;
    for (std::size_t field = 0; field < m_fieldsInLine; ++field)
        split.fields[field] = std::string_view(m_kept[field].data(), m_keptSize[field]);
    // The line's CR belongs to its last field; drop it unless it lies beyond the kept bytes.
    std::string_view &last = split.fields[m_fieldsInLine - 1];
    // "4\r" has size 2 and gives "4". The flag is set only after a byte was counted, so the size
    // is at least 1.
    if (m_endsWithCarriageReturn)
        last = last.substr(0, std::min(last.size(), m_currentFieldSize - 1));
    return split;
}

} // namespace sorvani::cli
