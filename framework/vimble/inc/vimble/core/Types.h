// Primitive types of the framework. The names appear in interfaces and in
// serialized text ("S32", "F64", "Bool"); 32-bit types stay 32-bit on every
// target because files, wire formats and random sequences depend on them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Vimble
{
using S8 = std::int8_t;
using U8 = std::uint8_t;
using S16 = std::int16_t;
using U16 = std::uint16_t;
using S32 = std::int32_t;
using U32 = std::uint32_t;
using S64 = std::int64_t;
using U64 = std::uint64_t;
using F32 = float;
using F64 = double;
using Bool = bool;

// Narrow and wide characters. Wide text is 16-bit on every platform.
using Char = char;
using WChar = char16_t;
} // namespace Vimble
