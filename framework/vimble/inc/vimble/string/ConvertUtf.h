// Unicode conversion between UTF-8, UTF-16 and UTF-32 (the Unicode
// Consortium's reference routines: strict and lenient modes, four results),
// and the entry points of the framework's XML reader: byte-order-mark
// detection, big-endian text to the machine's order, and a whole text to
// 8-bit (Latin-1) or 16-bit characters. No state, no allocation; any thread.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
enum class ConversionResult : U32
{
    ConversionOk = 0,    // the whole source was converted
    SourceExhausted = 1, // the source ends inside a sequence or a surrogate pair
    TargetExhausted = 2, // the next character does not fit the target
    SourceIllegal = 3,   // strict mode met an illegal sequence or value
};

enum class ConversionFlags : U32
{
    StrictConversion = 0,
    // An illegal sequence or value becomes U+FFFD and the conversion goes on.
    LenientConversion = 1,
};

// Encodings named by a byte-order mark: the codes DetectEncoding answers and
// the conversions take.
enum class TextEncoding : U32
{
    None = 0,
    Utf8 = 1,
    Utf16LE = 2,
    Utf16BE = 3,
    Utf32LE = 4,
    Utf32BE = 5,
};

// The conversions move *sourceStart and *targetStart past what they converted;
// a conversion that stops leaves the source at the first unconverted unit and
// never writes a partial character. Illegal UTF-8 is any sequence outside the
// Unicode standard's table of well-formed bytes (overlong forms, surrogates,
// values above U+10FFFF, stray continuation bytes); in lenient mode each
// maximal ill-formed part becomes one U+FFFD, as are unpaired surrogates and
// UTF-32 values that are surrogates or above U+10FFFF.
ConversionResult ConvertUtf32ToUtf16(const U32** sourceStart, const U32* sourceEnd, WChar** targetStart,
                                     WChar* targetEnd, ConversionFlags flags);
ConversionResult ConvertUtf16ToUtf32(const WChar** sourceStart, const WChar* sourceEnd, U32** targetStart,
                                     U32* targetEnd, ConversionFlags flags);
ConversionResult ConvertUtf16ToUtf8(const WChar** sourceStart, const WChar* sourceEnd, U8** targetStart, U8* targetEnd,
                                    ConversionFlags flags);
ConversionResult ConvertUtf8ToUtf16(const U8** sourceStart, const U8* sourceEnd, WChar** targetStart, WChar* targetEnd,
                                    ConversionFlags flags);
ConversionResult ConvertUtf32ToUtf8(const U32** sourceStart, const U32* sourceEnd, U8** targetStart, U8* targetEnd,
                                    ConversionFlags flags);
ConversionResult ConvertUtf8ToUtf32(const U8** sourceStart, const U8* sourceEnd, U32** targetStart, U32* targetEnd,
                                    ConversionFlags flags);

// True when the bytes from source form one well-formed UTF-8 sequence that
// ends before sourceEnd.
bool IsLegalUtf8Sequence(const U8* source, const U8* sourceEnd);

// The encoding named by a byte-order mark at the start of buffer and the
// mark's length in bytes (bomLength may be null). A buffer shorter than 4
// bytes is reported and answers None without touching bomLength.
TextEncoding DetectEncoding(const void* buffer, U32 bufferSize, U32* bomLength);

// Reverses the bytes of every whole 16-bit unit (Utf16BE) or 32-bit unit
// (Utf32BE) of data in place; other encodings leave it alone. data need not
// be aligned.
void SwapToNative(void* data, U32 byteCount, TextEncoding encoding);

// Turns UTF-8 text into 8-bit Latin-1 in place and answers the characters
// written: U+0080-U+00FF become their byte, every other multi-byte character
// "?", a byte that cannot start a character "?". A malformed sequence gives
// one "?" and never swallows a byte that is not one of its continuation
// bytes. A two-byte lead at the very end is dropped.
U32 ConvertUtf8ToLatin1InPlace(char* text, U32 length);

// A whole text of sourceBytes in the given encoding (UTF-16 and UTF-32 in the
// machine's order, without the byte-order mark) as zero-terminated Latin-1 in
// target: at most targetSize - 1 characters and the terminator. Conversion is
// lenient and stops where the source or the target runs out. Answers the
// characters written (None, or an unknown code, gives an empty text).
U32 ConvertToNarrow(const void* source, U32 sourceBytes, TextEncoding encoding, char* target, U32 targetSize);

// The same as zero-terminated UTF-16 in target of targetBytes bytes: UTF-16
// is copied (an odd last byte dropped), UTF-8 and UTF-32 converted. Answers
// the 16-bit characters written.
U32 ConvertToWide(const void* source, U32 sourceBytes, TextEncoding encoding, WChar* target, U32 targetBytes);
} // namespace Vimble
