// Kinds of memory operation carried by every allocation and free call and
// printed by the memory reports. A block is freed with its allocation kind
// plus 3 ("New" with "Delete", "New[]" with "Delete[]").
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
inline constexpr U32 VIMBLE_MEMOP_ALLOC = 1;
inline constexpr U32 VIMBLE_MEMOP_NEW = 2;
inline constexpr U32 VIMBLE_MEMOP_NEW_ARRAY = 3;
inline constexpr U32 VIMBLE_MEMOP_FREE = 4;
inline constexpr U32 VIMBLE_MEMOP_DELETE = 5;
inline constexpr U32 VIMBLE_MEMOP_DELETE_ARRAY = 6;

// Distance from an allocation kind to the free kind that releases its blocks.
inline constexpr U32 VIMBLE_MEMOP_FREE_OFFSET = VIMBLE_MEMOP_FREE - VIMBLE_MEMOP_ALLOC;

// "Alloc", "New", "New[]", "Free", "Delete", "Delete[]"; "???" for any other value.
const char* GetMemOperationName(U32 kind);
} // namespace Vimble
