#include "vimble/dbghelp/Demangler.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Console.h"
#include "vimble/dbghelp/DemanglerCWGc.h"
#include "vimble/dbghelp/DemanglerGCC.h"
#include "vimble/dbghelp/DemanglerVcpp.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"

namespace Vimble
{
namespace
{
constexpr const char* DemanglerTag = "Vimble::Demangler";
constexpr U32 WarningChannel = Channel::ClassTagged | Channel::Warning;

MemInterface* AllocatorOrDefault(MemInterface* allocator)
{
    return allocator ? allocator : MemDefaultAllocator::GetInstance();
}
} // namespace

Demangler::Demangler(MemInterface* allocator)
    : BaseClassAllocator(allocator)
{
}

Demangler::~Demangler() = default;

VimbleStringA Demangler::Demangle(const VimbleStringA& text)
{
    return text;
}

Demangler* CreateDemangler(U32 scheme, MemInterface* allocator)
{
    allocator = AllocatorOrDefault(allocator);
    switch (scheme)
    {
    case DemanglerScheme::Vcpp:
        return VIMBLE_NEW(allocator, DemanglerTag, Vimble::DemanglerVcpp, allocator);
    case DemanglerScheme::CodeWarrior:
        return VIMBLE_NEW(allocator, DemanglerTag, Vimble::DemanglerCWGc, allocator);
    case DemanglerScheme::Gcc:
        return VIMBLE_NEW(allocator, DemanglerTag, Vimble::DemanglerGCC, allocator);
    default:
        if (Trace::IsChannelEnabled(WarningChannel))
            ConsolePrintf(WarningChannel,
                          "[Vimble::Demangler] WARNING: Demangler unsupported, you may not have enable the module.\n");
        return VIMBLE_NEW(allocator, DemanglerTag, Vimble::Demangler, allocator);
    }
}

void DestroyDemangler(Demangler* pDemangler, MemInterface* allocator)
{
    VIMBLE_ASSERT(pDemangler);
    MemDelete(pDemangler, AllocatorOrDefault(allocator), static_cast<U32>(__LINE__), __FILE__);
}

VimbleStringA DemangleWith(const VimbleStringA& text, U32 scheme)
{
    switch (scheme)
    {
    case DemanglerScheme::Vcpp:
        return DemanglerVcpp().Demangle(text);
    case DemanglerScheme::CodeWarrior:
        return DemanglerCWGc().Demangle(text);
    case DemanglerScheme::Gcc:
        return DemanglerGCC().Demangle(text);
    default:
        return text;
    }
}
} // namespace Vimble
