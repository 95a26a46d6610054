// Test helper: one value of each primitive type of the serializers ("Bool",
// "F64" ... "U8", in slot order), with the bytes by which the binary format
// stores it in either byte order, written out by hand, and the calls that
// write it and read it back, alone and as the array { value, 0, value }.
#pragma once

#include "vimble/serialization/Serializer.h"

#include <functional>
#include <string>
#include <vector>

namespace VimbleTest
{
using Bytes = std::vector<Vimble::U8>;

struct SerializerPrimitiveCase
{
    std::string typeName;
    Bytes little; // the value little-endian
    Bytes big;    // the value big-endian
    std::function<void(Vimble::Serializer&)> write;
    // Reads into a variable holding 0 first; true when it then holds the value.
    std::function<bool(Vimble::Serializer&)> readBack;
    std::function<void(Vimble::Serializer&)> writeArray;
    std::function<bool(Vimble::Serializer&)> readArrayBack;
};

std::vector<SerializerPrimitiveCase> SerializerPrimitiveCases();

// The bytes of the array { value, 0, value } in the order of bytes.
inline Bytes ArrayBytes(const Bytes& value)
{
    Bytes bytes = value;
    bytes.insert(bytes.end(), value.size(), 0);
    bytes.insert(bytes.end(), value.begin(), value.end());
    return bytes;
}
} // namespace VimbleTest
