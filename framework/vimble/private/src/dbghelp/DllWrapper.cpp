#include "vimble/dbghelp/DllWrapper.h"

#include "vimble/core/Console.h"
#include "vimble/core/Platform.h"

namespace Vimble
{
namespace
{
constexpr U32 ErrorChannel = Channel::ClassTagged | Channel::Error;
} // namespace

DllWrapper::DllWrapper(const char* pPath)
{
    Load(pPath, true);
}

DllWrapper::~DllWrapper()
{
    Free();
}

bool DllWrapper::ValidateDLL(const char*)
{
    return true;
}

bool DllWrapper::Load(const char* pPath, bool report)
{
    Free();
    m_Module = Platform::LoadLibrary(pPath);
    if (!m_Module)
    {
        if (report && Trace::IsChannelEnabled(ErrorChannel))
            ConsolePrintf(ErrorChannel,
                          "[Vimble::DllWrapper] ERROR: Unable to load %s. Calls to this dll will fail\n\n",
                          pPath ? pPath : "");
        return false;
    }
    if (!ValidateDLL(pPath))
    {
        Free();
        if (report && Trace::IsChannelEnabled(ErrorChannel))
            ConsolePrintf(ErrorChannel,
                          "[Vimble::DllWrapper] ERROR: Loaded the DLL called \"%s\" but this version is not valid. "
                          "Calls to this DLL will fail. You may need a different version or to specify a different "
                          "path.\n\n",
                          pPath);
        return false;
    }
    return true;
}

void DllWrapper::Free()
{
    Platform::FreeLibrary(m_Module);
    m_Module = nullptr;
}

void* DllWrapper::GetProc(const char* pName) const
{
    return Platform::GetLibraryProc(m_Module, pName);
}
} // namespace Vimble
