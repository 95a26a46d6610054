// The framework's own general heap: the allocator of every container and
// string that names none. A framework singleton built at start-up after the
// page hooks and destroyed before them. It takes its blocks from the C
// run-time's aligned heap and owns every page no other allocator marked.
#pragma once

#include "vimble/memory/MemSysAlloc.h"

namespace Vimble
{
class MemDefaultAllocator : public MemSysAlloc
{
public:
    MemDefaultAllocator();
    ~MemDefaultAllocator() override;

    static MemDefaultAllocator* GetInstance();

private:
    static MemDefaultAllocator* ms_Instance;
};
} // namespace Vimble
