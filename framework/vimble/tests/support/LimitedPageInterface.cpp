#include "support/LimitedPageInterface.h"

#include "vimble/memory/MemSysPage.h"

namespace VimbleTest
{
void* LimitedPageInterface::AllocPage(void* address, Vimble::U32 size, Vimble::U32 flags)
{
    m_Requests.push_back(size);
    if (size > m_LargestRequest)
        return nullptr;
    return Vimble::MemSysPage::GetInstance()->AllocPage(address, size, flags);
}

void LimitedPageInterface::FreePage(void* address, Vimble::U32 size, Vimble::U32 flags)
{
    Vimble::MemSysPage::GetInstance()->FreePage(address, size, flags);
}

bool LimitedPageInterface::Query(const void* address, PageInfo& info) const
{
    return Vimble::MemSysPage::GetInstance()->Query(address, info);
}

bool LimitedPageInterface::SupportsFlags(Vimble::U32 flags) const
{
    return Vimble::MemSysPage::GetInstance()->SupportsFlags(flags);
}
} // namespace VimbleTest
