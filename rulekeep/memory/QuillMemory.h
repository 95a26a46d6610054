// Allocation of the rules library's objects: every heap object goes through
// the framework's tagged allocation from the default allocator, tagged
// "QUILL::" and its class name, with the class name as object type. While the
// framework is stopped there is no allocator: the allocation is reported and
// answers null.
#pragma once

#include "vimble/core/SingletonGuard.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"

// The framework's default allocator while the framework runs, null otherwise.
inline Vimble::MemInterface* QuillAllocator()
{
    Vimble::MemDefaultAllocator* const allocator = Vimble::MemDefaultAllocator::GetInstance();
    return Vimble::IsSingletonLive(allocator) ? allocator : nullptr;
}

// A new Type constructed from the arguments, or null.
#define QUILL_NEW(Type, ...)                                                                                           \
    ::Vimble::MemNew<Type>(QuillAllocator(), nullptr, "QUILL::" #Type, #Type, __LINE__,                                \
                           __FILE__ __VA_OPT__(, ) __VA_ARGS__)

// Destroys and frees an object of QUILL_NEW; null is ignored.
#define QUILL_DELETE(object) ::Vimble::MemDelete((object), __LINE__, __FILE__)

// count chars for the owner class Owner (tag "QUILL::Owner"), or null.
#define QUILL_NEW_CHARS(Owner, count)                                                                                  \
    ::Vimble::MemAllocTyped<char>(::Vimble::VIMBLE_MEMOP_NEW_ARRAY, (count), QuillAllocator(), nullptr,                \
                                  "QUILL::" #Owner, #Owner, __LINE__, __FILE__)

// Frees chars of QUILL_NEW_CHARS; null is ignored.
#define QUILL_DELETE_CHARS(chars) ::Vimble::MemDeleteArray((chars), __LINE__, __FILE__)
