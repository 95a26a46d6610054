#include "rulekeep/network/GameEndCommand.h"

#include "rulekeep/missions/MissionReward.h"
#include "rulekeep/network/GameCommandText.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/savegame/SavegameManager.h"
#include "vimble/core/Assert.h"

using Vimble::S32;
using Vimble::U32;
using Vimble::VimbleStringA;

namespace
{
// The first two values, then the compositions: three experience numbers and
// eight currency numbers.
constexpr U32 LeadingValueCount = 2;
constexpr U32 XPNumberCount = 3;
} // namespace

GameEndCommand::GameEndCommand(GC command, const char* keyword, U32 valueCount)
    : GameCommand(command)
    , m_pKeyword(keyword)
    , m_Values{}
    , m_uValueCount(valueCount <= MaxValueCount ? valueCount : MaxValueCount)
{
}

GameEndCommand::GameEndCommand(GC command, const char* keyword, const MissionReward& reward,
                               std::initializer_list<S32> values)
    : GameEndCommand(command, keyword, static_cast<U32>(values.size()))
{
    m_XPComposition = reward.GetXPComposition();
    m_CurrencyComposition = reward.GetCurrencyComposition();
    U32 index = 0;
    for (const S32 value : values)
    {
        if (index < m_uValueCount)
            m_Values[index++] = value;
    }
}

S32 GameEndCommand::GetValue(U32 number) const
{
    if (!VIMBLE_VERIFY(number >= 1 && number <= m_uValueCount))
        return 0;
    return m_Values[number - 1];
}

S32& GameEndCommand::NumberAt(U32 index)
{
    S32* const xp[XPNumberCount] = {&m_XPComposition.m_VictoryXP, &m_XPComposition.m_TurnsXP,
                                    &m_XPComposition.m_BonusXP};
    S32* const currency[CompositionNumberCount - XPNumberCount] = {
        &m_CurrencyComposition.m_HeroDamage,          &m_CurrencyComposition.m_GamePlayFactor,
        &m_CurrencyComposition.m_GamePlayFactorBonus, &m_CurrencyComposition.m_AdditionalAmount1,
        &m_CurrencyComposition.m_AdditionalAmount2,   &m_CurrencyComposition.m_AdditionalAmount3,
        &m_CurrencyComposition.m_CarriedValue1,       &m_CurrencyComposition.m_CarriedValue2};
    if (index < LeadingValueCount)
        return m_Values[index];
    index -= LeadingValueCount;
    if (index < XPNumberCount)
        return *xp[index];
    index -= XPNumberCount;
    if (index < CompositionNumberCount - XPNumberCount)
        return *currency[index];
    return m_Values[LeadingValueCount + index - (CompositionNumberCount - XPNumberCount)];
}

S32 GameEndCommand::NumberAt(U32 index) const
{
    return const_cast<GameEndCommand*>(this)->NumberAt(index);
}

VimbleStringA GameEndCommand::ToString() const
{
    VimbleStringA line(m_pKeyword);
    for (U32 index = 0; index < GetNumberCount(); ++index)
    {
        VimbleStringA number;
        number.Format(" %d", NumberAt(index));
        line += number;
    }
    line += "\n";
    return line;
}

bool GameEndCommand::ReadNumbers(const Vector<VimbleStringA>& fields, U32 first)
{
    const U32 count = GetNumberCount();
    S32 numbers[CompositionNumberCount + MaxValueCount];
    if (!GameCommandText::ReadNumbers(fields, first, count, numbers))
        return false;
    for (U32 index = 0; index < count; ++index)
        NumberAt(index) = numbers[index];
    return true;
}

void GameEndCommand::WriteCompositionsToOwnersReward() const
{
    const Quill* const controller = Quill::Instance();
    SavegameManager* const progress = SavegameManager::Instance();
    const EPlayers owner = controller ? controller->GetOwnerPlayer() : Player_Invalid;
    if (progress == nullptr || (owner != Player_1 && owner != Player_2))
        return;
    MissionReward& reward = progress->GetPlayerSaveRecord(owner).GetReward();
    reward.GetXPComposition() = m_XPComposition;
    reward.GetCurrencyComposition() = m_CurrencyComposition;
}
