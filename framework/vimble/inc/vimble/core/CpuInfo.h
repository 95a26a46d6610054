// Description of the machine's processors and address space: counts, cache
// sizes from the processor identification instruction, vendor, family and
// model, address range and the file-system roots. Built once on first use by
// GetCpuInfo (during start-up), read-only afterwards.
#pragma once

#include "vimble/core/Types.h"

#include <cstdint>

namespace Vimble
{
enum class CpuVendor : U32
{
    Amd = 0,
    Intel = 1,
    NationalSemiconductor = 2,
    Umc = 3,
    Cyrix = 4,
    NexGen = 5,
    Centaur = 6,
    Rise = 7,
    Transmeta = 8,
    Other = 9,
};

struct CpuInfo
{
    U32 m_LogicalProcessorCount;
    U32 m_AffinityProcessorCount; // processors of affinity masks, the same value
    U32 m_CacheLineSize;          // bytes; 0 when unknown
    S32 m_L1CacheSize;            // kilobytes, instruction plus data; -1 when unknown
    S32 m_L2CacheSize;            // kilobytes; -1 when unknown
    S32 m_L3CacheSize;            // kilobytes; -1 when unknown
    U32 m_AllocationGranularity;
    std::uintptr_t m_ApplicationAddressRange;
    std::uintptr_t m_LowestApplicationAddress;
    std::uintptr_t m_HighestApplicationAddress;
    U32 m_Family; // 4 bits of the signature
    U32 m_Model;  // 4 bits of the signature
    CpuVendor m_Vendor;
    char m_NetworkPathPrefix[3]; // "\\\\"
    char m_LogicalDrives[252];   // zero-terminated strings, ended by an empty one
};

const CpuInfo& GetCpuInfo();

// Runs the identification instruction for leaf: eax, ebx, ecx, edx.
using CpuIdFunction = void (*)(U32 leaf, U32 registers[4]);

// Fills the processor part of info (cache line and cache sizes, family, model,
// vendor) from cpuId: the processor's own in GetCpuInfo.
void ReadProcessorIdentification(CpuIdFunction cpuId, CpuInfo& info);
} // namespace Vimble
