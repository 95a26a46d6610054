// Test helper: builds the wide twin of a narrow test text, byte for character
// (0xE9 becomes U+00E9), so one table of cases drives both text widths.
#pragma once

#include "vimble/core/Types.h"

#include <string>

namespace VimbleTest
{
inline std::u16string Wide(const std::string& text)
{
    std::u16string wide;
    for (const char c : text)
        wide.push_back(static_cast<unsigned char>(c));
    return wide;
}
} // namespace VimbleTest
