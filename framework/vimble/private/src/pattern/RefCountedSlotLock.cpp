#include "vimble/pattern/RefCountedSlotLock.h"

#include "vimble/core/Platform.h"

#include <cstdint>

namespace Vimble
{
namespace
{
constexpr U32 SlotLockCount = 64;

// One lock per cache line, so that slots of different locks do not contend.
struct alignas(64) SlotLockEntry
{
    std::atomic_flag m_Flag;
};

SlotLockEntry g_SlotLocks[SlotLockCount];

std::atomic_flag& FlagOf(const void* slot)
{
    // Slots are pointer-aligned: the low bits carry nothing.
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(slot);
    return g_SlotLocks[(address / sizeof(void*)) % SlotLockCount].m_Flag;
}
} // namespace

RefCountedSlotLock::RefCountedSlotLock(const void* slot)
    : m_Flag(FlagOf(slot))
{
    // Held for a few instructions only: wait without a write, yield between tries.
    while (m_Flag.test_and_set(std::memory_order_acquire))
    {
        while (m_Flag.test(std::memory_order_relaxed))
            Platform::YieldProcessor();
    }
}

RefCountedSlotLock::~RefCountedSlotLock()
{
    m_Flag.clear(std::memory_order_release);
}
} // namespace Vimble
