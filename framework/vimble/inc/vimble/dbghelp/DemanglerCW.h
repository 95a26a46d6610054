// The demangler of CodeWarrior map files as a family: this class returns names
// unchanged, DemanglerCWGc decodes them. A demangler object belongs to one
// thread at a time.
#pragma once

#include "vimble/dbghelp/Demangler.h"

namespace Vimble
{
class DemanglerCW : public Demangler
{
public:
    explicit DemanglerCW(MemInterface* allocator = nullptr);
};
} // namespace Vimble
