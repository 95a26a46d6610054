// Test helper: framework strings from narrow test texts in either character
// width (byte for character, so 0xE9 becomes U+00E9), and back to narrow
// text for comparison ("?" for a wide character above 0xFF).
#pragma once

#include "vimble/string/VimbleBasicString.h"

#include "support/WideText.h"

#include <string>
#include <type_traits>

namespace VimbleTest
{
template <class T> Vimble::VimbleBasicString<T> MakeString(const std::string& text)
{
    if constexpr (std::is_same_v<T, char>)
        return Vimble::VimbleBasicString<T>(text.data(), static_cast<Vimble::U32>(text.size()));
    else
    {
        const std::u16string wide = Wide(text);
        return Vimble::VimbleBasicString<T>(wide.data(), static_cast<Vimble::U32>(wide.size()));
    }
}

template <class T> std::string Narrow(const Vimble::VimbleBasicString<T>& string)
{
    std::string text;
    const T* const characters = string.CZar();
    for (Vimble::U32 i = 0; i < string.Length(); ++i)
    {
        const auto code = static_cast<std::make_unsigned_t<T>>(characters[i]);
        text.push_back(code <= 0xFF ? static_cast<char>(code) : '?');
    }
    return text;
}
} // namespace VimbleTest
