#include "vimble/container/MBufNodeDispenserHolder.h"

#include "vimble/container/LockFreeNodeDispenser.h"
#include "vimble/core/Config.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"

namespace Vimble
{
MBufNodeDispenserHolder* MBufNodeDispenserHolder::ms_Instance = nullptr;

MBufNodeDispenserHolder::MBufNodeDispenserHolder()
{
    const S32 configured = GetConfig()->m_MBufInitialNodeCount;
    const U32 nodeCount = configured > 0 ? static_cast<U32>(configured) : 0u;
    MemInterface* const allocator = MemDefaultAllocator::GetInstance();
    m_pDispenser = MemNew<LockFreeNodeDispenser<MBuf*>>(allocator, this, DispenserTag, "LockFreeNodeDispenser<MBuf*>",
                                                        __LINE__, __FILE__, nodeCount, allocator);
    ms_Instance = this;
}

MBufNodeDispenserHolder::~MBufNodeDispenserHolder()
{
    ms_Instance = SingletonShutDownMark<MBufNodeDispenserHolder>();
    MemDelete(m_pDispenser, __LINE__, __FILE__);
}

MBufNodeDispenserHolder* MBufNodeDispenserHolder::GetInstance()
{
    VIMBLE_CHECK_SINGLETON(MBufNodeDispenserHolder, ms_Instance);
    return ms_Instance;
}
} // namespace Vimble
