#include "rulekeep/card/cardscontainer/battleground/GlobalEffect.h"

#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/typesdef/TargetInfo.h"

GlobalEffect::GlobalEffect(const TargetInfo& source)
    : m_pEffect(QUILL_NEW(TargetInfo, source))
    , m_pSource(&source)
    , m_eController(source.GetController())
{
    if (m_pEffect != nullptr)
        m_pEffect->SetPlayerTransaction(nullptr);
}

GlobalEffect::~GlobalEffect()
{
    QUILL_DELETE(m_pEffect);
}
