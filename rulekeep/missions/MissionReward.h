// MissionReward: what a player earns from a duel or a mission: currency, paid
// currency and experience. This unit holds the three totals that the player
// progress record adds to its own; the reward computation fills them. A plain
// copyable value, all zero when built.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "vimble/core/Types.h"

class QUILL_API MissionReward
{
public:
    MissionReward() = default;

    Vimble::S32 GetCurrency() const { return m_Currency; }
    Vimble::S32 GetPaidCurrency() const { return m_PaidCurrency; }
    Vimble::S32 GetXp() const { return m_XP; }

    void SetCurrency(Vimble::S32 currency) { m_Currency = currency; }
    void SetPaidCurrency(Vimble::S32 paidCurrency) { m_PaidCurrency = paidCurrency; }
    void SetXp(Vimble::S32 xp) { m_XP = xp; }

private:
    Vimble::S32 m_Currency = 0;
    Vimble::S32 m_PaidCurrency = 0;
    Vimble::S32 m_XP = 0;
};
