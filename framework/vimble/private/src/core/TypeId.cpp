#include "vimble/core/TypeId.h"

#include <atomic>

namespace Vimble
{
namespace
{
std::atomic<U32> g_NextTypeId{0};
}

U32 NextTypeId()
{
    return g_NextTypeId.fetch_add(1, std::memory_order_relaxed);
}
} // namespace Vimble
