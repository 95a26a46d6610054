// Buffered file input that owns its buffer: one page of 4096 bytes from the
// given allocator. Open a file with Open(path); one thread at a time.
#pragma once

#include "vimble/stream/IBaseStream.h"

namespace Vimble
{
class MemInterface;

class InputStream : public IBaseStream
{
public:
    // Null: the framework's default allocator.
    explicit InputStream(MemInterface* allocator = nullptr);
    ~InputStream() override;

private:
    MemInterface* m_pAllocator;
    U8* m_pPageBuffer;
};
} // namespace Vimble
