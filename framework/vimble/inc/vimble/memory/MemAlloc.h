// The allocation calls of the whole program. Every request names its kind,
// allocator, parent, tag, object type, line and file; it passes down the
// memory hooks (MemHook) to the allocator and, on failure, consults the
// out-of-memory handler once. A free needs only the pointer: the page marker
// names the owner. Any thread may call; the calls take no lock of their own.
// The texts are kept by pointer (the debug layer keeps them with each block):
// pass literals.
#pragma once

#include "vimble/core/Assert.h"
#include "vimble/memory/MemInterface.h"
#include "vimble/memory/MemOperation.h"

#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#define VIMBLE_PTR_TO_ADDR(pointer) reinterpret_cast<std::uintptr_t>(pointer)
#define VIMBLE_ALIGNOF(Type) alignof(Type)

namespace Vimble
{
// The core of every allocation. Alignments up to 8 are served by the
// allocator's own alignment (hook slot Alloc), larger ones by AllocAligned.
// alignment must be a power of two. Null when the allocator has no memory.
void* MemAllocAligned(U32 kind, U32 size, U32 alignment, MemInterface* allocator, const void* parent, const char* tag,
                      const char* objectType, U32 line, const char* file);

// count + extra bytes with alignment 1; count 0 gives null without any call.
void* MemAllocBytes(U32 kind, U32 count, MemInterface* allocator, const void* parent, const char* tag,
                    const char* objectType, U32 line, const char* file, U32 extra = 0);

// Resizes a block of the allocator (hook slot Realloc), consulting the
// out-of-memory handler once when it fails.
void* MemRealloc(void* pointer, U32 size, MemInterface* allocator, U32 line, const char* file);

// Frees a block of any allocator: the page marker finds its owner. Null is ignored.
void MemFree(U32 kind, void* pointer, U32 line, const char* file);
// Frees a block of the given allocator. Null is ignored.
void MemFreeWithAllocator(U32 kind, void* pointer, MemInterface* allocator, U32 line, const char* file);

// Copies bytes (the ranges may overlap) and returns destination.
void* MemCopy(void* destination, const void* source, U32 bytes);
S32 MemCompare(const void* left, const void* right, U32 bytes);
void MemZero(void* buffer, U32 bytes);

// count x elementSize + extra in 32 bits; false when it does not fit.
constexpr bool MemArrayBytes(U32 count, std::size_t elementSize, U32 extra, U32& size)
{
    const U64 total = U64{count} * elementSize + extra;
    if (elementSize > 0xFFFFFFFFu || total > 0xFFFFFFFFu)
        return false;
    size = static_cast<U32>(total);
    return true;
}

namespace MemAllocInternal
{
// MemAllocAligned through hook slot AllocAligned whatever the alignment.
void* AllocThroughAlignedSlot(U32 kind, U32 size, U32 alignment, MemInterface* allocator, const void* parent,
                              const char* tag, const char* objectType, U32 line, const char* file);

// The start of the block that holds object (the most derived object).
template <class T> void* BlockOf(T* object)
{
    if constexpr (std::is_polymorphic_v<T>)
        return const_cast<void*>(dynamic_cast<const volatile void*>(object));
    else
        return const_cast<void*>(static_cast<const volatile void*>(object));
}
} // namespace MemAllocInternal

// Storage for count elements (plus extra bytes) with T's alignment; nothing is
// constructed and no count is stored. count 0, or a size beyond 32 bits, gives null.
template <class T>
T* MemAllocTyped(U32 kind, U32 count, MemInterface* allocator, const void* parent, const char* tag,
                 const char* objectType, U32 line, const char* file, U32 extra = 0)
{
    U32 size = 0;
    if (count == 0 || !MemArrayBytes(count, sizeof(T), extra, size))
        return nullptr;
    return static_cast<T*>(
        MemAllocAligned(kind, size, VIMBLE_ALIGNOF(T), allocator, parent, tag, objectType, line, file));
}

// Storage for count elements with a stronger alignment than T's own (such as
// 128-byte aligned buffers).
template <class T>
T* MemAllocTypedAligned(U32 kind, U32 count, U32 alignment, MemInterface* allocator, const void* parent,
                        const char* tag, const char* objectType, U32 line, const char* file)
{
    U32 size = 0;
    if (count == 0 || !MemArrayBytes(count, sizeof(T), 0, size))
        return nullptr;
    T* const obj = static_cast<T*>(MemAllocInternal::AllocThroughAlignedSlot(kind, size, alignment, allocator, parent,
                                                                             tag, objectType, line, file));
    VIMBLE_ASSERT((VIMBLE_PTR_TO_ADDR(obj) % VIMBLE_ALIGNOF(T)) == 0);
    return obj;
}

// Resizes storage of plain elements to count elements.
template <class T> T* MemReallocTyped(T* pointer, U32 count, MemInterface* allocator, U32 line, const char* file)
{
    static_assert(std::is_trivially_copyable_v<T>, "a reallocation moves the bytes of its elements");
    U32 size = 0;
    if (!MemArrayBytes(count, sizeof(T), 0, size))
        return nullptr;
    T* const obj = static_cast<T*>(MemRealloc(pointer, size, allocator, line, file));
    VIMBLE_ASSERT((VIMBLE_PTR_TO_ADDR(obj) % VIMBLE_ALIGNOF(T)) == 0);
    return obj;
}

// One object of kind "New", constructed from args; null when no memory.
template <class T, class... Args>
T* MemNew(MemInterface* allocator, const void* parent, const char* tag, const char* objectType, U32 line,
          const char* file, Args&&... args)
{
    void* const block = MemAllocAligned(VIMBLE_MEMOP_NEW, static_cast<U32>(sizeof(T)), VIMBLE_ALIGNOF(T), allocator,
                                        parent, tag, objectType, line, file);
    if (block == nullptr)
        return nullptr;
    // An aggregate is built from braces, which every compiler of the build
    // takes (clang 14 lacks aggregates built from parentheses).
    if constexpr (std::is_aggregate_v<T>)
        return ::new (block) T{std::forward<Args>(args)...};
    else
        return ::new (block) T(std::forward<Args>(args)...);
}

// Destroys an object of kind "New" and frees it to the given allocator. Null is ignored.
template <class T> void MemDelete(T* object, MemInterface* allocator, U32 line, const char* file)
{
    if (!object)
        return;
    void* const block = MemAllocInternal::BlockOf(object);
    object->~T();
    MemFreeWithAllocator(VIMBLE_MEMOP_DELETE, block, allocator, line, file);
}

// Destroys an object of kind "New" and frees it to the allocator that owns it.
template <class T> void MemDelete(T* object, U32 line, const char* file)
{
    if (!object)
        return;
    void* const block = MemAllocInternal::BlockOf(object);
    object->~T();
    MemFree(VIMBLE_MEMOP_DELETE, block, line, file);
}

// Frees an array of plain elements of kind "New[]" (no destructors run).
template <class T> void MemDeleteArray(T* array, U32 line, const char* file)
{
    static_assert(std::is_trivially_destructible_v<T>, "arrays of objects use MemDeleteObjectArray");
    MemFree(VIMBLE_MEMOP_DELETE_ARRAY, const_cast<std::remove_cv_t<T>*>(array), line, file);
}
} // namespace Vimble

// Call-site forms that record the line and file.
#define VIMBLE_ALLOC(allocator, size, tag)                                                                             \
    ::Vimble::MemAllocBytes(::Vimble::VIMBLE_MEMOP_ALLOC, (size), (allocator), nullptr, (tag), nullptr, __LINE__,      \
                            __FILE__)
#define VIMBLE_FREE(pointer) ::Vimble::MemFree(::Vimble::VIMBLE_MEMOP_FREE, (pointer), __LINE__, __FILE__)
#define VIMBLE_NEW(allocator, tag, Type, ...)                                                                          \
    ::Vimble::MemNew<Type>((allocator), nullptr, (tag), #Type, __LINE__, __FILE__ __VA_OPT__(, ) __VA_ARGS__)
#define VIMBLE_DELETE(object) ::Vimble::MemDelete((object), __LINE__, __FILE__)
