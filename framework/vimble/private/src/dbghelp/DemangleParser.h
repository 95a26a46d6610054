// The state every demangler's parser shares: the input it reads, the
// undecoded rest from the start of the part being decoded, and whether the
// name part is done. Each scheme's Parser derives from it and builds the
// declaration; the demangler asks it for the fallback of a failed decoding.
#pragma once

#include "dbghelp/DemangleInput.h"
#include "vimble/string/VimbleBasicString.h"

namespace Vimble
{
class DemangleParser
{
public:
    DemangleParser(const DemangleParser&) = delete;
    DemangleParser& operator=(const DemangleParser&) = delete;

    // The declaration; when incomplete, up to the part that failed.
    virtual VimbleStringA GetDecoded(bool complete) const = 0;
    // The undecoded text, from the start of the part that failed.
    const VimbleStringA& GetRest() const { return m_Rest; }
    bool HasDecodedAnything() const { return m_NameDone; }

    // What a name whose decoding failed gives: text itself or, with
    // returnRest once the name part was decoded, that part and the rest.
    VimbleStringA GetFallback(const VimbleStringA& text, bool returnRest) const
    {
        if (!returnRest || !HasDecodedAnything())
            return text;
        return GetDecoded(false) + GetRest();
    }

protected:
    explicit DemangleParser(const VimbleStringA& text)
        : m_Input(text.CZar(), text.Length())
    {
    }
    ~DemangleParser() = default;

    // Keeps the text from the current position on as the undecoded rest.
    void MarkPiece() { m_Rest = VimbleStringA(m_Input.GetRest(), m_Input.GetRemaining()); }

    DemangleInput m_Input;
    VimbleStringA m_Rest;
    bool m_NameDone = false;
};
} // namespace Vimble
