#include "vimble/memory/MemSysPage.h"

#include "MemSysArena.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/memory/MemInterface.h"
#include "vimble/memory/MemOutOfMemory.h"

#include <cstdint>

namespace Vimble
{
namespace
{
static_assert(MemSysPage::ARENA_SIZE == MemSysArena::ARENA_SIZE);

void* AllocateFromArena(MemSysArena& arena, void* address, U32 size, U32 flags)
{
    void* result = address;
    if (flags & MemPageInterface::PAGE_RESERVE)
        result = arena.Reserve(address, size, (flags & MemPageInterface::PAGE_TOP_DOWN) != 0);
    else if (address)
        result = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(address) &
                                         ~std::uintptr_t{VIMBLE_HW_MEM_PAGE_SIZE - 1});
    if (!result || !(flags & MemPageInterface::PAGE_COMMIT))
        return result;
    // At an address the bytes asked for are committed; elsewhere the
    // reservation's first bytes.
    if (arena.Commit(address ? address : result, size))
        return result;
    if (flags & MemPageInterface::PAGE_RESERVE)
        arena.Release(result);
    return nullptr;
}
} // namespace

MemSysPage* MemSysPage::ms_Instance = nullptr;

MemSysPage::MemSysPage()
{
    MemSysArena::Get();
    ms_Instance = this;
}

MemSysPage::~MemSysPage()
{
    ms_Instance = SingletonShutDownMark<MemSysPage>();
}

MemSysPage* MemSysPage::GetInstance()
{
    VIMBLE_CHECK_SINGLETON(MemSysPage, ms_Instance);
    return ms_Instance;
}

const U8* MemSysPage::GetArenaBase()
{
    return MemSysArena::GetBase();
}

void* MemSysPage::AllocPage(void* address, U32 size, U32 flags)
{
    if (!address)
        flags |= PAGE_RESERVE;
    for (bool retried = false;; retried = true)
    {
        void* const pages = AllocateFromArena(MemSysArena::Get(), address, size, flags);
        if (pages || retried ||
            !MemHandleOutOfMemory(VIMBLE_OOM_PAGE_REQUEST, size, this, "MemSysPage::AllocPage", "Page"))
            return pages;
    }
}

void MemSysPage::FreePage(void* address, U32 size, U32 flags)
{
    MemSysArena& arena = MemSysArena::Get();
    if (flags == PAGE_DECOMMIT)
    {
        const bool decommitted = arena.Decommit(address, size);
        VIMBLE_ASSERT_MSG(decommitted, "MemSysPage: decommit of pages outside one reservation");
    }
    else
    {
        const bool released = arena.Release(address);
        VIMBLE_ASSERT_MSG(released, "MemSysPage: release of an address that starts no reservation");
    }
}

bool MemSysPage::Query(const void* address, PageInfo& info) const
{
    return MemSysArena::Get().Query(address, info);
}

bool MemSysPage::ProtectReadOnly(void* address, U32 size)
{
    const bool ret = MemSysArena::Get().Protect(address, size, false);
    VIMBLE_ASSERT(ret);
    return ret;
}

bool MemSysPage::ProtectReadWrite(void* address, U32 size)
{
    const bool ret = MemSysArena::Get().Protect(address, size, true);
    VIMBLE_ASSERT(ret);
    return ret;
}

bool MemSysPage::SupportsFlags(U32 flags) const
{
    return (flags & ~(PAGE_RESERVE | PAGE_COMMIT | PAGE_TOP_DOWN)) == 0;
}
} // namespace Vimble
