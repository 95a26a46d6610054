#include "vimble/input/ControllerSchemeRepository.h"

#include "vimble/core/Assert.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/memory/MemDefaultAllocator.h"

namespace Vimble
{
ControllerSchemeRepository* ControllerSchemeRepository::ms_Instance = nullptr;

ControllerSchemeRepository::ControllerSchemeRepository()
{
    ms_Instance = this;
    m_pAllocator = MemDefaultAllocator::GetInstance();
    for (U32 button = 0; button < NbButtonTranslators; ++button)
    {
        m_ButtonTranslators[button].SetButton(static_cast<S32>(button));
        // Held for good: no reference-counted pointer frees a member.
        m_ButtonTranslators[button].AddRef();
    }
    m_pCurrentScheme = nullptr;
}

ControllerSchemeRepository::~ControllerSchemeRepository()
{
    ms_Instance = SingletonShutDownMark<ControllerSchemeRepository>();
}

ControllerSchemeRepository* ControllerSchemeRepository::GetInstance()
{
    VIMBLE_CHECK_SINGLETON(ControllerSchemeRepository, ms_Instance);
    return ms_Instance;
}

ControllerSchemeRepository::ButtonTranslator* ControllerSchemeRepository::GetButtonTranslator(U32 idx)
{
    if (idx >= NbButtonTranslators)
    {
        ReportAssert("idx < GamePadInterface::NbButtons", "", __FILE__, static_cast<U32>(__LINE__), 0);
        return nullptr;
    }
    return &m_ButtonTranslators[idx];
}
} // namespace Vimble
