// A statistics counter of the framework (transfer counts of devices and files,
// pool usage). This build keeps no statistics: adding, setting and resetting
// do nothing and every counter reads 0, so counting costs nothing on any thread.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
class StatCounter
{
public:
    void Add(U64) {}
    void Add(const StatCounter&) {}
    void Set(U64) {}
    void Reset() {}
    U64 Get() const { return 0; }
};
} // namespace Vimble
