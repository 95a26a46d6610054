// Framework strings, narrow or wide, through any serializer, with the buffer
// form of the string slot: a writer gets the characters and the length, a
// reader allocates the text, which is assigned and freed. Files of format
// versions below 3 wrap every string in an object. Header only; one thread.
#pragma once

#include "vimble/memory/MemAlloc.h"
#include "vimble/serialization/Serializer.h"
#include "vimble/string/VimbleBasicString.h"

#include <utility>

namespace Vimble
{
template <class T, class Marker, class Interface>
void SerializeString(Serializer& serializer, VimbleBasicString<T, Marker, Interface>& string)
{
    const bool wrapped = serializer.GetVersion() < Serializer::CurrentVersion;
    if (wrapped)
        serializer.BeginObject();
    if (serializer.IsReading())
    {
        string.Release();
        T* const pText = serializer.SerializeString(static_cast<T*>(nullptr), Serializer::NoLimit);
        if (pText)
        {
            string = pText;
            VIMBLE_FREE(pText);
        }
    }
    else
    {
        // The writing slot only reads the characters; an empty string gets no block.
        serializer.SerializeString(const_cast<T*>(std::as_const(string).CZar()), string.Length());
    }
    if (wrapped)
        serializer.EndObject();
}
} // namespace Vimble
