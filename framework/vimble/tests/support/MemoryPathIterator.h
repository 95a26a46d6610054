// Test helper: the folder iterator of MemoryDevice. It lists the entries it
// was given and points its own path object at each in turn.
#pragma once

#include "vimble/device/PathIterator.h"

#include <string>
#include <vector>

namespace VimbleTest
{
class MemoryPathIterator : public Vimble::PathIterator
{
public:
    // Entries are full path texts, visited in order. Before the first entry
    // and after the last, the path object names the folder.
    MemoryPathIterator(const std::string& folder, std::vector<std::string> entries);
    ~MemoryPathIterator() override;

    void Next() override;
    bool IsValid() const override { return m_Index < m_Entries.size(); }

private:
    void Point();

    std::vector<std::string> m_Entries;
    std::size_t m_Index = 0;
};
} // namespace VimbleTest
