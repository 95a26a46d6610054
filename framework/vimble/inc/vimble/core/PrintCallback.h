// A console print callback: a plain function, or a function bound to an object,
// called with (channel word, text). The console keeps a fixed list of them
// (Console.h); two callbacks are equal when they call the same function on the
// same object, which is how RemovePrintCallback finds one.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
class PrintCallback
{
public:
    using Function = U32 (*)(U32 channel, const char* text);
    using BoundFunction = U32 (*)(void* object, U32 channel, const char* text);

    constexpr PrintCallback() = default;

    // Implicit, so that a plain function can be passed wherever a callback is expected.
    constexpr PrintCallback(Function function) : m_Function(function) {}

    constexpr PrintCallback(BoundFunction function, void* object) : m_BoundFunction(function), m_Object(object) {}

    // A callback calling object->*Method(channel, text).
    template <auto Method, typename T> static PrintCallback Bind(T* object)
    {
        return PrintCallback([](void* self, U32 channel, const char* text) -> U32
                             { return (static_cast<T*>(self)->*Method)(channel, text); },
                             object);
    }

    U32 operator()(U32 channel, const char* text) const
    {
        if (m_BoundFunction)
            return m_BoundFunction(m_Object, channel, text);
        return m_Function ? m_Function(channel, text) : 0;
    }

    explicit operator bool() const { return m_Function || m_BoundFunction; }
    bool operator==(const PrintCallback&) const = default;

private:
    Function m_Function = nullptr;
    BoundFunction m_BoundFunction = nullptr;
    void* m_Object = nullptr;
};
} // namespace Vimble
