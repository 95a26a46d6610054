// PlayerSavegame: one player's progress as the save manager keeps it in
// memory: experience, level, currency and paid currency, the reward of the
// player's last match, and how often each mission was played. The C interface
// reads and writes it per player; nothing stores it. Rules thread only.
#pragma once

#include "rulekeep/missions/MissionReward.h"
#include "vimble/container/VimbleMap.h"
#include "vimble/core/Types.h"

class Mission;

class PlayerSavegame
{
public:
    PlayerSavegame();
    ~PlayerSavegame();

    // Totals and play counts to 0; the reward keeps its values.
    void Reset();

    Vimble::S32 GetXp() const { return m_iXp; }
    void SetXp(Vimble::S32 xp) { m_iXp = xp; }
    Vimble::U32 GetLevel() const { return m_iLevel; }
    void SetLevel(Vimble::U32 level) { m_iLevel = level; }
    Vimble::S32 GetCurrency() const { return m_iCurrency; }
    void SetCurrency(Vimble::S32 currency) { m_iCurrency = currency; }
    Vimble::S32 GetPaidCurrency() const { return m_iPaidCurrency; }
    void SetPaidCurrency(Vimble::S32 paidCurrency) { m_iPaidCurrency = paidCurrency; }

    MissionReward& GetReward() { return m_reward; }
    const MissionReward& GetReward() const { return m_reward; }

    // Stores count under the mission id, inserting an absent id; returns the
    // stored count.
    Vimble::S32& SetMissionPlayCount(Vimble::U32 missionID, Vimble::S32 count);
    // 0 for an id never stored; inserts nothing.
    Vimble::S32 GetMissionPlayCount(Vimble::U32 missionID) const;
    // One more play of mission; a null mission is reported and counts nothing.
    void IncrementMissionPlayCount(const Mission* mission);

    // Adds the reward's experience, currency and paid currency to the totals,
    // in that order. The level and the reward stay as they are. A total stops
    // at the end of the 32-bit range rather than wrapping around.
    void ApplyReward();

private:
    Vimble::S32 m_iXp;
    Vimble::U32 m_iLevel;
    Vimble::S32 m_iCurrency;
    Vimble::S32 m_iPaidCurrency;
    MissionReward m_reward;
    Vimble::VimbleMap<Vimble::U32, Vimble::S32> m_missionPlayCount;
};
