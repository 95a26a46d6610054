// Test helper for the I/O test program, whose environment holds the error
// singleton: the other singletons that framework threads need, in start-up
// order (thread-local storage, the memory system, the thread registry, which
// gives each thread its own error code), destroyed in reverse.
#pragma once

#include "support/MemorySystemScope.h"
#include "vimble/thread/ThreadRegistry.h"
#include "vimble/thread/Tls.h"

namespace VimbleTest
{
class IoThreadScope
{
public:
    IoThreadScope() = default;
    IoThreadScope(const IoThreadScope&) = delete;
    IoThreadScope& operator=(const IoThreadScope&) = delete;

private:
    Vimble::Tls m_Tls;
    MemorySystemScope m_Memory;
    Vimble::ThreadRegistry m_Registry;
};
} // namespace VimbleTest
