// The lock type of objects that one thread owns: same calls as the framework
// locks, takes nothing. The rules library's random streams use it.
#pragma once

namespace Vimble
{
class NulLock
{
public:
    void Lock() {}
    void Unlock() {}
    bool TryLock() { return true; }
};
} // namespace Vimble
