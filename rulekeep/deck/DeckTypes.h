// DeckTypes: the kinds of deck, each naming the validation scheme that the
// deck manager keeps for it. 32-bit, as the host interface declares it.
#pragma once

#include "vimble/core/Types.h"

namespace DeckTypes
{
enum DeckType : Vimble::S32
{
    // Collections, the online deck and the duel's decks: 50 to 200 counted
    // cards, one hero, eight events.
    DeckType_Standard = 0,
    // 30 to 200 counted cards, one hero, any events.
    DeckType_Short = 1,
    // A new deck: no scheme.
    DeckType_Unchecked = 2,
};
} // namespace DeckTypes
