#include "support/HeldThread.h"

#include <utility>

namespace VimbleTest
{
HeldThread::HeldThread(std::function<void()> body)
    : m_Body(std::move(body))
{
}

HeldThread::~HeldThread()
{
    Release();
    if (IsRunning())
        Wait(0);
}

void HeldThread::Run()
{
    m_Ran = true;
    if (m_Body)
        m_Body();
    m_Held.Set();
    m_Release.Wait();
}
} // namespace VimbleTest
