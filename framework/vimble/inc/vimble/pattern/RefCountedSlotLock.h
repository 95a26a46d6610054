// Guard of a shared RefCountedPtr slot: held while a reference is taken from
// the slot and while the slot is swapped, so that the object a reader found
// cannot lose its last reference before the reader's own is added. The slots
// share a small pool of spin locks chosen by address; any thread may hold one.
#pragma once

#include "vimble/core/Types.h"

#include <atomic>

namespace Vimble
{
class RefCountedSlotLock
{
public:
    explicit RefCountedSlotLock(const void* slot);
    ~RefCountedSlotLock();
    RefCountedSlotLock(const RefCountedSlotLock&) = delete;
    RefCountedSlotLock& operator=(const RefCountedSlotLock&) = delete;

private:
    std::atomic_flag& m_Flag;
};
} // namespace Vimble
