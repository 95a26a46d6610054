// Cards::Level: the three hero levels Might, Magic and Destiny (indexed by
// ResourceType), as a card requires them and a hero holds them. A plain
// copyable value; a hero meets a card's requirement when each of its levels
// is at least the card's.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/core/Types.h"

namespace Cards
{
constexpr Vimble::S32 LEV_MAX = 3;

struct QUILL_API Level
{
    Level() = default;
    Level(Vimble::S32 might, Vimble::S32 magic, Vimble::S32 destiny)
        : m_iLevels{might, magic, destiny}
    {
    }

    // An index outside 0 to 2 is reported; reading gives 0 and writing goes to
    // a spare that no level shares.
    Vimble::S32& operator[](Vimble::S32 t);
    Vimble::S32 operator[](Vimble::S32 t) const;

    // True when each level is at least the requirement's.
    bool Meets(const Level& requirement) const;

    // Level by level.
    Level operator+(const Level& other) const;
    bool operator==(const Level& other) const = default;

private:
    Vimble::S32 m_iLevels[LEV_MAX] = {0, 0, 0};
};
} // namespace Cards
