#include "vimble/core/System.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Platform.h"

#include <cstring>

namespace Vimble
{
namespace
{
constexpr std::size_t WordSize = sizeof(U64);

U64 LoadWord(const U8* p)
{
    U64 word;
    std::memcpy(&word, p, WordSize);
    return word;
}

bool IsBadPointer(const void* address, std::size_t length, bool needWrite)
{
    Platform::MemoryRegion region{};
    if (!Platform::QueryMemoryRegion(address, region))
        return true;
    if (!region.m_Readable || (needWrite && !region.m_Writable))
        return true;
    return length > region.m_End - reinterpret_cast<std::uintptr_t>(address);
}
} // namespace

bool YieldThread()
{
    return Platform::SwitchToThread();
}

U32 GetCurrentThreadId()
{
    return Platform::CurrentThreadId();
}

void* GetModuleHandle()
{
    return Platform::GetProgramModule();
}

bool IsThreadAlive(U32 threadId)
{
    return Platform::IsThreadAlive(threadId);
}

bool IsOnCurrentStack(const void* address)
{
    std::uintptr_t low = 0;
    std::uintptr_t high = 0;
    Platform::GetCurrentStackRange(low, high);
    const auto value = reinterpret_cast<std::uintptr_t>(address);
    return value >= low && value < high;
}

bool IsDebuggerPresent()
{
    return Platform::IsDebuggerPresent();
}

bool IsBadReadPointer(const void* address, std::size_t length)
{
    return IsBadPointer(address, length, false);
}

bool IsBadWritePointer(const void* address, std::size_t length)
{
    return IsBadPointer(address, length, true);
}

char* GetExecutableName(char* exeNameBuffer, std::size_t size)
{
    VIMBLE_ASSERT(exeNameBuffer);
    if (!exeNameBuffer || size == 0)
        return exeNameBuffer;

    char path[4096];
    const std::size_t length = Platform::GetProgramPath(path, sizeof path);
    const char* name = path;
    for (std::size_t i = 0; i < length; ++i)
    {
        if (path[i] == '/' || path[i] == '\\')
            name = path + i + 1;
    }
    const std::size_t nameLength = length - static_cast<std::size_t>(name - path);
    const std::size_t copied = nameLength < size - 1 ? nameLength : size - 1;
    std::memcpy(exeNameBuffer, name, copied);
    exeNameBuffer[copied] = '\0';
    return exeNameBuffer;
}

const U8* FindFirstDifferentByte(const void* data, U8 value, std::size_t length)
{
    const auto* p = static_cast<const U8*>(data);
    const U8* const end = p + length;
    for (; p < end && !VIMBLE_PTR_ALIGNED(p, WordSize); ++p)
    {
        if (*p != value)
            return p;
    }
    const U64 pattern = 0x0101010101010101ull * value;
    for (; static_cast<std::size_t>(end - p) >= WordSize && LoadWord(p) == pattern; p += WordSize)
    {
    }
    for (; p < end; ++p)
    {
        if (*p != value)
            return p;
    }
    return nullptr;
}

const U8* FindLastDifferentByte(const void* data, U8 value, std::size_t length)
{
    const auto* const begin = static_cast<const U8*>(data);
    const U8* p = begin + length; // one past the byte to test next
    for (; p > begin && !VIMBLE_PTR_ALIGNED(p, WordSize); --p)
    {
        if (p[-1] != value)
            return p - 1;
    }
    const U64 pattern = 0x0101010101010101ull * value;
    for (; static_cast<std::size_t>(p - begin) >= WordSize && LoadWord(p - WordSize) == pattern; p -= WordSize)
    {
    }
    for (; p > begin; --p)
    {
        if (p[-1] != value)
            return p - 1;
    }
    return nullptr;
}

void FillWords(U32* words, U32 value, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        words[i] = value;
}

const U32* FindFirstDifferentWord(const U32* words, U32 value, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        if (words[i] != value)
            return words + i;
    }
    return nullptr;
}

const U32* FindLastDifferentWord(const U32* words, U32 value, std::size_t count)
{
    for (std::size_t i = count; i > 0; --i)
    {
        if (words[i - 1] != value)
            return words + i - 1;
    }
    return nullptr;
}
} // namespace Vimble
