#include "vimble/core/CpuInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
using Registers = std::vector<Vimble::U32>; // eax, ebx, ecx, edx

// A processor made of fixed answers per leaf; leaf 2 may give a different
// answer on each read.
struct FakeProcessor
{
    std::map<Vimble::U32, Registers> leaves;
    std::vector<Registers> leaf2Reads;
    size_t leaf2ReadCount = 0;
};

FakeProcessor* g_Processor = nullptr;

void FakeCpuId(Vimble::U32 leaf, Vimble::U32 registers[4])
{
    Registers answer(4, 0u);
    if (leaf == 2 && !g_Processor->leaf2Reads.empty())
        answer = g_Processor->leaf2Reads[std::min(g_Processor->leaf2ReadCount++, g_Processor->leaf2Reads.size() - 1)];
    else if (auto found = g_Processor->leaves.find(leaf); found != g_Processor->leaves.end())
        answer = found->second;
    for (int i = 0; i < 4; ++i)
        registers[i] = answer[static_cast<size_t>(i)];
}

Registers VendorLeaf(Vimble::U32 highestLeaf, const char (&vendor)[13])
{
    Vimble::U32 words[3];
    std::memcpy(words, vendor, 12);
    return {highestLeaf, words[0], words[2], words[1]}; // text in ebx, edx, ecx
}

// Leaf 1 with family and model, and the line-flush size when lineFlush is set.
Registers SignatureLeaf(Vimble::U32 family, Vimble::U32 model, Vimble::U32 lineFlushSize = 0)
{
    const Vimble::U32 edx = lineFlushSize ? 1u << 19 : 0u;
    return {(family << 8) | (model << 4), lineFlushSize << 8, 0u, edx};
}

Vimble::CpuInfo Identify(FakeProcessor& processor)
{
    g_Processor = &processor;
    Vimble::CpuInfo info{};
    Vimble::ReadProcessorIdentification(&FakeCpuId, info);
    g_Processor = nullptr;
    return info;
}
} // namespace

TEST(CpuInfoTest, VendorTextNamesTheVendor)
{
    struct Case
    {
        const char vendor[13];
        Vimble::CpuVendor expected;
    };
    using V = Vimble::CpuVendor;
    const Case cases[] = {
        {"GenuineIntel", V::Intel},
        {"UMC UMC UMC ", V::Umc},
        {"AuthenticAMD", V::Amd},
        {"AMD ISBETTER", V::Amd},
        {"CyrixInstead", V::Cyrix},
        {"NexGenDriven", V::NexGen},
        {"CentaurHauls", V::Centaur},
        {"RiseRiseRise", V::Rise},
        {"GenuineTMx86", V::Transmeta},
        {"TransmetaCPU", V::Transmeta},
        {"Geode By NSC", V::NationalSemiconductor},
        {"HygonGenuine", V::Other},
        {"genuineintel", V::Other},
    };
    for (const Case& c : cases)
    {
        FakeProcessor processor;
        processor.leaves[0] = VendorLeaf(0, c.vendor);
        EXPECT_EQ(Identify(processor).m_Vendor, c.expected) << c.vendor;
    }
}

TEST(CpuInfoTest, SignatureGivesFamilyModelAndCacheLine)
{
    struct Case
    {
        Registers leaf1;
        Vimble::U32 family;
        Vimble::U32 model;
        Vimble::U32 cacheLine;
    };
    const Case cases[] = {
        {SignatureLeaf(6, 0xE, 8), 6, 0xE, 64},
        {SignatureLeaf(15, 2, 0), 15, 2, 0},                    // no line-flush feature: unknown
        {{0x000306A9u, 0x00100800u, 0u, 0u}, 6, 0xA, 0},        // size field without the feature bit
        {{0x0FF00F41u, 0x00000400u, 0u, 1u << 19}, 0xF, 4, 32}, // extended family bits ignored
    };
    for (const Case& c : cases)
    {
        FakeProcessor processor;
        processor.leaves[0] = VendorLeaf(1, "CentaurHauls");
        processor.leaves[1] = c.leaf1;
        const Vimble::CpuInfo info = Identify(processor);
        EXPECT_EQ(info.m_Family, c.family);
        EXPECT_EQ(info.m_Model, c.model);
        EXPECT_EQ(info.m_CacheLineSize, c.cacheLine);
    }
}

