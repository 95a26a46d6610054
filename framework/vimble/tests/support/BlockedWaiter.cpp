#include "support/BlockedWaiter.h"

#include "support/WaitUntil.h"

namespace VimbleTest
{
BlockedWaiter::BlockedWaiter(const ContentionCounter& contention, std::function<void()> wait)
    : m_Contention(contention)
    , m_Thread(
          [this, wait = std::move(wait)]
          {
              wait();
              m_Returned = true;
          })
{
}

BlockedWaiter::~BlockedWaiter()
{
    Finish();
}

bool BlockedWaiter::IsBlocked() const
{
    return WaitUntil([&] { return m_Contention.Count() == 1; }) && !m_Returned.load();
}

bool BlockedWaiter::Finish()
{
    if (m_Thread.joinable())
        m_Thread.join();
    return m_Returned.load();
}
} // namespace VimbleTest
