#include "vimble/memory/MemOutOfMemory.h"

#include <cstdint>
#include <cstdio>

namespace Vimble
{
namespace
{
OutOfMemoryNotification g_Notification = nullptr;
OutOfMemoryRetryCallback g_RetryCallback = &DefaultOutOfMemoryCallback;
U32 g_KindMask = 0;
} // namespace

bool MemHandleOutOfMemory(U32 kindMask, U32 size, const void* parent, const char* tag, const char* objectType)
{
    if ((kindMask & g_KindMask) == 0)
        return false;
    if (g_Notification)
    {
        g_Notification(size, parent, tag, objectType);
        return false;
    }
    return g_RetryCallback && g_RetryCallback(size, parent, tag, objectType);
}

OutOfMemoryNotification SetOutOfMemoryNotification(OutOfMemoryNotification callback)
{
    const OutOfMemoryNotification previous = g_Notification;
    g_Notification = callback;
    g_RetryCallback = nullptr;
    return previous;
}

OutOfMemoryRetryCallback SetOutOfMemoryRetryCallback(OutOfMemoryRetryCallback callback, bool keep)
{
    if (keep && g_RetryCallback && g_RetryCallback != &DefaultOutOfMemoryCallback)
        return g_RetryCallback;
    const OutOfMemoryRetryCallback previous = g_RetryCallback;
    g_RetryCallback = callback;
    g_Notification = nullptr;
    return previous;
}

U32 SetOutOfMemoryKindMask(U32 kindMask)
{
    const U32 previous = g_KindMask;
    g_KindMask = kindMask;
    return previous;
}

bool DefaultOutOfMemoryCallback(U32 size, const void* parent, const char* tag, const char* objectType)
{
    // Pointers print in their 32-bit form, as the text always showed them.
    std::printf("[Vimble::OutOfMemory] ERROR: Allocation of %d bytes FAILED. Parent: 0x%x, Tag: %s, ObjType: %s.\n",
                static_cast<int>(size), static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(parent)), tag ? tag : "",
                objectType ? objectType : "");
    std::fflush(stdout);
    return false;
}
} // namespace Vimble
