#include "support/MemorySystemScope.h"

namespace VimbleTest
{
MemorySystemScope::MemorySystemScope(DefaultAllocator defaultAllocator)
{
    if (defaultAllocator == DefaultAllocator::With)
        m_Default.emplace();
}
} // namespace VimbleTest
