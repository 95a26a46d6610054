// A fixed text of 255 characters kept inside its owner (file names of open
// files): setting keeps at most 254 characters and terminates. No allocation,
// no lock; it belongs to its owner's thread.
#pragma once

#include "vimble/core/Types.h"
#include "vimble/string/Zar.h"

namespace Vimble
{
class StaticString
{
public:
    static constexpr U32 Capacity = 255;

    StaticString() = default;
    explicit StaticString(const char* text) { Set(text); }

    // Keeps the first 254 characters of text; a null text gives an empty one.
    void Set(const char* text)
    {
        if (text)
            Zar::Copy(m_Text, text, Capacity);
        else
            m_Text[0] = 0;
    }
    StaticString& operator=(const char* text)
    {
        Set(text);
        return *this;
    }

    const char* Get() const { return m_Text; }
    U32 Length() const { return Zar::StringLength(m_Text); }
    bool IsEmpty() const { return m_Text[0] == 0; }

private:
    char m_Text[Capacity] = {};
};
} // namespace Vimble
