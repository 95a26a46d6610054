// CardModifier_PlayEffect: a modifier that marks a card with a play effect
// (a bonus against some cards, banishment on leaving play, immunity to
// counters or targeting, a decoy, a ward). For now it names the kinds; the
// record with its value and card filter joins with the modifier kinds.
#pragma once

#include "vimble/core/Types.h"

class CardModifier_PlayEffect
{
public:
    // Read from the keywords of the same names; 1, 5 and 7 apply only to the
    // cards that their filter accepts.
    enum PlayEffect : Vimble::S32
    {
        None = 0,
        AttackBonus = 1,
        BanishOnLeavePlay = 2,
        CannotPutCounter = 3,
        CannotTarget = 4,
        Decoy = 5,
        KeepEnrage = 6,
        Ward = 7,
    };
};
