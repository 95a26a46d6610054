#include "vimble/core/Initializer.h"

#include "vimble/core/Assert.h"
#include "vimble/core/PrivateInitializer.h"

#include <new>

namespace Vimble
{
namespace
{
U32 g_StartCount = 0;
PrivateInitializer* g_pPrivateInitializer = nullptr;
alignas(PrivateInitializer) unsigned char g_PrivateInitializerStorage[sizeof(PrivateInitializer)];
} // namespace

void Initializer::Start()
{
    if (++g_StartCount == 1)
        g_pPrivateInitializer = ::new (static_cast<void*>(g_PrivateInitializerStorage)) PrivateInitializer();
}

void Initializer::Stop()
{
    if (!VIMBLE_VERIFY_MSG(g_StartCount > 0, "Vimble stopped more often than started"))
        return;
    if (--g_StartCount == 0)
    {
        g_pPrivateInitializer->~PrivateInitializer();
        g_pPrivateInitializer = nullptr;
    }
}

bool Initializer::IsStarted()
{
    return g_pPrivateInitializer != nullptr;
}
} // namespace Vimble
