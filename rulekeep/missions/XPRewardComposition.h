// XPRewardComposition: where a player's experience reward comes from: victory,
// turns played, and a bonus added after the cap. The game-end commands carry
// it whole. A plain copyable value, all zero when built.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "vimble/core/Types.h"

struct QUILL_API XPRewardComposition
{
    Vimble::S32 m_VictoryXP = 0;
    Vimble::S32 m_TurnsXP = 0;
    // Added after the cap; the rules never set it.
    Vimble::S32 m_BonusXP = 0;
};
