// GP_CARD_ID: the gameplay id of a card definition, the "ID" of the card data
// (bits 0-13 of a DB_CARD_ID). Ordered as an unsigned number, which is the
// order of the card templates. A plain value; invalid by default.
#pragma once

#include "rulekeep/card/CardIdBits.h"
#include "vimble/core/Types.h"

class GP_CARD_ID
{
public:
    GP_CARD_ID() = default;
    explicit constexpr GP_CARD_ID(Vimble::U32 id)
        : m_uID(id)
    {
    }

    constexpr Vimble::U32 GetValue() const { return m_uID; }

    constexpr bool operator==(const GP_CARD_ID& other) const = default;
    constexpr bool operator<(const GP_CARD_ID& other) const { return m_uID < other.m_uID; }

private:
    Vimble::U32 m_uID = CARD_ID_Invalid;
};
