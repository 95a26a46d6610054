#include "DirectInputRequests.h"
#include "dinput.h"

#include <mutex>

namespace
{
std::mutex g_RequestLock;
DWORD g_CreateCount = 0;
DirectInputCreateRequest g_LastCreate{};

HRESULT AnswerCreate(DWORD dwVersion, REFIID riidltf, LPVOID* ppvOut)
{
    if (!ppvOut)
        return DIERR_INVALIDPARAM;
    *ppvOut = nullptr;
    if (dwVersion > DIRECTINPUT_VERSION)
        return DIERR_OLDDIRECTINPUTVERSION;
    if (dwVersion < DIRECTINPUT_VERSION)
        return DIERR_BETADIRECTINPUTVERSION;
    if (!(riidltf == IID_IDirectInput8W) && !(riidltf == IID_IDirectInput8A))
        return DIERR_NOINTERFACE;
    // No input runtime and no input devices on this system.
    return DIERR_UNSUPPORTED;
}
} // namespace

HRESULT DirectInput8Create(HINSTANCE hinst, DWORD dwVersion, REFIID riidltf, LPVOID* ppvOut, LPUNKNOWN punkOuter)
{
    const HRESULT result = AnswerCreate(dwVersion, riidltf, ppvOut);
    const std::lock_guard<std::mutex> lock(g_RequestLock);
    ++g_CreateCount;
    g_LastCreate = DirectInputCreateRequest{hinst, dwVersion, riidltf, ppvOut != nullptr, punkOuter != nullptr, result};
    return result;
}

DWORD GetDirectInputCreateCount()
{
    const std::lock_guard<std::mutex> lock(g_RequestLock);
    return g_CreateCount;
}

bool GetLastDirectInputCreateRequest(DirectInputCreateRequest& request)
{
    const std::lock_guard<std::mutex> lock(g_RequestLock);
    if (g_CreateCount == 0)
        return false;
    request = g_LastCreate;
    return true;
}
