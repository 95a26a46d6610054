// Decodes the part of the Itanium C++ ABI scheme that GCC uses for the names
// of this program ("_Z" names): nested names, templates, constructors and
// destructors, a few operators, qualified, pointer and reference types and
// substitutions. Builtin types print as the framework's names ("_Z3fooi" is
// "foo(S32)"). Other names come back unchanged. A demangler object belongs to
// one thread at a time.
#pragma once

#include "vimble/dbghelp/Demangler.h"

namespace Vimble
{
class DemanglerGCC : public Demangler
{
public:
    explicit DemanglerGCC(MemInterface* allocator = nullptr);

    VimbleStringA Demangle(const VimbleStringA& text) override;

private:
    class Parser;
};
} // namespace Vimble
