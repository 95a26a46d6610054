#include "vimble/string/Zar.h"

#include <array>

namespace Vimble::Zar::Private
{
namespace
{
using Table = std::array<U8, 256>;

constexpr void Mark(Table& table, U32 first, U32 last, U8 bits)
{
    for (U32 c = first; c <= last; ++c)
        table[c] |= bits;
}

constexpr Table BuildCharacterClassTable()
{
    Table table{};
    Mark(table, 0x20, 0x7E, ClassPrintable);
    Mark(table, 0x91, 0x92, ClassPrintable);
    Mark(table, 0xA0, 0xFF, ClassPrintable);

    constexpr U8 upper = ClassUpperCase | ClassLetter;
    Mark(table, 'A', 'Z', upper);
    Mark(table, 0xC0, 0xD6, upper);
    Mark(table, 0xD8, 0xDD, upper);

    constexpr U8 lower = ClassLowerCase | ClassLetter;
    Mark(table, 'a', 'z', lower);
    Mark(table, 0xE0, 0xEF, lower);
    Mark(table, 0xF1, 0xF6, lower);
    Mark(table, 0xF8, 0xFD, lower);
    Mark(table, 0xFF, 0xFF, lower);

    Mark(table, 0x09, 0x0D, ClassSpace);
    Mark(table, ' ', ' ', ClassSpace);

    Mark(table, '0', '9', ClassHexDigit | ClassDecimalDigit);
    Mark(table, 'A', 'F', ClassHexDigit);
    Mark(table, 'a', 'f', ClassHexDigit);
    Mark(table, '0', '1', ClassBinaryDigit);
    return table;
}

// Maps each character of first..last to its code plus offset.
constexpr void Shift(Table& table, U32 first, U32 last, S32 offset)
{
    for (U32 c = first; c <= last; ++c)
        table[c] = static_cast<U8>(static_cast<S32>(c) + offset);
}

constexpr Table IdentityTable()
{
    Table table{};
    for (U32 c = 0; c < 256; ++c)
        table[c] = static_cast<U8>(c);
    return table;
}

constexpr Table BuildLowerCaseTable()
{
    Table table = IdentityTable();
    Shift(table, 'A', 'Z', 'a' - 'A');
    Shift(table, 0xC0, 0xDD, 0x20);
    table[0xD0] = 0xD0; // no lower-case form in the table
    table[0xD7] = 0xD7; // the multiplication sign
    return table;
}

constexpr Table BuildUpperCaseTable()
{
    Table table = IdentityTable();
    Shift(table, 'a', 'z', 'A' - 'a');
    Shift(table, 0xE0, 0xFD, -0x20);
    table[0xF0] = 0xF0; // no upper-case form in the table
    table[0xF7] = 0xF7; // the division sign
    return table;
}
} // namespace

extern constexpr Table g_CharacterClass = BuildCharacterClassTable();
extern constexpr Table g_LowerCase = BuildLowerCaseTable();
extern constexpr Table g_UpperCase = BuildUpperCaseTable();
} // namespace Vimble::Zar::Private
