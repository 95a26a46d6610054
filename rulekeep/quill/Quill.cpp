#include "rulekeep/quill/Quill.h"

#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/dllsupport/QuillServerCallbackHandler.h"
#include "rulekeep/memory/QuillMemory.h"

VIMBLE_DEFINE_DYNAMIC_SINGLETON(Quill)

namespace
{
// Library-owned handlers of the base classes; they live until the process ends.
QuillCallbackHandler g_DefaultCallbackHandler;
QuillServerCallbackHandler g_DefaultServerCallbackHandler;
} // namespace

Quill::Quill()
    : m_pCallbackHandler(nullptr)
    , m_pServerCallbackHandler(nullptr)
{
}

Quill::~Quill() = default;

Quill* Quill::GetExisting()
{
    return m_singletonInstanceQuill;
}

void Quill::ShutDown()
{
    QUILL_DELETE(m_singletonInstanceQuill);
    m_singletonInstanceQuill = nullptr;
}

QuillCallbackHandler* Quill::GetDefaultCallbackHandler()
{
    return &g_DefaultCallbackHandler;
}

QuillServerCallbackHandler* Quill::GetDefaultServerCallbackHandler()
{
    return &g_DefaultServerCallbackHandler;
}

QuillCallbackHandler* Quill::GetCallbackHandler() const
{
    return m_pCallbackHandler ? m_pCallbackHandler : GetDefaultCallbackHandler();
}

QuillServerCallbackHandler* Quill::GetServerCallbackHandler() const
{
    return m_pServerCallbackHandler ? m_pServerCallbackHandler : GetDefaultServerCallbackHandler();
}
