// Buffered file output that owns its buffer: whole pages of 4096 bytes from
// the given allocator. Destruction writes out what is buffered; one thread at
// a time.
#pragma once

#include "vimble/stream/OBaseStream.h"

namespace Vimble
{
class MemInterface;

class OutputStream : public OBaseStream
{
public:
    // One page, no file yet. Null allocator: the framework's default one.
    explicit OutputStream(MemInterface* allocator = nullptr);
    // Opens pPath (WRITE and CREATE), then takes pageCount pages.
    OutputStream(const char* pPath, U32 pageCount, MemInterface* allocator = nullptr);
    ~OutputStream() override;

private:
    MemInterface* m_pAllocator;
    U8* m_pPageBuffer;
};
} // namespace Vimble
