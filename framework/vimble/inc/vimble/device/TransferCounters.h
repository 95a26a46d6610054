// Bytes read and written through a file, or by the closed files of a device:
// the file counts as it goes, and the device manager adds a file's counts to
// its device when the file is closed. Owned by the file or device it counts.
#pragma once

#include "vimble/core/StatCounter.h"

namespace Vimble
{
struct TransferCounters
{
    void Add(const TransferCounters& other)
    {
        m_Read.Add(other.m_Read);
        m_Written.Add(other.m_Written);
    }

    StatCounter m_Read;
    StatCounter m_Written;
};
} // namespace Vimble
