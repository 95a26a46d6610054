#include "support/RecordingMemoryHook.h"

#include "vimble/memory/MemHook.h"

namespace VimbleTest
{
namespace
{
std::string TextOf(const char* text)
{
    return text ? text : "(null)";
}
} // namespace

RecordingMemoryHook::RecordingMemoryHook()
{
    Vimble::MemHook::GetInstance()->Register(*this);
}

RecordingMemoryHook::~RecordingMemoryHook()
{
    Vimble::MemHook::GetInstance()->Unregister(*this);
}

void* RecordingMemoryHook::Alloc(Vimble::U32 kind, Vimble::U32 size, Vimble::MemInterface& allocator,
                                 const void* parent, const char* tag, const char* objectType, Vimble::U32 line,
                                 const char* file)
{
    m_Calls.push_back(
        {"Alloc", kind, size, 0, &allocator, parent, TextOf(tag), TextOf(objectType), line, TextOf(file), nullptr});
    return MemoryHook::Alloc(kind, size, allocator, parent, tag, objectType, line, file);
}

void* RecordingMemoryHook::AllocAligned(Vimble::U32 kind, Vimble::U32 size, Vimble::U32 alignment,
                                        Vimble::MemInterface& allocator, const void* parent, const char* tag,
                                        const char* objectType, Vimble::U32 line, const char* file)
{
    m_Calls.push_back({"AllocAligned", kind, size, alignment, &allocator, parent, TextOf(tag), TextOf(objectType), line,
                       TextOf(file), nullptr});
    return MemoryHook::AllocAligned(kind, size, alignment, allocator, parent, tag, objectType, line, file);
}

void* RecordingMemoryHook::Realloc(void* pointer, Vimble::U32 size, Vimble::MemInterface& allocator, Vimble::U32 line,
                                   const char* file)
{
    m_Calls.push_back({"Realloc", 0, size, 0, &allocator, nullptr, "", "", line, TextOf(file), pointer});
    return MemoryHook::Realloc(pointer, size, allocator, line, file);
}

void RecordingMemoryHook::Free(Vimble::U32 kind, void* pointer, Vimble::MemInterface& allocator, Vimble::U32 line,
                               const char* file)
{
    m_Calls.push_back({"Free", kind, 0, 0, &allocator, nullptr, "", "", line, TextOf(file), pointer});
    MemoryHook::Free(kind, pointer, allocator, line, file);
}
} // namespace VimbleTest
