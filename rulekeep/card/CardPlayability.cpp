// Card's playability: whether a player may play the card now (affordable,
// levels met, conditions holding, somewhere to go), cached per player for the
// host, and what a play of the card aims at: the zone, the card it attaches
// to, the position it deploys to, the player who controls it, whether the
// host must confirm it.
//
// Index: [Playability] [Play targets] [Transactions] [Computer player]
#include "rulekeep/card/Card.h"

#include "rulekeep/card/CardBuilding.h"
#include "rulekeep/card/CardCondition.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardmodifiers/CardModifier_GlobalEffect.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"

using Vimble::S32;
using Vimble::U32;

namespace
{
constexpr const char* SourceFile = "card/card";
constexpr S32 ActionPhase = 5;

// The current player's transaction in progress, or null.
PlayerTransaction* CurrentTransaction()
{
    const Player* const current = Quill::GetCurrentPlayerOf(Quill::GetCurrentActivePlayer());
    return current && current->HasCurrentTransaction() ? current->GetCurrentTransaction() : nullptr;
}

// Marks a playability check as running for as long as it lives.
class CheckInProgress
{
public:
    explicit CheckInProgress(bool& flag)
        : m_Flag(flag)
    {
        m_Flag = true;
    }
    ~CheckInProgress() { m_Flag = false; }
    CheckInProgress(const CheckInProgress&) = delete;
    CheckInProgress& operator=(const CheckInProgress&) = delete;

private:
    bool& m_Flag;
};
} // namespace

// ---------------------------------------------------------------------------
// [Playability]
// ---------------------------------------------------------------------------

void Card::CheckPlayability()
{
    m_bPlayable[Player_1] = false;
    m_bPlayable[Player_2] = false;
    if (!IsCardBeRevealed())
        return;
    const EPlayers current = Quill::GetCurrentActivePlayer();
    const Player* const player = Quill::GetCurrentPlayerOf(current);
    if (!player || current != m_eController || player->HasCurrentTransaction() || m_bUsed ||
        m_eOwner == Player_Invalid || player->GetPhase() != ActionPhase)
        return;
    m_bPlayable[current] = IsPlayable(current, false, true, false, 0);
}

bool Card::IsPlayable(EPlayers player, bool ignoreCost, bool checkLevels, bool skipTypeCheck, S32 extraCost) const
{
    if (m_bPlayabilityCheckInProgress)
        return false;
    const CardUnit* const unit = GetUnitCard();
    const bool inPlay = GetLocation() == Cards::Loc_InPlay;
    if (unit && inPlay && (unit->CanAttack() || unit->CanMove()))
        return true;
    if (unit && !inPlay && !unit->CanDeploy(player))
        return false;
    Battleground* const board = Quill::GetCurrentBattleground();
    const CardBuilding* const building = GetBuildingCard();
    if (building && !inPlay && (!board || !board->HasBuildingPotentialBuildPosition(building, player)))
        return false;
    Player* const owner = Quill::GetCurrentPlayerOf(player);
    if (unit && (!owner || !owner->CanPayAdditionalCost(unit)))
        return false;
    if (!ignoreCost && (!owner || !owner->CanPayCost(GetCost(player) + extraCost)))
        return false;
    if (checkLevels && !GetHeroCard() && !IsMeetRequirements(player))
        return false;
    if (board && board->PlayerHasGlobalEffectModifier(player, CardModifier_GlobalEffect::CantPlay, this))
        return false;
    if (!skipTypeCheck && !SpecificCheckPlayability())
        return false;
    for (U32 index = 0; index < m_PlayabilityConditions.Size(); ++index)
    {
        if (!m_PlayabilityConditions[index]->Evaluate(nullptr, player))
            return false;
    }
    if (GetHeroCard() || unit || m_TargetInfos.SawHiddenInformation())
        return true;
    const CheckInProgress check(m_bPlayabilityCheckInProgress);
    return m_TargetInfos.HasPotentialValidInput(player);
}

bool Card::IsMeetRequirements(EPlayers player) const
{
    Battleground* const board = Quill::GetCurrentBattleground();
    if (!board)
        return true;
    if (board->PlayerHasGlobalEffectModifier(player, CardModifier_GlobalEffect::IgnoreRequirement, this))
        return true;
    const CardHero* const hero = player == Player_1 || player == Player_2 ? board->GetHeroCard(player) : nullptr;
    if (!hero)
        return true;
    Cards::Level levels;
    hero->GetCurrentLevels(levels);
    return levels.Meets(m_Levels);
}

void Card::ReplaceCondition(const CardCondition* condition, CardCondition* replacement)
{
    for (U32 index = 0; index < m_PlayabilityConditions.Size(); ++index)
    {
        if (m_PlayabilityConditions[index] == condition)
        {
            m_PlayabilityConditions[index] = replacement;
            return;
        }
    }
    QUILL_ERROR(SourceFile, "ReplaceCondition failed");
}

