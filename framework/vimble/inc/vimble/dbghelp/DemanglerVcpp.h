// Decodes Microsoft Visual C++ decorated names ("?" names) into declarations
// in the style of the compiler's own tools: "?bar@Foo@@QBEHH@Z" is
// "public: int __thiscall Foo::bar(int)const ". Operators, constructors and
// destructors, compiler-generated names, templates, back-references, data
// and virtual tables are read; other names come back unchanged. A demangler
// object belongs to one thread at a time.
#pragma once

#include "vimble/dbghelp/Demangler.h"

namespace Vimble
{
class DemanglerVcpp : public Demangler
{
public:
    // Name fragments remembered for back-references, over all template levels
    // (a reference reaches ten of them); further fragments are not remembered.
    static constexpr U32 MaxRememberedNames = 32;
    // Parameter types remembered for back-references per parameter level.
    static constexpr U32 MaxRememberedTypes = 10;

    explicit DemanglerVcpp(MemInterface* allocator = nullptr);

    VimbleStringA Demangle(const VimbleStringA& text) override;

private:
    class Parser;
};
} // namespace Vimble
