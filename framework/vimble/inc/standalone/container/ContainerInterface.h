// The container interface of the standalone containers, which must work
// without the framework's memory system: element storage comes from the C++
// run time's array allocation, and broken preconditions are reported through
// the framework assertion, then printed on the standard output. Stateless.
#pragma once

#include "vimble/core/Assert.h"
#include "vimble/core/Types.h"

#include <cstdio>
#include <new>

namespace Vimble
{
class ContainerInterface
{
public:
    static constexpr const char* File = "framework/vimble/inc/standalone/container/ContainerInterface.h";
    static constexpr U32 AssertLine = 73;

    // Uninitialised storage for n elements, or null (n is 0, the size does not
    // fit 32 bits, or no memory). parent and tag are not used.
    template <class T> T* Allocate(U32 n, const void* /*parent*/, const char* /*tag*/)
    {
        const U64 bytes = U64{n} * sizeof(T);
        if (n == 0 || bytes > 0xFFFFFFFFu)
            return nullptr;
        if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            return static_cast<T*>(::operator new[](bytes, std::align_val_t{alignof(T)}, std::nothrow));
        else
            return static_cast<T*>(::operator new[](bytes, std::nothrow));
    }

    // Returns a block of Allocate; null is nothing to free.
    template <class T> void Free(T* block)
    {
        if (!block)
            return;
        void* const storage = const_cast<void*>(static_cast<const volatile void*>(block));
        if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            ::operator delete[](storage, std::align_val_t{alignof(T)});
        else
            ::operator delete[](storage);
    }

    // Reports a failed condition and lets the caller go on.
    static void Assert(bool condition, const char* message)
    {
        if (condition)
            return;
        ReportAssert("cond", message ? message : "", File, AssertLine, 0);
        if (message)
            std::printf("Container Assert: %s\n", message);
    }
};
} // namespace Vimble
