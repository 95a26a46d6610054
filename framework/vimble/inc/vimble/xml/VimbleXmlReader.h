// Vimble::VimbleXmlReader reads a whole XML file into a framework string in
// chunks through one working buffer, converting text that starts with a
// Unicode byte-order mark to Latin-1 (narrow reader) or UTF-16 (wide reader).
// The XML reading serializers read their files with it before
// VimbleXmlDocument parses them. No state; any thread, one file per call.
#pragma once

#include "vimble/core/Types.h"
#include "vimble/string/VimbleBasicString.h"

namespace Vimble
{
class File;

template <class T> class VimbleXmlReader
{
    static_assert(std::is_same_v<T, char> || std::is_same_v<T, WChar>, "the XML reader gives narrow or wide text");

public:
    // The working buffer used when the caller gives none.
    static constexpr U32 DefaultBufferSize = 0x4000;
    // A caller's buffer must hold the 4 spare bytes of each chunk, the 3 bytes
    // of a sequence cut at its end and at least one new byte.
    static constexpr U32 MinimumBufferSize = 8;
    // Tag of the buffers the reader allocates.
    static constexpr const char* BufferTag = "Vimble::VimbleXmlReader";

    // Opens path (a framework path, device prefix allowed) for reading with
    // random access through the device manager, appends its text to out as
    // ReadFromFile does and closes it. False, out unchanged, when the file
    // cannot be opened.
    static bool ReadFile(const char* path, VimbleBasicString<T>& out, void* buffer = nullptr, U32 bufferSize = 0);

    // Appends the text of file, read from its start to the size it reports,
    // to out. Without a byte-order mark the bytes are used as they stand
    // (the wide reader takes them as UTF-16 in the machine's order); a mark is
    // looked for only when out is empty on entry. buffer and bufferSize give
    // the working buffer (null for DefaultBufferSize bytes from the default
    // allocator); with a caller's buffer and no mark nothing is allocated.
    // False for a caller's buffer of size 0 (printed on the error channel) or
    // below MinimumBufferSize (reported), when a buffer cannot be had, and
    // when the file delivers fewer bytes than its size (the text read up to
    // there is appended).
    static bool ReadFromFile(File& file, VimbleBasicString<T>& out, void* buffer = nullptr, U32 bufferSize = 0);
};

extern template class VimbleXmlReader<char>;
extern template class VimbleXmlReader<WChar>;
} // namespace Vimble
