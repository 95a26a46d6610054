// The framework's own general heap: the allocator of every container and
// string that names none, and the owner of every page that no other allocator
// marked (a free of a pointer it never gave is reported and dropped). A
// framework singleton built at start-up after the page hooks and destroyed
// before them; any thread may use it.
#pragma once

#include "vimble/memory/MemAllocDl283.h"

namespace Vimble
{
class MemDefaultAllocator : public MemAllocDl283
{
public:
    MemDefaultAllocator();
    ~MemDefaultAllocator() override;

    static MemDefaultAllocator* GetInstance();

private:
    static MemDefaultAllocator* ms_Instance;
};
} // namespace Vimble
