#include "vimble/pattern/RefCounted.h"

#include "vimble/core/Assert.h"
#include "vimble/memory/MemAlloc.h"

namespace Vimble
{
namespace
{
// Source position the memory hooks and the memory log record for these frees.
constexpr const char* DeleteFile = "vimble/pattern/RefCounted.h";
constexpr U32 DeleteLine = 85;
} // namespace

void RefCounted::DeleteThis()
{
    MemDelete(this, DeleteLine, DeleteFile);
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