bool Card::MustConfirmPlayed() const
{
    const Cards::Type type = GetType();
    if (type != Cards::Type_Spell && type != Cards::Type_Fortune && type != Cards::Type_Event)
        return false;
    const Player* const current = Quill::GetCurrentPlayerOf(Quill::GetCurrentActivePlayer());
    const PlayerTransaction* const transaction = current ? current->GetTransactionForCard(this) : nullptr;
    bool confirm =
        transaction && (transaction->GetCancelDestination() != Cards::Loc_None || !transaction->IsTriggered());
    for (U32 index = 0; index < m_TargetInfos.Size(); ++index)
    {
        const TargetInfo* const step = m_TargetInfos.GetIndex(index);
        if (step->HasChoiceEffect())
            return false;
        if (step->HasTargetToChoose())
            return step->SawHiddenInformation();
        if (step->GetParentList() && step->GetParentList()->IsSubTarget())
            return false;
    }
    return confirm;
}

// ---------------------------------------------------------------------------
// [Play targets]
// ---------------------------------------------------------------------------

Zones::Zone Card::GetZone(bool fromTargetInfo) const
{
    if (m_eZone != Zones::Zone_Unknown)
        return m_eZone;
    const TargetInfo* const first = fromTargetInfo ? m_TargetInfos.GetIndex(0) : nullptr;
    return first ? first->GetZone() : Zones::Zone_Unknown;
}

Card* Card::GetWantAttachTo(const TargetInfoList* targetInfos) const
{
    if (!targetInfos || GetEventCard() || GetDurationType() == Cards::DurationType_Immediate)
        return nullptr;
    const Zones::Zone zone = GetZone(true);
    for (U32 index = 0; index < targetInfos->Size(); ++index)
    {
        const TargetInfo* const step = targetInfos->GetIndex(index);
        if (step->GetZone() == zone && zone != Zones::Zone_Hero && step->GetStoredNumberOfTarget() == 1 &&
            step->GetCardInputs().Size() == 1)
            return step->GetCardInputs()[0];
    }
    return nullptr;
}

BattlegroundPosition* Card::GetWantDeployTo(const TargetInfoList* targetInfos) const
{
    if (!targetInfos)
        return nullptr;
    const Zones::Zone zone = GetZone(true);
    for (U32 index = 0; index < targetInfos->Size(); ++index)
    {
        const TargetInfo* const step = targetInfos->GetIndex(index);
        if (step->GetZone() == zone && step->GetStoredNumberOfTarget() == 1 &&
            step->GetBattlegroundPosInputs().Size() == 1)
            return step->GetBattlegroundPosInputs()[0];
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// [Transactions]
// ---------------------------------------------------------------------------

EPlayers Card::GetTransactionController() const
{
    const PlayerTransaction* const transaction = m_TargetInfos.GetPlayerTransaction();
    return transaction && !transaction->IsTriggered() ? transaction->GetController() : m_eController;
}

bool Card::IsUsedAsInputInTransaction() const
{
    const PlayerTransaction* const transaction = CurrentTransaction();
    const TargetInfoList* const steps = transaction ? transaction->GetTargetInfoList() : nullptr;
    for (U32 index = 0; steps && index < steps->Size(); ++index)
    {
        if (steps->GetIndex(index)->HasInput(this))
            return true;
    }
    return false;
}

void Card::SwapTransactionInput(Card* other)
{
    PlayerTransaction* const transaction = CurrentTransaction();
    TargetInfoList* const steps = transaction ? transaction->GetTargetInfoList() : nullptr;
    for (U32 index = 0; steps && index < steps->Size(); ++index)
    {
        TargetInfo* const step = steps->GetIndex(index);
        if (step->HasInput(this))
            step->SwapInput(this, other);
    }
}

// ---------------------------------------------------------------------------
// [Computer player]
// ---------------------------------------------------------------------------

Vimble::F32 Card::GetTotalGainResources() const
{
    Vimble::F32 total = 0.0f;
    for (U32 index = 0; index < m_TargetInfos.Size(); ++index)
    {
        const TargetInfo* const step = m_TargetInfos.GetIndex(index);
        if (!step->GetEffects().GainResources)
            continue;
        total += static_cast<Vimble::F32>(step->GetEffects().GetValue(nullptr).GetIntValue() - GetCost(m_eController));
    }
    return total;
}

bool Card::EvaluateUtility(const TransactionTargetInfoData& data, AIPass /*pass*/)
{
    if (!GameEntity::EvaluateUtility(data, AIPass_Normal) || !GetPlayability(m_eController))
        return false;
    return m_TargetInfos.ProcessAI(data);
}
