// Guard of the framework singletons. Each has one static instance pointer:
// null before construction, the instance while it lives, all bits set after
// destruction. The accessor reports use outside that window and returns the
// pointer as it is; only framework start-up and shut-down build and destroy.
#pragma once

#include "vimble/core/Assert.h"

#include <cstdint>

namespace Vimble
{
// Value of the instance pointer once the instance is destroyed.
template <typename T> T* DestroyedSingleton()
{
    return reinterpret_cast<T*>(~std::uintptr_t{0});
}

template <typename T> T* CheckSingleton(T* pRef, const char* destroyedCondition, const char* file, U32 line)
{
    if (pRef == DestroyedSingleton<T>())
        ReportAssert(destroyedCondition, "Vimble called after it was shutdown", file, line, 0);
    else if (pRef == nullptr)
        ReportAssert("pRef != 0", "Vimble called before it is initialized", file, line, 0);
    return pRef;
}
} // namespace Vimble

// Opens the body of a singleton class: declares its instance pointer
// ms_Instance and the accessor GetInstance(). The constructor sets
// ms_Instance = this before its set-up work; the destructor sets
// ms_Instance = Vimble::DestroyedSingleton<Class>() after its clean-up.
#define VIMBLE_SINGLETON(Class)                                                                                        \
public:                                                                                                                \
    static Class* GetInstance()                                                                                        \
    {                                                                                                                  \
        return ::Vimble::CheckSingleton<Class>(ms_Instance, "pRef != (" #Class "*)-1", __FILE__,                       \
                                               static_cast<::Vimble::U32>(__LINE__));                                  \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    static inline Class* ms_Instance = nullptr

// The live instance of a singleton class.
#define VIMBLE_GOBJ(Class) (*Class::GetInstance())
