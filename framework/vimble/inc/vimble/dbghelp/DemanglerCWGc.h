// Decodes CodeWarrior-decorated names: the name, "__", then the qualifying
// class and the parameter types ("get__3FooCFi" is "Foo::get(int) const").
// Operators are "__" code "__" ("__as__3FooFRC3Foo" is
// "Foo::operator=(const Foo&)"). Names of another form, such as C functions,
// come back unchanged. A demangler object belongs to one thread at a time.
#pragma once

#include "vimble/dbghelp/DemanglerCW.h"

namespace Vimble
{
class DemanglerCWGc : public DemanglerCW
{
public:
    explicit DemanglerCWGc(MemInterface* allocator = nullptr);

    VimbleStringA Demangle(const VimbleStringA& text) override;

    // The operator text of a two-character code ("as" gives "="), or null.
    // "ct" and "dt" (constructor, destructor) answer "CTOR" and "DTOR".
    static const char* FindOperator(char first, char second);

private:
    class Parser;
};
} // namespace Vimble
