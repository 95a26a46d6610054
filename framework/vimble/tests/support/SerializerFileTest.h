// Test helper: a device manager with the in-memory device "mem:" for tests of
// the text and XML serializers' files, whose contents the tests see as strings
// of bytes; and the forms of a narrow test text in the 8-bit and 16-bit files,
// so one table of cases drives both widths.
#pragma once

#include "support/DeviceManagerScope.h"
#include "support/MemoryDevice.h"
#include "vimble/core/Types.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace VimbleTest
{
class SerializerFileTest : public testing::Test
{
protected:
    SerializerFileTest() { m_Devices.Manager().RegisterDevice(&m_Memory); }

    void Put(const std::string& name, const std::string& bytes) { m_Memory.PutFile(name, bytes); }
    std::string Stored(const std::string& name) const { return m_Memory.Contents(name); }

    DeviceManagerScope m_Devices;
    MemoryDevice m_Memory;
};

// The bytes of text in a file of Unit characters: the same bytes, or one
// little-endian 16-bit unit per byte.
template <class Unit> std::string InFile(const std::string& text)
{
    if constexpr (std::is_same_v<Unit, Vimble::Char>)
    {
        return text;
    }
    else
    {
        std::string units;
        for (const char c : text)
        {
            units.push_back(c);
            units.push_back('\0');
        }
        return units;
    }
}

// The four raw bytes of a stored string length, little-endian.
inline std::string LengthBytes(Vimble::U32 length)
{
    return {static_cast<char>(length), static_cast<char>(length >> 8), static_cast<char>(length >> 16),
            static_cast<char>(length >> 24)};
}
} // namespace VimbleTest
