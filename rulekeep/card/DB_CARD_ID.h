// DB_CARD_ID: a collectible card as players own it: the gameplay id with the
// set number, alternate art and premium mark (layout in CardIdBits.h). The
// form that decks, the server and the host exchange. A plain value; invalid
// by default.
#pragma once

#include "rulekeep/card/CardIdBits.h"
#include "vimble/core/Types.h"

class DB_CARD_ID
{
public:
    DB_CARD_ID() = default;
    explicit constexpr DB_CARD_ID(Vimble::U32 id)
        : m_uID(id)
    {
    }

    constexpr Vimble::U32 GetValue() const { return m_uID; }

    constexpr bool operator==(const DB_CARD_ID& other) const = default;

private:
    Vimble::U32 m_uID = CARD_ID_Invalid;
};
