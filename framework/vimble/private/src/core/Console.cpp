#include "vimble/core/Console.h"

#include "standalone/container/SacStaticVector.h"
#include "vimble/container/VimbleNoMemContainerInterface.h"
#include "vimble/core/Assert.h"
#include "vimble/core/Platform.h"
#include "vimble/string/StrFormat.h"
#include "vimble/thread/CriticalSection.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>

namespace Vimble
{
namespace
{
// The console lock: taken only once locking is active, which it becomes at
// the first attempt after start-up allowed it, and stays for good. Until then
// only one thread may use the console. Recursive, so that a callback may print.
class ConsoleLock
{
public:
    void Allow() { m_LockingAllowed.store(true, std::memory_order_release); }

    // True when the lock was taken.
    bool Lock()
    {
        if (!m_LockingActive.load(std::memory_order_acquire))
        {
            if (!m_LockingAllowed.load(std::memory_order_acquire))
                return false;
            m_LockingActive.store(true, std::memory_order_release);
        }
        m_Section.Lock();
        return true;
    }

    void Unlock() { m_Section.Unlock(); }

private:
    CriticalSection m_Section{static_cast<S32>(CriticalSection::DefaultSpinCount)};
    std::atomic<bool> m_LockingAllowed{false};
    std::atomic<bool> m_LockingActive{false};
};

class ConsoleGuard
{
public:
    explicit ConsoleGuard(ConsoleLock& lock)
        : m_Lock(lock)
        , m_Locked(lock.Lock())
    {
    }
    ~ConsoleGuard()
    {
        if (m_Locked)
            m_Lock.Unlock();
    }
    ConsoleGuard(const ConsoleGuard&) = delete;
    ConsoleGuard& operator=(const ConsoleGuard&) = delete;

private:
    ConsoleLock& m_Lock;
    bool m_Locked;
};

struct ConsoleState
{
    ConsoleState() { m_Callbacks.PushBack(PrintCallback(&DefaultPrintCallback)); }

    ConsoleLock m_Lock;
    SacStaticVector<PrintCallback, MaxPrintCallbacks, VimbleNoMemContainerInterface> m_Callbacks;
};

// Built on first use of any console call. Never destroyed, so that texts
// printed while other statics are torn down at exit still find the list.
ConsoleState& State()
{
    alignas(ConsoleState) static unsigned char s_Storage[sizeof(ConsoleState)];
    static ConsoleState* const s_State = new (s_Storage) ConsoleState;
    return *s_State;
}

// The framework's printable characters (Latin-1).
bool IsPrintable(U8 c)
{
    return (c >= 0x20 && c <= 0x7E) || c == 0x91 || c == 0x92 || c >= 0xA0;
}

constexpr U32 HexDumpLineSize = 80;
constexpr U32 HexDumpBytesPerLine = 16;
} // namespace

void ConsolePrint(U32 channel, const char* text)
{
    VIMBLE_ASSERT(text != nullptr);
    if (!text)
        return;
    ConsoleState& state = State();
    ConsoleGuard guard(state.m_Lock);
    for (U32 i = 0; i < state.m_Callbacks.Size(); ++i)
        state.m_Callbacks[i](channel, text);
}

void ConsolePrint(const char* text)
{
    ConsolePrint(Channel::Info, text);
}

void ConsoleVPrintf(U32 channel, const char* format, va_list args)
{
    char text[ConsoleBufferSize];
    Zar::VFormatBuffer(text, ConsoleBufferSize, format, args);
    ConsolePrint(channel, text);
}

void ConsoleVPrintf(const char* format, va_list args)
{
    ConsoleVPrintf(Channel::Info, format, args);
}

void ConsolePrintf(U32 channel, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ConsoleVPrintf(channel, format, args);
    va_end(args);
}

void ConsolePrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ConsoleVPrintf(Channel::Info, format, args);
    va_end(args);
}

// Each line: "%08X" address of its first byte, ": ", the bytes as "%02X "
// (one more blank between the halves) from column 10, the printable bytes
// from column 60, a line feed at 76. Bytes outside the data stay blank.
void ConsoleHexDump(U32 channel, const void* data, U32 size)
{
    if (!data || size == 0)
        return;
    static constexpr char s_Digits[] = "0123456789ABCDEF";
    const U8* const bytes = static_cast<const U8*>(data);
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(data);
    const U32 lead = static_cast<U32>(address % HexDumpBytesPerLine);
    const U64 lineCount = (U64{size} + lead + HexDumpBytesPerLine - 1) / HexDumpBytesPerLine;

    for (U64 line = 0; line < lineCount; ++line)
    {
        char text[HexDumpLineSize];
        std::memset(text, ' ', sizeof text);
        const std::uintptr_t lineAddress = address - lead + line * HexDumpBytesPerLine;
        Zar::FormatBuffer(text, 9, "%08X", static_cast<U32>(lineAddress));
        text[8] = ':';
        for (U32 j = 0; j < HexDumpBytesPerLine; ++j)
        {
            const U64 position = line * HexDumpBytesPerLine + j;
            if (position < lead || position - lead >= size)
                continue;
            const U8 byte = bytes[position - lead];
            const U32 column = j < 8 ? 10 + 3 * j : 11 + 3 * j;
            text[column] = s_Digits[byte >> 4];
            text[column + 1] = s_Digits[byte & 0xF];
            text[60 + j] = IsPrintable(byte) ? static_cast<char>(byte) : '.';
        }
        text[76] = '\n';
        text[77] = '\0';
        ConsolePrint(channel, text);
    }
}

bool AddPrintCallback(const PrintCallback& callback)
{
    if (!callback.IsBound())
    {
        // It would report on every print.
        VIMBLE_ASSERT_MSG(callback.IsBound(), "An empty print callback is not registered");
        return false;
    }
    ConsoleState& state = State();
    ConsoleGuard guard(state.m_Lock);
    return state.m_Callbacks.PushBack(callback);
}

bool RemovePrintCallback(const PrintCallback& callback)
{
    ConsoleState& state = State();
    ConsoleGuard guard(state.m_Lock);
    for (auto position = state.m_Callbacks.Begin(); position != state.m_Callbacks.End(); ++position)
    {
        if (*position == callback)
        {
            state.m_Callbacks.Erase(position, 1);
            return true;
        }
    }
    return false;
}

bool PrintOnce(U32 channel, U8& flag)
{
    if (!Trace::IsChannelEnabled(channel) || flag)
        return false;
    flag = 1;
    return true;
}

U32 DefaultPrintCallback(U32 channel, const char* text)
{
    const U32 name = channel & Channel::NameMask;
    if (name != 0)
        Platform::DebugOutput(text);
    return name;
}

void AllowConsoleLocking()
{
    State().m_Lock.Allow();
}

namespace Trace
{
bool IsChannelEnabled(U32 channel)
{
    return (channel & DefaultChannelMask) != 0;
}
} // namespace Trace
} // namespace Vimble
