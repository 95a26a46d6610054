// Text of a Guid: its 16 bytes in stored order as 32 uppercase hexadecimal
// digits grouped 8-4-4-4-12 ("01234567-89AB-CDEF-0123-456789ABCDEF"). Keeps
// a pointer to the Guid, which must outlive it.
#pragma once

namespace Vimble
{
class Guid;

class GuidText
{
public:
    static constexpr unsigned Length = 36;

    explicit GuidText(const Guid& guid);

    // Writes the Guid's current value and returns the text.
    const char* ToString();

private:
    const Guid* m_Guid;
    char m_Text[Length + 1];
};
} // namespace Vimble
