// Compiled once per build of the framework: the singletons it starts depend on
// the build (see PrivateInitializer.h).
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
    if (++g_StartCount != 1)
        return;
    g_pPrivateInitializer = ::new (static_cast<void*>(g_PrivateInitializerStorage)) PrivateInitializer();
    GetStartStopNotifier().Notify(EventStarted, nullptr);
}

void Initializer::Stop()
{
    if (!VIMBLE_VERIFY_MSG(g_StartCount > 0, "Vimble stopped more often than started"))
        return;
    if (--g_StartCount != 0)
        return;
    GetStartStopNotifier().Notify(EventAboutToStop, nullptr);
    g_pPrivateInitializer->~PrivateInitializer();
    g_pPrivateInitializer = nullptr;
}

bool Initializer::IsStarted()
{
    return g_pPrivateInitializer != nullptr;
}

U32 Initializer::GetStartUpSystemMemory()
{
    return g_pPrivateInitializer ? g_pPrivateInitializer->GetStartUpSystemMemory() : 0;
}

U32 Initializer::GetStaticSize()
{
    return g_pPrivateInitializer ? StaticSize : 0;
}

Initializer::StartStopNotifier& Initializer::GetStartStopNotifier()
{
    // Never destroyed, so that statics torn down at exit may still use it.
    static StartStopNotifier* const notifier = [] {
        alignas(StartStopNotifier) static unsigned char storage[sizeof(StartStopNotifier)];
        StartStopNotifier* const built = ::new (static_cast<void*>(storage)) StartStopNotifier();
        built->AddEvent(EventStarted);
        built->AddEvent(EventAboutToStop);
        return built;
    }();
    return *notifier;
}
} // namespace Vimble
