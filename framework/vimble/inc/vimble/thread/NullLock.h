// The lock of objects whose owners serialise their calls themselves (the
// framework's notifiers): lock and unlock do nothing.
#pragma once

namespace Vimble
{
class NullLock
{
public:
    void Lock() {}
    void Unlock() {}
};
} // namespace Vimble