TEST(CpuInfoTest, CacheSizesComeFromTheLeavesTheProcessorMayAnswer)
{
    struct Case
    {
        const char* name;
        const char vendor[13];
        Vimble::U32 family;
        Vimble::U32 model;
        Vimble::U32 highestExtendedLeaf;
        std::vector<Registers> leaf2Reads;
        Vimble::S32 l1;
        Vimble::S32 l2;
        Vimble::S32 l3;
    };
    // Extended leaves: 64 KB data + 64 KB instruction, 512 KB second level.
    const Case cases[] = {
        {"AMD reads the extended leaves", "AuthenticAMD", 15, 1, 0x80000008u, {}, 128, 512, -1},
        {"only leaf 5 available", "AuthenticAMD", 6, 6, 0x80000005u, {}, 128, -1, -1},
        {"old AMD falls back to descriptors",
         "AuthenticAMD",
         5,
         5,
         0x80000008u,
         {{0x00006601u, 0, 0, 0x00000043u}},
         8,
         512,
         -1},
        {"old Cyrix", "CyrixInstead", 6, 4, 0x80000008u, {{0x00000001u, 0, 0, 0x00000022u}}, -1, -1, 512},
        {"old Centaur", "CentaurHauls", 5, 7, 0x80000008u, {{0x00000001u, 0, 0, 0}}, -1, -1, -1},
        {"old Transmeta", "GenuineTMx86", 4, 9, 0x80000008u, {{0x00000001u, 0, 0, 0x00000040u}}, -1, 0, -1},
        {"extended leaves missing", "RiseRiseRise", 6, 0, 0x80000004u, {{0x00000001u, 0, 0, 0x000C0600u}}, 24, -1, -1},
        {"Intel below family 15: descriptors",
         "GenuineIntel",
         6,
         15,
         0x80000008u,
         {{0x665B5001u, 0, 0, 0x007A7040u}},
         8,
         256,
         -1},
        {"the largest size of a level wins",
         "GenuineIntel",
         6,
         15,
         0x80000008u,
         {{0x45424101u, 0x0000297Au, 0, 0x00000023u}},
         -1,
         2048,
         4096},
        {"a trace cache alone is the first level",
         "GenuineIntel",
         6,
         15,
         0x80000008u,
         {{0x00007101u, 0x00007000u, 0, 0}},
         16,
         -1,
         -1},
        {"no second level unless another size is named",
         "GenuineIntel",
         6,
         15,
         0x80000008u,
         {{0x00404101u, 0, 0, 0}},
         -1,
         128,
         -1},
        {"leaf 2 read as often as its count says",
         "GenuineIntel",
         6,
         15,
         0x80000008u,
         {{0x00000A02u, 0, 0, 0x00000042u}, {0x00000002u, 0x00000045u, 0x00000008u, 0x00000025u}},
         24,
         2048,
         2048},
        {"an unknown descriptor leaves all unknown",
         "GenuineIntel",
         6,
         15,
         0x80000008u,
         {{0x00FF6601u, 0, 0, 0x00000043u}},
         -1,
         -1,
         -1},
        {"translation-buffer descriptors change nothing",
         "GenuineIntel",
         6,
         15,
         0x80000008u,
         {{0x5B500401u, 0x9B96905Du, 0x03025251u, 0x5C010043u}},
         -1,
         512,
         -1},
        {"Intel family 15 reads the extended leaves",
         "GenuineIntel",
         15,
         2,
         0x80000008u,
         {{0x00FF0001u, 0, 0, 0}},
         128,
         512,
         -1},
    };
    for (const Case& c : cases)
    {
        FakeProcessor processor;
        processor.leaves[0] = VendorLeaf(2, c.vendor);
        processor.leaves[1] = SignatureLeaf(c.family, c.model);
        processor.leaves[0x80000000u] = {c.highestExtendedLeaf, 0, 0, 0};
        processor.leaves[0x80000005u] = {0, 0, 0x40020140u, 0x40020140u};
        processor.leaves[0x80000006u] = {0, 0, 0x02006140u, 0};
        processor.leaf2Reads = c.leaf2Reads;
        const Vimble::CpuInfo info = Identify(processor);
        EXPECT_EQ(info.m_L1CacheSize, c.l1) << c.name;
        EXPECT_EQ(info.m_L2CacheSize, c.l2) << c.name;
        EXPECT_EQ(info.m_L3CacheSize, c.l3) << c.name;
        if (c.leaf2Reads.size() > 1)
        {
            EXPECT_EQ(processor.leaf2ReadCount, c.leaf2Reads.size()) << c.name;
        }
    }
}

TEST(CpuInfoTest, RecordOfThisMachine)
{
    const Vimble::CpuInfo& info = Vimble::GetCpuInfo();
    EXPECT_EQ(&info, &Vimble::GetCpuInfo());
    EXPECT_GE(info.m_LogicalProcessorCount, 1u);
    EXPECT_EQ(info.m_AffinityProcessorCount, info.m_LogicalProcessorCount);
    EXPECT_GE(info.m_AllocationGranularity, 4096u);
    EXPECT_LT(info.m_LowestApplicationAddress, info.m_HighestApplicationAddress);
    EXPECT_EQ(info.m_ApplicationAddressRange, info.m_HighestApplicationAddress - info.m_LowestApplicationAddress + 1);
    EXPECT_STREQ(info.m_NetworkPathPrefix, "\\\\");
    EXPECT_STREQ(info.m_LogicalDrives, "/");
    EXPECT_EQ(info.m_LogicalDrives[2], '\0');
}
