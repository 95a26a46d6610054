// The record of one segment of a general heap (DlMallocState): where its pages
// start, how many bytes they span and the next record of the heap's list.
// Records live outside the segments, in the heap's 24-byte record pool.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
struct DlSegment
{
    U8* m_Base;
    U32 m_Size;
    DlSegment* m_Next;

    U8* End() const { return m_Base + m_Size; }
};

static_assert(sizeof(DlSegment) == 24, "segment records come from a pool of 24-byte blocks");
} // namespace Vimble
