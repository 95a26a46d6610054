#include "vimble/memory/MemInterface.h"

#include "vimble/core/Assert.h"
#include "vimble/core/System.h"

namespace Vimble
{
MemInterface::MemInterface(U32 userWord) : m_UserWord(userWord) {}

MemInterface::~MemInterface()
{
    VIMBLE_ASSERT(m_ReadyToDestroy);
}

const char* MemInterface::GetVersion() const
{
    return Vimble::GetVersion();
}

U32 MemInterface::GetOverheadMin() const
{
    return 0;
}

U32 MemInterface::GetOverheadMax() const
{
    return 0;
}

bool MemInterface::GetTrackingFlag() const
{
    return false;
}

void MemInterface::Trim() {}
} // namespace Vimble
