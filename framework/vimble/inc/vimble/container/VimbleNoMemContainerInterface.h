// The container interface of the framework containers that never allocate (the
// static arrays and vectors and their iterators): only the report of a broken
// precondition, which lets the caller go on. Stateless.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
class VimbleNoMemContainerInterface
{
public:
    static constexpr const char* File = "framework/vimble/inc/vimble/container/VimbleNoMemContainerInterface.h";
    static constexpr U32 AssertLine = 64;

    // With a message and the critical channel enabled, also prints it on the console.
    static void Assert(bool condition, const char* message);
};
} // namespace Vimble
