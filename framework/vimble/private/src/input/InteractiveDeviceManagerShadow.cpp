#include "input/InteractiveDeviceManagerShadow.h"

#include "input/DirectInputError.h"
#include "vimble/core/Console.h"
#include "vimble/core/System.h"

namespace Vimble
{
InteractiveDeviceManagerShadow::InteractiveDeviceManagerShadow(InteractiveDeviceManager& manager)
    : m_Manager(manager)
{
    void* pInterface = nullptr;
    const HRESULT result =
        DirectInput8Create(GetModuleHandle(), DIRECTINPUT_VERSION, IID_IDirectInput8W, &pInterface, nullptr);
    if (FAILED(result))
    {
        AnalyseInputError(result, "DirectInput8Create");
        if (Trace::IsChannelEnabled(Channel::Error))
        {
            ConsolePrint(Channel::ClassTagged | Channel::Error,
                         "[Vimble::InteractiveDeviceManager] ERROR: Unable to create the DirectX input interface\n");
        }
        return;
    }
    // The system keyboard and mouse register here once their platform
    // devices exist.
    m_pDirectInput = static_cast<IDirectInput8W*>(pInterface);
}

InteractiveDeviceManagerShadow::~InteractiveDeviceManagerShadow()
{
    if (m_pDirectInput)
        m_pDirectInput->Release();
}
} // namespace Vimble
