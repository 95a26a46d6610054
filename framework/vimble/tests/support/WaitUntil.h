// Test helper: polls a condition until it holds or a time limit passes, for
// tests that watch another thread reach a point.
#pragma once

#include <chrono>
#include <thread>

namespace VimbleTest
{
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
} // namespace VimbleTest
