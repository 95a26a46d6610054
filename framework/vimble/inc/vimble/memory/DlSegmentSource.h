// Where the general heap (DlMallocState) gets its address space: segments
// for its chunks and mappings of their own for large blocks, each a run of
// committed pages handed out and taken back whole. MemAllocDl283 serves them
// from the page hooks; tests may serve them from anywhere. Called under the
// heap's lock.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
class DlSegmentSource
{
public:
    // Committed read-write pages of size bytes (a multiple of 4096),
    // from the top of the address space when topDown is set; null when refused.
    virtual void* Map(U32 size, bool topDown) = 0;
    // Gives back a run that Map answered. False, giving back nothing, when
    // base and size are not such a run.
    virtual bool Unmap(void* base, U32 size) = 0;
    // True when address lies in a run that Map answered and Unmap did not take
    // back: the heap reads no header it has not checked this way.
    virtual bool Owns(const void* address) const = 0;

protected:
    DlSegmentSource() = default;
    ~DlSegmentSource() = default;
    DlSegmentSource(const DlSegmentSource&) = default;
    DlSegmentSource& operator=(const DlSegmentSource&) = default;
};
} // namespace Vimble
