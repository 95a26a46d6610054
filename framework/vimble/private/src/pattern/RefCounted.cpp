#include "vimble/pattern/RefCounted.h"

#include "vimble/core/Assert.h"

namespace Vimble
{
void RefCounted::DeleteThis()
{
    // The object came from operator new until the framework's typed delete
    // (through the allocator that owns its page) replaces this.
    delete this;
}

S32 RefCounted::AddRef()
{
    return m_RefCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

S32 RefCounted::Release()
{
    const S32 count = m_RefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count < 0)
    {
        // Released more often than added: the object is not deleted again.
        m_RefCount.fetch_add(1, std::memory_order_relaxed);
        VIMBLE_ASSERT_MSG(count >= 0, "reference released more often than added");
        return 0;
    }
    if (count == 0)
        DeleteThis();
    return count;
}
} // namespace Vimble
