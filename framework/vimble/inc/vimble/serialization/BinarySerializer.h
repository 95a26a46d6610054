// The binary serializer format shared by its writers and its reader: the
// 20-byte file header, and counted strings (a U32 character count, then the
// characters without terminator). Counts and characters are stored in memory
// order, little-endian, whatever byte order the file's numbers use. Works on
// the caller's stream; one thread.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
class InputStreamInterface;
class MemInterface;
class OutputStreamInterface;
} // namespace Vimble

namespace Vimble::BinarySerializer
{
inline constexpr U32 HeaderSize = 20;
// The byte-order marks: the file's numbers are little-endian or big-endian.
inline constexpr Char LittleEndianMark = 'L';
inline constexpr Char BigEndianMark = 'B';
// The format version that the older header "<BinarySerializer>" stands for.
inline constexpr U8 LegacyVersion = 100;
// Allocation tag of the texts a reader allocates.
inline constexpr const char* StringTag = "Vimble::BinarySerializer::String";

struct Header
{
    Char m_ByteOrderMark = LittleEndianMark;
    U8 m_Version = 0;
    U32 m_DataVersion = 0;
};

// "<Binary>", six zero bytes, the mark, the version and the data version
// (little-endian whatever the mark).
void WriteHeader(const Header& header, U8 (&bytes)[HeaderSize]);
// Accepts that header with a version up to 3, or the older one: the 18
// characters "<BinarySerializer>", the byte LegacyVersion and the mark (its
// data version is 0). Either needs the mark 'L' or 'B'.
bool ReadHeader(const U8 (&bytes)[HeaderSize], Header& header);

// Writes count, then count characters of pData whatever follows a shorter
// text's terminator. A null pData with a count, and a text longer than count,
// are reported; the null text is written as an empty one.
template <class C> void WriteCountedString(OutputStreamInterface& stream, const C* pData, U32 count);

// Reads a stored string, zero-terminated. With pData, at most maxCount
// characters (a longer string is reported and cut; the rest stays in the
// stream). Without, a text of at most maxCount characters is allocated from
// allocator and answered (null when no memory; its characters are then
// passed over); the caller frees it with VIMBLE_FREE. A count beyond the data
// gives the characters that are there, and never allocates much more than
// they need. complete turns false when the data ended before the string did.
template <class C>
C* ReadCountedString(InputStreamInterface& stream, MemInterface* allocator, C* pData, U32 maxCount, bool& complete);

// Passes over one stored string; false when the data ended before it did.
template <class C> bool SkipCountedString(InputStreamInterface& stream);
} // namespace Vimble::BinarySerializer
