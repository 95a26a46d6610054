// The page buffers that InputStream and OutputStream own: whole pages of
// 4096 bytes from the stream's allocator, tagged with the stream's purpose.
#pragma once

#include "vimble/memory/MemInterface.h"

namespace Vimble::StreamPageBuffer
{
inline constexpr U32 PageSize = 4096;

// pageCount pages (reported as "NbPage > 0" when 0, "m_pPageBuffer" when the
// allocator has no memory); null on failure.
U8* Allocate(MemInterface* allocator, U32 pageCount, const void* pOwner, const char* tag);
void Free(U8* pPageBuffer, MemInterface* allocator);
} // namespace Vimble::StreamPageBuffer
