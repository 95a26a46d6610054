#include "vimble/dbghelp/DemanglerCW.h"

namespace Vimble
{
DemanglerCW::DemanglerCW(MemInterface* allocator)
    : Demangler(allocator)
{
}
} // namespace Vimble
