// CurrencyRewardComposition: where a player's currency reward comes from:
// damage to the enemy hero, the best play factor and its bonus, three further
// amounts that count in the total, and two carried values that do not. The
// game-end commands carry it whole. A plain copyable value, all zero when built.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "vimble/core/Types.h"

struct QUILL_API CurrencyRewardComposition
{
    // The play factors by index, then a null entry.
    enum EGamePlayFactor : Vimble::S32
    {
        EpicBattle = 0,
        CriticalStrike = 1,
        HeavyOnslaught = 2,
        OverwhelmingForces = 3,
        StunningDefense = 4,
        GamePlayFactorCount = 5,
    };
    static const char* const EGamePlayFactorZar[GamePlayFactorCount + 1];

    Vimble::S32 m_HeroDamage = 0;
    // An EGamePlayFactor.
    Vimble::S32 m_GamePlayFactor = 0;
    Vimble::S32 m_GamePlayFactorBonus = 0;
    // Counted in the currency total; the rules never set them.
    Vimble::S32 m_AdditionalAmount1 = 0;
    Vimble::S32 m_AdditionalAmount2 = 0;
    Vimble::S32 m_AdditionalAmount3 = 0;
    // Carried, not counted.
    Vimble::S32 m_CarriedValue1 = 0;
    Vimble::S32 m_CarriedValue2 = 0;
};
