#include "rulekeep/savegame/PlayerSavegame.h"

#include "rulekeep/missions/Mission.h"
#include "vimble/core/Assert.h"

#include <limits>

namespace
{
Vimble::S32 AddWithinRange(Vimble::S32 total, Vimble::S32 amount)
{
    const Vimble::S64 sum = static_cast<Vimble::S64>(total) + amount;
    if (sum > std::numeric_limits<Vimble::S32>::max())
        return std::numeric_limits<Vimble::S32>::max();
    if (sum < std::numeric_limits<Vimble::S32>::min())
        return std::numeric_limits<Vimble::S32>::min();
    return static_cast<Vimble::S32>(sum);
}
} // namespace

PlayerSavegame::PlayerSavegame()
    : m_iXp(0)
    , m_iLevel(0)
    , m_iCurrency(0)
    , m_iPaidCurrency(0)
    , m_missionPlayCount("Vimble::SacMapItem")
{
    Reset();
}

PlayerSavegame::~PlayerSavegame()
{
    m_missionPlayCount.Clear();
}

void PlayerSavegame::Reset()
{
    m_iXp = 0;
    m_iLevel = 0;
    m_iCurrency = 0;
    m_iPaidCurrency = 0;
    m_missionPlayCount.Clear();
}

Vimble::S32& PlayerSavegame::SetMissionPlayCount(Vimble::U32 missionID, Vimble::S32 count)
{
    Vimble::S32& stored = m_missionPlayCount[missionID];
    stored = count;
    return stored;
}

Vimble::S32 PlayerSavegame::GetMissionPlayCount(Vimble::U32 missionID) const
{
    const auto found = m_missionPlayCount.Find(missionID);
    return found != m_missionPlayCount.End() ? found->m_Second : 0;
}

void PlayerSavegame::IncrementMissionPlayCount(const Mission* mission)
{
    if (!mission)
    {
        Vimble::ReportAssert("mission", "", "savegame/playersavegame", static_cast<Vimble::U32>(__LINE__), 0);
        return;
    }
    const Vimble::U32 missionID = mission->GetID();
    SetMissionPlayCount(missionID, AddWithinRange(GetMissionPlayCount(missionID), 1));
}

void PlayerSavegame::ApplyReward()
{
    m_iXp = AddWithinRange(m_iXp, m_reward.GetXp());
    m_iCurrency = AddWithinRange(m_iCurrency, m_reward.GetCurrency());
    m_iPaidCurrency = AddWithinRange(m_iPaidCurrency, m_reward.GetPaidCurrency());
}
