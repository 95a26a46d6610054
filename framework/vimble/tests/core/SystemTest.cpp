#include "vimble/core/System.h"

#include "support/RecordingAssertHandler.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

namespace
{
// Two pages of fresh mapping with the given protections; unmapped at the end.
class TwoPages
{
public:
    TwoPages(int firstProtection, int secondProtection)
        : m_PageSize(static_cast<size_t>(::sysconf(_SC_PAGESIZE)))
    {
        void* base = ::mmap(nullptr, 2 * m_PageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        m_Base = base == MAP_FAILED ? nullptr : static_cast<char*>(base);
        if (m_Base)
        {
            ::mprotect(m_Base, m_PageSize, firstProtection);
            ::mprotect(m_Base + m_PageSize, m_PageSize, secondProtection);
        }
    }
    ~TwoPages()
    {
        if (m_Base)
            ::munmap(m_Base, 2 * m_PageSize);
    }
    TwoPages(const TwoPages&) = delete;
    TwoPages& operator=(const TwoPages&) = delete;

    char* Page(int index) const { return m_Base + index * m_PageSize; }
    size_t PageSize() const { return m_PageSize; }

private:
    size_t m_PageSize;
    char* m_Base;
};
} // namespace

TEST(SystemTest, VersionText)
{
    EXPECT_STREQ(Vimble::GetVersion(), "3.18.01");
}

TEST(SystemTest, ExecutableNameIsCutToTheBuffer)
{
    struct Case
    {
        size_t size;
        const char* expected;
    };
    const Case cases[] = {{64, "VimbleTests"}, {12, "VimbleTests"}, {11, "VimbleTest"}, {4, "Vim"}, {1, ""}};
    for (const Case& c : cases)
    {
        char buffer[64];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(Vimble::GetExecutableName(buffer, c.size), buffer);
        EXPECT_STREQ(buffer, c.expected) << "size " << c.size;
    }

    char untouched[4] = {'a', 'b', 'c', 'd'};
    Vimble::GetExecutableName(untouched, 0);
    EXPECT_EQ(untouched[0], 'a');

    VimbleTest::RecordingAssertHandler recorder;
    EXPECT_EQ(Vimble::GetExecutableName(nullptr, 16), nullptr);
    EXPECT_TRUE(recorder.Saw("exeNameBuffer"));
}

TEST(SystemTest, DifferentByteScansFindTheFirstAndLastMismatch)
{
    // Every start alignment and length around the 8-byte steps, with one or
    // two odd bytes anywhere in the range.
    alignas(8) unsigned char buffer[64];
    for (size_t start = 0; start < 8; ++start)
    {
        for (size_t length = 0; length <= 40; ++length)
        {
            std::memset(buffer, 0xFA, sizeof buffer);
            const unsigned char* range = buffer + start;
            EXPECT_EQ(Vimble::FindFirstDifferentByte(range, 0xFA, length), nullptr);
            EXPECT_EQ(Vimble::FindLastDifferentByte(range, 0xFA, length), nullptr);
            for (size_t first = 0; first < length; ++first)
            {
                const size_t last = (first + length) / 2 > first ? (first + length) / 2 : first;
                buffer[start + first] = 0x7F;
                buffer[start + last] = 0x00;
                EXPECT_EQ(Vimble::FindFirstDifferentByte(range, 0xFA, length), range + first);
                EXPECT_EQ(Vimble::FindLastDifferentByte(range, 0xFA, length), range + last);
                buffer[start + first] = 0xFA;
                buffer[start + last] = 0xFA;
            }
        }
    }
    // The bytes around the range do not count.
    std::memset(buffer, 0, sizeof buffer);
    std::memset(buffer + 3, 0xFD, 20);
    EXPECT_EQ(Vimble::FindFirstDifferentByte(buffer + 3, 0xFD, 20), nullptr);
    EXPECT_EQ(Vimble::FindLastDifferentByte(buffer + 3, 0xFD, 20), nullptr);
}

TEST(SystemTest, WordFillAndScansStayInsideTheirCount)
{
    Vimble::U32 words[6] = {1, 0, 0, 0, 0, 2};
    Vimble::FillWords(words + 1, 0x7F8AFAFAu, 4);
    EXPECT_EQ(words[0], 1u);
    EXPECT_EQ(words[5], 2u);
    EXPECT_EQ(Vimble::FindFirstDifferentWord(words + 1, 0x7F8AFAFAu, 4), nullptr);
    EXPECT_EQ(Vimble::FindLastDifferentWord(words + 1, 0x7F8AFAFAu, 4), nullptr);
    EXPECT_EQ(Vimble::FindFirstDifferentWord(words + 1, 0x7F8AFAFAu, 0), nullptr);

    words[2] = 0;
    words[3] = 0;
    EXPECT_EQ(Vimble::FindFirstDifferentWord(words + 1, 0x7F8AFAFAu, 4), words + 2);
    EXPECT_EQ(Vimble::FindLastDifferentWord(words + 1, 0x7F8AFAFAu, 4), words + 3);
}

TEST(SystemTest, PointerChecksFollowTheMappingAndItsProtection)
{
    TwoPages readOnly(PROT_READ, PROT_NONE);
    TwoPages writable(PROT_READ | PROT_WRITE, PROT_NONE);
    ASSERT_NE(readOnly.Page(0), nullptr);
    ASSERT_NE(writable.Page(0), nullptr);
    const size_t page = readOnly.PageSize();
    int onStack = 0;

    struct Case
    {
        const char* name;
        const void* address;
        size_t length;
        bool badRead;
        bool badWrite;
    };
    const Case cases[] = {
        {"stack variable", &onStack, sizeof onStack, false, false},
        {"null", nullptr, 1, true, true},
        {"read-only page", readOnly.Page(0), page, false, true},
        {"read-write page", writable.Page(0), page, false, false},
        {"range ending at the page end", writable.Page(0) + 16, page - 16, false, false},
        {"range passing the page end", writable.Page(0) + 16, page - 15, true, true},
        {"inaccessible page", readOnly.Page(1), 1, true, true},
        {"zero length in a readable page", readOnly.Page(0), 0, false, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Vimble::IsBadReadPointer(c.address, c.length), c.badRead) << c.name;
        EXPECT_EQ(Vimble::IsBadWritePointer(c.address, c.length), c.badWrite) << c.name;
    }
}

TEST(SystemTest, OnlyTheCallersStackIsItsStack)
{
    int local = 0;
    auto onHeap = std::make_unique<int>(0);
    EXPECT_TRUE(Vimble::IsOnCurrentStack(&local));
    EXPECT_FALSE(Vimble::IsOnCurrentStack(onHeap.get()));

    bool otherSeesIt = true;
    std::thread other([&] { otherSeesIt = Vimble::IsOnCurrentStack(&local); });
    other.join();
    EXPECT_FALSE(otherSeesIt);
}

TEST(SystemTest, ThreadIsAliveUntilItEnds)
{
    EXPECT_TRUE(Vimble::IsThreadAlive(Vimble::GetCurrentThreadId()));
    EXPECT_FALSE(Vimble::IsThreadAlive(0));

    Vimble::U32 otherId = 0;
    std::thread other([&] { otherId = Vimble::GetCurrentThreadId(); });
    other.join();
    EXPECT_NE(otherId, Vimble::GetCurrentThreadId());
    // A joined thread may still be leaving the kernel for a moment.
    EXPECT_TRUE(VimbleTest::WaitUntil([otherId] { return !Vimble::IsThreadAlive(otherId); }));
}

TEST(SystemTest, ModuleHandleLooksUpSymbolsOfTheProgram)
{
    void* module = Vimble::GetModuleHandle();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module, Vimble::GetModuleHandle());
    EXPECT_NE(::dlsym(module, "malloc"), nullptr);
}
