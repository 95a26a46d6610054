// MatchStatistic: what one player did in a duel, copied from the player when
// the duel ends: hero damage, turns, the best and total combat figures, cards
// played, time, creatures killed, and the damage and card-play histories. Part
// of the player's reward (MissionReward); a plain copyable value, all zero and
// empty when built.
#pragma once

#include "rulekeep/container/Vector.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/player/CardPlayInfo.h"
#include "rulekeep/player/DamageInfo.h"
#include "vimble/core/Types.h"

struct QUILL_API MatchStatistic
{
    Vimble::S32 m_TotalHeroDamageDealt = 0;
    // The hero damage plus the opponent's remaining life, written only when
    // the opponent surrendered.
    Vimble::S32 m_HeroDamageWithSurrender = 0;
    Vimble::S32 m_NbTurns = 0;
    Vimble::S32 m_MaxCombatDamageDone = 0;
    Vimble::S32 m_TotalDamageDealtToCreatures = 0;
    // Cards of every type.
    Vimble::S32 m_TotalCardPlayed = 0;
    Vimble::S32 m_TotalDamageBlocked = 0;
    // Seconds.
    Vimble::F32 m_TotalTimePlayed = 0.0f;
    // Carried, never written by the rules.
    Vimble::S32 m_Reserved = 0;
    Vimble::S32 m_TotalKilledCreature = 0;
    Vector<DamageInfo> m_DamageHistory;
    Vector<CardPlayInfo> m_CardPlayHistory;
};
