// Keeps the controller schemes of the game pads by USB vendor, the named
// translators, and one shared button translator per pad button, which no
// reference-counted pointer ever frees. A framework singleton (start-up builds
// it 22nd); input thread only.
#pragma once

#include "vimble/container/VimbleMap.h"
#include "vimble/core/Functor.h"
#include "vimble/input/ConfigurableControllerScheme.h"
#include "vimble/pattern/RefCountedPtr.h"
#include "vimble/string/VimbleBasicString.h"

namespace Vimble
{
class ControllerScheme;
class MemInterface;

class ControllerSchemeRepository
{
public:
    using ButtonTranslator = ConfigurableControllerScheme::ButtonTranslator;
    using InputTranslator = ConfigurableControllerScheme::InputTranslator;
    // Told about a pad of an unknown vendor or product.
    using UnknownControllerCallback = Functor<void(U16 vendorId, U16 productId)>;

    static constexpr U32 NbButtonTranslators = 27;

    ControllerSchemeRepository();
    ~ControllerSchemeRepository();
    ControllerSchemeRepository(const ControllerSchemeRepository&) = delete;
    ControllerSchemeRepository& operator=(const ControllerSchemeRepository&) = delete;

    static ControllerSchemeRepository* GetInstance();

    // The shared translator of a pad button (0-26); an index beyond is
    // reported and gives null.
    ButtonTranslator* GetButtonTranslator(U32 idx);

    // The scheme pads use until one is chosen; none at start.
    ControllerScheme* GetCurrentScheme() const { return m_pCurrentScheme; }

private:
    MemInterface* m_pAllocator = nullptr;
    // Schemes by vendor.
    VimbleMap<U16, ControllerScheme*> m_SchemeMap;
    // Named translators by lower-case name.
    VimbleMap<VimbleStringA, RefCountedPtr<InputTranslator>> m_TranslatorMap;
    ControllerScheme* m_pCurrentScheme = nullptr;
    UnknownControllerCallback m_UnknownControllerCallback;
    ButtonTranslator m_ButtonTranslators[NbButtonTranslators];

    static ControllerSchemeRepository* ms_Instance;
};
} // namespace Vimble
