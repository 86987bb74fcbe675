#include "BatchLineSplitter.h"

#include <algorithm>

namespace sorvani::cli {

void BatchLineSplitter::appendToField(std::string_view bytes)
{
    if (bytes.empty())
        return;
    m_lineStarted = true;
    m_endsWithCarriageReturn = bytes.back() == '\r';
    if (m_line.count > BatchFields::Expected)
        return;
    std::string &field = m_line.text[m_line.count - 1];
    const std::size_t room = BatchFields::KeptBytes - field.size();
    field.append(bytes.substr(0, room));
    m_fieldCut = m_fieldCut || bytes.size() > room;
}

void BatchLineSplitter::startNextField()
{
    m_lineStarted = true;
    m_endsWithCarriageReturn = false;
    m_fieldCut = false;
    m_line.count = std::min(m_line.count + 1, BatchFields::Expected + 1);
}

const BatchFields &BatchLineSplitter::finishLine()
{
    // A cut field never kept its CR: there is nothing to drop.
    if (m_endsWithCarriageReturn && !m_fieldCut && m_line.count <= BatchFields::Expected)
        m_line.text[m_line.count - 1].pop_back();
    return m_line;
}

void BatchLineSplitter::startNextLine()
{
    for (std::string &field : m_line.text)
        field.clear();
    m_line.count = 1;
    m_lineStarted = false;
    m_endsWithCarriageReturn = false;
    m_fieldCut = false;
}

} // namespace sorvani::cli
