#include "vimble/core/CpuInfo.h"

#include "vimble/core/Platform.h"

#include <algorithm>
#include <cstring>

namespace Vimble
{
namespace
{
CpuVendor DecodeVendor(const char (&text)[12])
{
    struct Name
    {
        const char* text;
        CpuVendor vendor;
    };
    static constexpr Name s_names[] = {
        {"GenuineIntel", CpuVendor::Intel},
        {"UMC UMC UMC ", CpuVendor::Umc},
        {"AuthenticAMD", CpuVendor::Amd},
        {"AMD ISBETTER", CpuVendor::Amd},
        {"CyrixInstead", CpuVendor::Cyrix},
        {"NexGenDriven", CpuVendor::NexGen},
        {"CentaurHauls", CpuVendor::Centaur},
        {"RiseRiseRise", CpuVendor::Rise},
        {"GenuineTMx86", CpuVendor::Transmeta},
        {"TransmetaCPU", CpuVendor::Transmeta},
        {"Geode By NSC", CpuVendor::NationalSemiconductor},
    };
    for (const Name& name : s_names)
    {
        if (std::memcmp(text, name.text, sizeof text) == 0)
            return name.vendor;
    }
    return CpuVendor::Other;
}

// Older processors of some vendors answer the extended cache leaves wrongly.
bool MayReadExtendedCacheLeaves(CpuVendor vendor, U32 family, U32 model)
{
    switch (vendor)
    {
    case CpuVendor::Amd:
        return !(family < 5 || (family == 5 && model < 6));
    case CpuVendor::Cyrix:
        return !(family < 5 || (family == 5 && model < 4) || (family == 6 && model < 5));
    case CpuVendor::Centaur:
        return !(family < 5 || (family == 5 && model < 8));
    case CpuVendor::Transmeta:
        return family >= 5;
    case CpuVendor::Intel:
        return family >= 15;
    default:
        return true;
    }
}

// Largest sizes named by the descriptor bytes of leaf 2, in kilobytes (the
// trace cache in thousands of operations); -1 where none was named.
struct DescriptorSizes
{
    S32 m_Instruction = -1;
    S32 m_Data = -1;
    S32 m_Trace = -1;
    S32 m_L2 = -1;
    S32 m_L3 = -1;
    bool m_NoL2 = false;
};

void Raise(S32& size, S32 value)
{
    size = std::max(size, value);
}

// False for a byte this table does not know.
bool ApplyDescriptor(U8 byte, DescriptorSizes& sizes)
{
    // clang-format off
    switch (byte)
    {
    case 0x06: Raise(sizes.m_Instruction, 8); return true;
    case 0x08: case 0x15: case 0x77: Raise(sizes.m_Instruction, 16); return true;
    case 0x0A: case 0x66: Raise(sizes.m_Data, 8); return true;
    case 0x0C: case 0x10: case 0x67: Raise(sizes.m_Data, 16); return true;
    case 0x68: Raise(sizes.m_Data, 32); return true;
    case 0x70: Raise(sizes.m_Trace, 12); return true;
    case 0x71: Raise(sizes.m_Trace, 16); return true;
    case 0x72: Raise(sizes.m_Trace, 32); return true;
    case 0x1A: Raise(sizes.m_L2, 96); return true;
    case 0x39: case 0x41: case 0x79: case 0x81: Raise(sizes.m_L2, 128); return true;
    case 0x3C: case 0x42: case 0x7A: case 0x7E: case 0x82: Raise(sizes.m_L2, 256); return true;
    case 0x43: case 0x7B: case 0x83: Raise(sizes.m_L2, 512); return true;
    case 0x44: case 0x7C: case 0x84: Raise(sizes.m_L2, 1024); return true;
    case 0x45: case 0x85: Raise(sizes.m_L2, 2048); return true;
    case 0x40: sizes.m_NoL2 = true; return true;
    case 0x22: Raise(sizes.m_L3, 512); return true;
    case 0x23: Raise(sizes.m_L3, 1024); return true;
    case 0x25: case 0x88: Raise(sizes.m_L3, 2048); return true;
    case 0x29: case 0x89: Raise(sizes.m_L3, 4096); return true;
    case 0x8D: Raise(sizes.m_L3, 3072); return true;
    case 0x8A: Raise(sizes.m_L3, 8192); return true;
    case 0x01: case 0x02: case 0x03: case 0x04:
    case 0x50: case 0x51: case 0x52:
    case 0x5B: case 0x5C: case 0x5D:
    case 0x90: case 0x96: case 0x9B:
        return true; // translation buffers
    default:
        return false;
    }
    // clang-format on
}

// Cache sizes from the descriptor bytes of leaf 2, read as often as the low
// byte of its first register says.
void ReadCacheDescriptors(CpuIdFunction cpuId, CpuInfo& info)
{
    DescriptorSizes sizes;
    U32 rounds = 1;
    for (U32 round = 0; round < rounds; ++round)
    {
        U32 registers[4];
        cpuId(2, registers);
        if (round == 0)
            rounds = registers[0] & 0xFFu;
        for (U32 index = 0; index < 4; ++index)
        {
            for (U32 shift = index == 0 ? 8u : 0u; shift < 32; shift += 8)
            {
                const U8 byte = static_cast<U8>(registers[index] >> shift);
                if (byte != 0 && !ApplyDescriptor(byte, sizes))
                    return; // unknown descriptor: all sizes stay unknown
            }
        }
    }

    if (sizes.m_Instruction >= 0 && sizes.m_Data >= 0)
        info.m_L1CacheSize = sizes.m_Instruction + sizes.m_Data;
    else if (sizes.m_Instruction >= 0 || sizes.m_Data >= 0)
        info.m_L1CacheSize = std::max(sizes.m_Instruction, sizes.m_Data);
    else
        info.m_L1CacheSize = sizes.m_Trace;
    info.m_L2CacheSize = sizes.m_L2 < 0 && sizes.m_NoL2 ? 0 : sizes.m_L2;
    info.m_L3CacheSize = sizes.m_L3;
}

CpuInfo BuildCpuInfo()
{
    CpuInfo info{};
    Platform::SystemInfo system{};
    Platform::GetSystemInfo(system);
    info.m_LogicalProcessorCount = system.m_ProcessorCount;
    info.m_AffinityProcessorCount = system.m_ProcessorCount;
    info.m_AllocationGranularity = system.m_AllocationGranularity;
    info.m_LowestApplicationAddress = system.m_LowestApplicationAddress;
    info.m_HighestApplicationAddress = system.m_HighestApplicationAddress;
    info.m_ApplicationAddressRange = system.m_HighestApplicationAddress - system.m_LowestApplicationAddress + 1;
    ReadProcessorIdentification(&Platform::CpuId, info);
    std::memcpy(info.m_NetworkPathPrefix, "\\\\", 3);
    Platform::GetLogicalDriveStrings(info.m_LogicalDrives, sizeof info.m_LogicalDrives);
    return info;
}
} // namespace

void ReadProcessorIdentification(CpuIdFunction cpuId, CpuInfo& info)
{
    U32 registers[4];
    cpuId(0, registers);
    const U32 highestBasicLeaf = registers[0];
    char vendorText[12];
    std::memcpy(vendorText, &registers[1], 4);
    std::memcpy(vendorText + 4, &registers[3], 4);
    std::memcpy(vendorText + 8, &registers[2], 4);
    info.m_Vendor = DecodeVendor(vendorText);

    info.m_Family = 0;
    info.m_Model = 0;
    info.m_CacheLineSize = 0;
    if (highestBasicLeaf >= 1)
    {
        cpuId(1, registers);
        info.m_Family = (registers[0] >> 8) & 0xFu;
        info.m_Model = (registers[0] >> 4) & 0xFu;
        constexpr U32 LineFlushFeature = 1u << 19;
        if (registers[3] & LineFlushFeature)
            info.m_CacheLineSize = 8u * ((registers[1] >> 8) & 0xFFu);
    }

    info.m_L1CacheSize = -1;
    info.m_L2CacheSize = -1;
    info.m_L3CacheSize = -1;
    if (MayReadExtendedCacheLeaves(info.m_Vendor, info.m_Family, info.m_Model))
    {
        constexpr U32 LeafNumberMask = 0x7FFFFFFFu;
        cpuId(0x80000000u, registers);
        const U32 highestExtendedLeaf = registers[0] & LeafNumberMask;
        if (highestExtendedLeaf >= (0x80000005u & LeafNumberMask))
        {
            cpuId(0x80000005u, registers);
            info.m_L1CacheSize = static_cast<S32>((registers[2] >> 24) + (registers[3] >> 24));
        }
        if (highestExtendedLeaf >= (0x80000006u & LeafNumberMask))
        {
            cpuId(0x80000006u, registers);
            info.m_L2CacheSize = static_cast<S32>(registers[2] >> 16);
        }
    }
    if (info.m_L1CacheSize == -1 && info.m_L2CacheSize == -1 && highestBasicLeaf >= 2)
        ReadCacheDescriptors(cpuId, info);
}

const CpuInfo& GetCpuInfo()
{
    static const CpuInfo s_info = BuildCpuInfo();
    return s_info;
}
} // namespace Vimble
