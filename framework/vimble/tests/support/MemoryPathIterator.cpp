#include "support/MemoryPathIterator.h"

#include "vimble/device/Path.h"

namespace VimbleTest
{
MemoryPathIterator::MemoryPathIterator(const std::string& folder, std::vector<std::string> entries)
    : m_Entries(std::move(entries))
{
    m_pPath = new Vimble::Path(folder.c_str());
    Point();
}

MemoryPathIterator::~MemoryPathIterator()
{
    delete m_pPath;
}

void MemoryPathIterator::Next()
{
    if (IsValid())
        ++m_Index;
    Point();
}

void MemoryPathIterator::Point()
{
    if (IsValid())
        m_pPath->SetPath(m_Entries[m_Index].c_str());
}
} // namespace VimbleTest
