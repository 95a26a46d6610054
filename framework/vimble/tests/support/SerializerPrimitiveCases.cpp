#include "support/SerializerPrimitiveCases.h"

#include <array>

using namespace Vimble;

namespace VimbleTest
{
namespace
{
template <class T> SerializerPrimitiveCase MakeCase(const char* pTypeName, T value, Bytes little, Bytes big)
{
    SerializerPrimitiveCase c;
    c.typeName = pTypeName;
    c.little = std::move(little);
    c.big = std::move(big);
    c.write = [value](Serializer& serializer)
    {
        T copy = value;
        serializer.Serialize(copy);
    };
    c.readBack = [value](Serializer& serializer)
    {
        T read{};
        serializer.Serialize(read);
        return read == value;
    };
    c.writeArray = [value](Serializer& serializer)
    {
        std::array<T, 3> values = {value, T{}, value};
        serializer.SerializeArray(values.data(), 3);
    };
    c.readArrayBack = [value](Serializer& serializer)
    {
        std::array<T, 3> values = {T{}, value, T{}};
        serializer.SerializeArray(values.data(), 3);
        return values == std::array<T, 3>{value, T{}, value};
    };
    return c;
}
} // namespace

std::vector<SerializerPrimitiveCase> SerializerPrimitiveCases()
{
    return {
        MakeCase<Bool>("Bool", true, {0x01}, {0x01}),
        // -1.5 is BFF8 0000 0000 0000.
        MakeCase<F64>("F64", -1.5, {0, 0, 0, 0, 0, 0, 0xF8, 0xBF}, {0xBF, 0xF8, 0, 0, 0, 0, 0, 0}),
        // 2.5f is 4020 0000.
        MakeCase<F32>("F32", 2.5f, {0, 0, 0x20, 0x40}, {0x40, 0x20, 0, 0}),
        MakeCase<S64>("S64", -2, {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}),
        MakeCase<U64>("U64", 0x0102030405060708ull, {8, 7, 6, 5, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 6, 7, 8}),
        // -0x01020305 is FEFD FCFB.
        MakeCase<S32>("S32", -0x01020305, {0xFB, 0xFC, 0xFD, 0xFE}, {0xFE, 0xFD, 0xFC, 0xFB}),
        MakeCase<U32>("U32", 0x01020304u, {4, 3, 2, 1}, {1, 2, 3, 4}),
        MakeCase<S16>("S16", -2, {0xFE, 0xFF}, {0xFF, 0xFE}),
        MakeCase<U16>("U16", 0x1234, {0x34, 0x12}, {0x12, 0x34}),
        MakeCase<S8>("S8", -128, {0x80}, {0x80}),
        MakeCase<U8>("U8", 0xC3, {0xC3}, {0xC3}),
    };
}
} // namespace VimbleTest
