// Console output: every framework message is formatted here and handed, with
// its channel word, to at most 16 registered print callbacks (the default one
// first). Usable before framework start-up; start-up turns the console lock
// on, after which any thread may print. Callers test Trace::IsChannelEnabled.
#pragma once

#include "vimble/core/Functor.h"
#include "vimble/core/Types.h"

#include <cstdarg>

namespace Vimble
{
// Channel words: the low 24 bits name the channel, the high byte carries flags.
namespace Channel
{
constexpr U32 Info = 0x1;
constexpr U32 MailExchange = 0x2;
constexpr U32 Warning = 0x4;
constexpr U32 Error = 0x8;
constexpr U32 Critical = 0x10;
// Added to texts that begin with "[Class] WARNING:", "ERROR:" or "CRITICAL:".
constexpr U32 ClassTagged = 0x2000000;
constexpr U32 NameMask = 0xFFFFFF;
} // namespace Channel

// A print callback: a plain function, or an object with a member function,
// called with (channel word, text).
using PrintCallback = Functor<U32(U32 channel, const char* text)>;

constexpr U32 ConsoleBufferSize = 1024;
constexpr U32 MaxPrintCallbacks = 16;

// Passes text to every callback, in registration order.
void ConsolePrint(U32 channel, const char* text);
void ConsolePrint(const char* text);

// Formats with Zar::VFormatBuffer into ConsoleBufferSize characters (longer
// text is cut), then prints. The forms without a channel use Channel::Info.
void ConsolePrintf(U32 channel, const char* format, ...);
void ConsolePrintf(const char* format, ...);
void ConsoleVPrintf(U32 channel, const char* format, va_list args);
void ConsoleVPrintf(const char* format, va_list args);

// Prints size bytes at data as 16-byte lines: address, hexadecimal bytes, text.
void ConsoleHexDump(U32 channel, const void* data, U32 size);

// False when MaxPrintCallbacks are registered already.
bool AddPrintCallback(const PrintCallback& callback);
// Removes the first registered callback equal to callback (same function on
// the same object); false when none is.
bool RemovePrintCallback(const PrintCallback& callback);

// True, once per flag, when channel is enabled; flag is a byte the caller owns (initially 0).
bool PrintOnce(U32 channel, U8& flag);

// Entry 0 of the list: passes texts on named channels to the debugger output hook.
U32 DefaultPrintCallback(U32 channel, const char* text);

// Called once by framework start-up: from the next console call on, the list
// is used under the console lock.
void AllowConsoleLocking();

namespace Trace
{
constexpr U32 DefaultChannelMask = 0xFF00002D;

// (channel & mask) != 0.
bool IsChannelEnabled(U32 channel);
} // namespace Trace
} // namespace Vimble
