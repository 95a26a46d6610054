// The system page layer: the page interface every allocator takes its pages
// from unless it was given another. It reserves, commits, decommits, releases,
// protects and describes pages of the process's page arena, a 4 GB address
// range reserved once and kept until the process ends (reservations in 64 KB
// granules, 4096-byte pages). A framework singleton, built first among the
// memory singletons; any thread may call it.
#pragma once

#include "vimble/memory/MemPageInterface.h"

namespace Vimble
{
class MemSysPage : public MemPageInterface
{
public:
    // Size of the page arena: exactly what the page marker maps.
    static constexpr U64 ARENA_SIZE = U64{1} << 32;

    // The first instance of the process reserves the arena.
    MemSysPage();
    ~MemSysPage() override;
    MemSysPage(const MemSysPage&) = delete;
    MemSysPage& operator=(const MemSysPage&) = delete;

    static MemSysPage* GetInstance();

    // A null address adds PAGE_RESERVE. A reservation at an address takes the
    // granules from that address (rounded down) on, or nothing; elsewhere it
    // goes where the arena's page reserve places it. PAGE_COMMIT commits the
    // pages covering the bytes asked for. When the arena refuses, the
    // out-of-memory handler is asked once whether to try again.
    void* AllocPage(void* address, U32 size, U32 flags) override;
    // PAGE_DECOMMIT decommits the pages covering the range (size 0: up to the end
    // of their reservation); any other value releases the whole reservation that
    // starts at address, whatever the size. A free that matches no reservation
    // is reported and changes nothing.
    void FreePage(void* address, U32 size, U32 flags) override;
    // Free pages: no allocation base, the free span. Reserved and committed pages:
    // their reservation's start and the span in the same state up to its end.
    // False outside the arena's pages.
    bool Query(const void* address, PageInfo& info) const override;
    // Committed pages only; a refusal is reported and answers false.
    bool ProtectReadOnly(void* address, U32 size) override;
    bool ProtectReadWrite(void* address, U32 size) override;
    // Reserve, commit and top-down.
    bool SupportsFlags(U32 flags) const override;

    // First byte of the page arena, null before the first page layer started or
    // when the system refused the arena. No lock: the page marker reads it on
    // every free.
    static const U8* GetArenaBase();

private:
    static MemSysPage* ms_Instance;
};
} // namespace Vimble
