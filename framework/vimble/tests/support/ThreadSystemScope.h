// Test helper: builds the singletons that framework threads need, in start-up
// order (Error, Tls, the memory system, the thread registry), and destroys
// them in reverse when the scope ends, as framework start-up and shut-down do.
#pragma once

#include "support/MemorySystemScope.h"
#include "vimble/core/Error.h"
#include "vimble/thread/ThreadRegistry.h"
#include "vimble/thread/Tls.h"

namespace VimbleTest
{
class ThreadSystemScope
{
public:
    ThreadSystemScope() = default;
    ThreadSystemScope(const ThreadSystemScope&) = delete;
    ThreadSystemScope& operator=(const ThreadSystemScope&) = delete;

    Vimble::Tls& Tls() { return m_Tls; }
    Vimble::ThreadRegistry& Registry() { return m_Registry; }

private:
    Vimble::Error m_Error;
    Vimble::Tls m_Tls;
    MemorySystemScope m_Memory;
    Vimble::ThreadRegistry m_Registry;
};
} // namespace VimbleTest
