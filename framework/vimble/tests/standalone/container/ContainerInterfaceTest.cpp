#include "standalone/container/ContainerInterface.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using Vimble::ContainerInterface;

namespace
{
struct alignas(64) Line
{
    char m_Bytes[64];
};
} // namespace

TEST(ContainerInterfaceTest, StorageComesFromTheRunTimeWithTheElementsAlignment)
{
    ContainerInterface containerInterface;
    EXPECT_EQ(containerInterface.Allocate<int>(0, nullptr, nullptr), nullptr);
    EXPECT_EQ(containerInterface.Allocate<Line>(0x08000000u, nullptr, nullptr), nullptr); // 8 GB
    Line* const lines = containerInterface.Allocate<Line>(3, nullptr, "ignored");
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(lines) % 64, 0u);
    lines[2].m_Bytes[63] = 1;
    containerInterface.Free(lines);
    containerInterface.Free<int>(nullptr);
}

TEST(ContainerInterfaceTest, AssertReportsAndPrintsTheMessageOnTheStandardOutput)
{
    VimbleTest::RecordingAssertHandler asserts;
    testing::internal::CaptureStdout();
    ContainerInterface::Assert(true, "Index out of bound");
    ContainerInterface::Assert(false, nullptr);
    ContainerInterface::Assert(false, "Index out of bound");
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "Container Assert: Index out of bound\n");
    ASSERT_EQ(asserts.Count(), 2u);
    EXPECT_EQ(asserts.Records()[0].condition, "cond");
    EXPECT_EQ(asserts.Records()[0].message, "");
    EXPECT_EQ(asserts.Records()[1].message, "Index out of bound");
    EXPECT_EQ(asserts.Records()[1].line, 73u);
}
