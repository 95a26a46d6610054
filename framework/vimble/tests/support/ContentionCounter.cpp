#include "support/ContentionCounter.h"

namespace VimbleTest
{
namespace
{
std::atomic<int> g_Calls{0};
}

ContentionCounter::ContentionCounter()
    : m_Previous(Vimble::SetLockContentionHook(&ContentionCounter::OnContention))
{
    g_Calls = 0;
}

ContentionCounter::~ContentionCounter()
{
    Vimble::SetLockContentionHook(m_Previous);
}

int ContentionCounter::Count() const
{
    return g_Calls.load();
}

void ContentionCounter::OnContention()
{
    ++g_Calls;
}
} // namespace VimbleTest
