#include "vimble/core/GuidText.h"

#include "vimble/core/Guid.h"

namespace Vimble
{
GuidText::GuidText(const Guid& guid)
    : m_Guid(&guid)
    , m_Text{}
{
}

const char* GuidText::ToString()
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    const U8* bytes = m_Guid->GetBytes();
    char* out = m_Text;
    for (U32 i = 0; i < Guid::ValueSize; ++i)
    {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            *out++ = '-';
        *out++ = Digits[bytes[i] >> 4];
        *out++ = Digits[bytes[i] & 0x0F];
    }
    *out = '\0';
    return m_Text;
}
} // namespace Vimble
