/*
 * Collects the pieces that feed cuts from the stream into the fields of one line. It keeps a
 * bounded part of each field, plus the flags needed to drop a final CR. The line object is reused,
 * so startNextLine must clear it before the next line's first piece.
 */
#include "BatchLineSplitter.h"

#include <algorithm>

namespace sorvani::cli {

void BatchLineSplitter::appendToField(std::string_view bytes)
{
    // An empty piece must leave the CR flag alone: when "\r" ends one chunk and "\n" opens the
    // next, the CR is still dropped.
    if (bytes.empty())
        return;
    m_lineStarted = true;
    m_endsWithCarriageReturn = bytes.back() == '\r';
    if (m_line.fieldsInLine > BatchFields::FieldCount)
        return;
    std::string &field = m_line.fields[m_line.fieldsInLine - 1];
    const std::size_t room = BatchFields::KeptBytes - field.size();
    field.append(bytes.substr(0, room));
    m_fieldCut = m_fieldCut || bytes.size() > room;
}

void BatchLineSplitter::startNextField()
{
    m_lineStarted = true;
    m_endsWithCarriageReturn = false;
    m_fieldCut = false;
    m_line.fieldsInLine = std::min(m_line.fieldsInLine + 1, BatchFields::FieldCount + 1);
}

const BatchFields &BatchLineSplitter::finishLine()
{
    // A cut field never kept its CR: there is nothing to drop.
    if (m_endsWithCarriageReturn && !m_fieldCut && m_line.fieldsInLine <= BatchFields::FieldCount)
        m_line.fields[m_line.fieldsInLine - 1].pop_back();
    return m_line;
}

void BatchLineSplitter::startNextLine()
{
    for (std::string &field : m_line.fields)
        field.clear();
    m_line.fieldsInLine = 1;
    m_lineStarted = false;
    m_endsWithCarriageReturn = false;
    m_fieldCut = false;
}

} // namespace sorvani::cli
