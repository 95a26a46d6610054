#include "input/DirectInputError.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Console.h"

namespace Vimble
{
const char* DescribeInputError(HRESULT result)
{
    switch (result)
    {
    case DIERR_UNSUPPORTED:
        return "The function called is not supported at this time";
    case E_NOINTERFACE:
        return "The object does not support the specified interface";
    case DIERR_GENERIC:
        return "Unspecified error";
    case DIERR_DEVICENOTREG:
        return "The device or device instance is not registered with DirectInput";
    case DIERR_OTHERAPPHASPRIO:
        return "Another application has a higher priority level, preventing this call from succeeding\n. To make "
               "sure that you are on top, use ShowWindow(HWND, ...) and then Acquire() for the DirectX device";
    case DIERR_NOTACQUIRED:
        return "The operation cannot be performed unless the device is acquired";
    case E_OUTOFMEMORY:
        return "The DirectInput subsystem could not allocate sufficient memory to complete the call";
    case DIERR_NOTINITIALIZED:
        return "This object has not been initialized";
    case E_INVALIDARG:
        return "An invalid parameter was passed to the returning function, or the object was not in a state that "
               "permitted the function to be called";
    case DIERR_ACQUIRED:
        return "The operation cannot be performed while the device is acquired";
    case DIERR_OLDDIRECTINPUTVERSION:
        return "The application requires a newer version of DirectInput";
    case DIERR_BETADIRECTINPUTVERSION:
        return "The application was written for an unsupported pre release version of DirectInput";
    default:
        return "Unknown error";
    }
}

void AnalyseInputError(HRESULT result, const char* name)
{
    if (!name)
        ReportAssert("Method", "", __FILE__, static_cast<U32>(__LINE__), 0);
    if (!Trace::IsChannelEnabled(Channel::Error))
        return;
    ConsolePrintf(Channel::ClassTagged | Channel::Error, "[Vimble::InteractiveDeviceManager] ERROR: %s: %s\n",
                  name ? name : "", DescribeInputError(result));
}
} // namespace Vimble
