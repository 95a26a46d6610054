// Demanglers turn compiler-decorated symbol names (from linker map files and
// symbol tables) back into readable declarations. One class per decoration
// scheme derives from this base, which returns names unchanged; the map-file
// readers create the one their linker needs. Pure text processing: a
// demangler object belongs to one thread at a time.
#pragma once

#include "vimble/memory/BaseClassAllocator.h"
#include "vimble/string/VimbleBasicString.h"

namespace Vimble
{
// The decoration schemes CreateDemangler and DemangleWith know.
namespace DemanglerScheme
{
constexpr U32 Vcpp = 1;        // Microsoft Visual C++ ("?" names), DemanglerVcpp
constexpr U32 CodeWarrior = 2; // CodeWarrior (name "__" qualifier and types), DemanglerCWGc
constexpr U32 Gcc = 3;         // Itanium C++ ABI as used by GCC ("_Z" names), DemanglerGCC
} // namespace DemanglerScheme

class Demangler : public BaseClassAllocator
{
public:
    // Null takes the default allocator.
    explicit Demangler(MemInterface* allocator = nullptr);
    virtual ~Demangler();

    // The declaration text decorated in text; text itself when it cannot be
    // decoded (see SetReturnRest). The base returns text.
    virtual VimbleStringA Demangle(const VimbleStringA& text);

    // When set, a name that cannot be decoded gives the declaration decoded up
    // to the part that failed, followed by the undecoded rest of the name.
    void SetReturnRest(bool returnRest) { m_ReturnRest = returnRest; }
    bool GetReturnRest() const { return m_ReturnRest; }

protected:
    bool m_ReturnRest = false;
};

// A demangler for scheme, allocated from allocator (null: the default one)
// with the tag "Vimble::Demangler". Another scheme prints a warning and gives
// a base Demangler. Null when there is no memory.
Demangler* CreateDemangler(U32 scheme, MemInterface* allocator);
// Destroys a demangler of CreateDemangler; allocator is the one given there.
void DestroyDemangler(Demangler* pDemangler, MemInterface* allocator);
// Demangles text with a demangler of scheme made for the call; another scheme
// returns text.
VimbleStringA DemangleWith(const VimbleStringA& text, U32 scheme);
} // namespace Vimble
