// TargetInfo's validation: may a card, a board position or an option be an
// input of the step, and can the step still be answered at all. Asked for
// every click, by the host to highlight what may be picked, and by automatic
// input and the computer player. Nothing here changes the duel but the
// controller's simulated previous card, which the look-ahead sets and clears.
//
// Index: [Helpers] [Side, shape and filters] [Cards] [Positions] [Options]
//        [Look-ahead] [Potential inputs] [Previous choices]
#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/EffectVariable.h"
#include "rulekeep/card/cardscontainer/CardHolder.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"

using Vimble::S32;
using Vimble::U32;

namespace
{
constexpr const char* SourceFile = "typesdef/targetinfo";

// ---------------------------------------------------------------------------
// [Helpers]
// ---------------------------------------------------------------------------

bool PlayerHasGlobalEffect(EPlayers player, CardModifier_GlobalEffect::GlobalEffect effect, const Card* card)
{
    Battleground* const board = Quill::GetCurrentBattleground();
    return board && board->PlayerHasGlobalEffectModifier(player, effect, card);
}

bool IsCorner(const BattlegroundPosition* position)
{
    return position->IsNeutralLine() && position->IsNeutralColumn();
}

bool HasAbility(const Card* card, EAbility ability)
{
    return card && card->GetAbility(ability, false);
}

// The simulated previous card stays set only while one look-ahead runs.
class SimulatedPreviousCard
{
public:
    SimulatedPreviousCard()
        : m_pController(Quill::GetExisting())
    {
    }
    ~SimulatedPreviousCard()
    {
        if (m_pController)
            m_pController->SetSimulatedPreviousCard(nullptr);
    }
    SimulatedPreviousCard(const SimulatedPreviousCard&) = delete;
    SimulatedPreviousCard& operator=(const SimulatedPreviousCard&) = delete;

    void Set(const Card* card)
    {
        if (m_pController)
            m_pController->SetSimulatedPreviousCard(card);
    }

private:
    Quill* m_pController;
};
} // namespace

namespace
{
// The unit that an attack or a move acts for: the list's card to affect,
// else the transaction's card.
const CardUnit* ActingUnit(const Card* cardToAffect, const PlayerTransaction* transaction)
{
    if (cardToAffect)
        return cardToAffect->GetUnitCard();
    return transaction && transaction->GetCard() ? transaction->GetCard()->GetUnitCard() : nullptr;
}
} // namespace

const Card* TargetInfo::GetCardToAffect() const
{
    return m_pParentList ? m_pParentList->GetCardToAffect() : nullptr;
}

bool TargetInfo::IsOccupantOfOwner(const Card* card) const
{
    return card && m_pCard && card->IsOccupantOfBuidling(m_pCard);
}

// ---------------------------------------------------------------------------
// [Side, shape and filters]
// ---------------------------------------------------------------------------

bool TargetInfo::IsTargetValidForSide(EPlayers targetPlayer, EPlayers ePlayer) const
{
    QUILL_ASSERT_MSG(ePlayer != Player_Invalid, SourceFile,
                     "There should always be someone who played the card, they don't get played magically! --> "
                     "Look up that callstack, and see where the controller wasn't forwarded");
    switch (m_eSide)
    {
    case Targets::Side_Any:
        return true;
    case Targets::Side_Friendly:
        return targetPlayer == ePlayer;
    case Targets::Side_Enemy:
        return targetPlayer != ePlayer;
    case Targets::Side_Context:
    {
        const Card* const cardToAffect = GetCardToAffect();
        return !cardToAffect || targetPlayer == cardToAffect->GetController();
    }
    default:
        return false;
    }
}

bool TargetInfo::CheckForCondition(const Card* card) const
{
    return m_condition.Evaluate(card, GetController());
}

bool TargetInfo::ValidateBattlegroundLineFilter(const BattlegroundPosition* position) const
{
    if (m_eLineFilter == 0)
        return false;
    if (m_eLineFilter == BattlegroundLine_Both || !position)
        return true;
    const S32 line = position->GetLogicalQuery().m_line;
    if (line == Battleground::Line_Back)
        return m_eLineFilter == BattlegroundLine_Back;
    return m_eLineFilter == BattlegroundLine_Front;
}

bool TargetInfo::IsTargetValidForShape(const Card* card) const
{
    if (m_eShape == Targets::Shape_None)
        return true;
    if (m_pCard && m_pCard->GetLocation() != Cards::Loc_InPlay)
        return true;
    if (!card || !m_pCard)
        return false;
    if (m_eShape == Targets::Shape_Self)
        return m_iNumTargets == Target_Occupant ? IsOccupantOfOwner(card) : card == m_pCard;
    const BattlegroundPosition* const ownerPosition = m_pCard->GetBattlegroundPosition();
    const BattlegroundPosition* const position = card->GetBattlegroundPosition();
    if (!ownerPosition || !position)
        return false;
    const bool adjacent = BattlegroundPosition::IsAdjacent(*ownerPosition, *position);
    switch (m_eShape)
    {
    case Targets::Shape_SelfAndAdjacent:
        return card == m_pCard || adjacent;
    case Targets::Shape_AdjacentOnly:
        return card != m_pCard && adjacent;
    case Targets::Shape_OccupantAndAdjacent:
        return IsOccupantOfOwner(card) || adjacent;
    default:
        return false;
    }
}

bool TargetInfo::IsShapeAffectingPosition(const BattlegroundPosition* center,
                                          const BattlegroundPosition* position) const
{
    if (!position || (m_eShape != Targets::Shape_SelfAndAdjacent && m_eShape != Targets::Shape_AdjacentOnly))
        return false;
    if (m_eShape == Targets::Shape_SelfAndAdjacent && m_pCard && m_pCard->GetBattlegroundPosition() == position)
        return true;
    if (!center || !BattlegroundPosition::IsAdjacent(*center, *position) || position->IsNeutral())
        return false;
    return IsTargetValidForSide(position->GetPlayer(), GetController());
}

bool TargetInfo::ValidateCardFilter(const Card* card, EPlayers player) const
{
    if (!card || (card->GetType() & m_eCardTypeFilter) == 0)
        return false;
    if ((m_bExcludeUnique && card->IsUnique()) || (m_bIncludeUnique && !card->IsUnique()))
        return false;
    if (m_bExceptFromTrigger && m_pParentList && card == m_pParentList->GetTriggerTarget())
        return false;
    if (!IsTargetValidForSide(card->GetController(), player))
        return false;
    const CardFilter* const filter = m_pCardFilter.Get();
    if (!filter)
        return true;
    if (filter->IsSameGPID() && !filter->CheckForSameGPID(card, GetPreviousCardID()))
        return false;
    if (filter->IsSameCardType() && !filter->CheckForSameCardType(card, GetPreviousCardType()))
        return false;
    return filter->IsCardValid(card, m_pCard);
}

// ---------------------------------------------------------------------------
// [Cards]
// ---------------------------------------------------------------------------

bool TargetInfo::CanExecuteOnCard(const Card* card, EPlayers player) const
{
    Battleground* const board = Quill::GetCurrentBattleground();
    if (!m_bIsCardCount && !m_bIgnoreWard && card && card->GetLocation() == Cards::Loc_InPlay &&
        card->HasPlayEffect(CardModifier_PlayEffect::Ward, m_pCard, false))
        return false;
    if (m_iNumTargets == Target_Self && m_eShape == Targets::Shape_Self && card != m_pCard)
        return false;
    if (m_iNumTargets == Target_Occupant && m_eShape == Targets::Shape_Self && card && !IsOccupantOfOwner(card))
        return false;
    if (m_bCantTargetParent && card && m_pCard && card == m_pCard->GetParent())
        return false;
    if (m_iNumTargets == Target_AllOther && card == m_pCard)
        return false;
    if (!CheckForCondition(card))
        return false;
    if (m_pTransaction && !CheckForOption(m_pTransaction->GetOption()))
        return false;
    if (!card)
        return m_eZone == Zones::Zone_None;
    if (m_effect.Deploy && m_effect.RequireLevel && !card->IsMeetRequirements(card->GetController()))
        return false;
    if (card->GetLocation() == m_effect.CancelDestination)
    {
        if (m_effect.Play &&
            !card->IsPlayable(Quill::GetCurrentActivePlayer(), false, true, false,
                              m_effect.GetFakeAdditionalCostValue(const_cast<Card*>(card)).GetIntValue()))
            return false;
        if (m_effect.PlayFree &&
            !card->IsPlayable(Quill::GetCurrentActivePlayer(), true, m_effect.RequireLevel, false, 0))
            return false;
    }
    if (!ValidateBattlegroundLineFilter(card->GetBattlegroundPosition()))
        return false;
    if (m_eZone == Zones::Zone_BattlegroundPosition && m_eShape != Targets::Shape_AdjacentOnly)
        return false;

    const BattlegroundPosition* const ownerPosition = m_pCard ? m_pCard->GetBattlegroundPosition() : nullptr;
    const BattlegroundPosition* const position = card->GetBattlegroundPosition();
    switch (m_eZone)
    {
    case Zones::Zone_BattlegroundColumn:
        if (!position || (ownerPosition && position->GetColumn() != ownerPosition->GetColumn()))
            return false;
        break;
    case Zones::Zone_BattlegroundLine:
        if (!position || (ownerPosition && position->GetLine() != ownerPosition->GetLine()))
            return false;
        break;
    case Zones::Zone_Battleground:
    {
        const CardHolder* const holder = card->GetCardHolder();
        const bool onBoard = holder && holder->IsBattleground();
        if (!onBoard && !(m_bAttackTarget && card->GetLocation() == Cards::Loc_InPlay))
            return false;
        break;
    }
    case Zones::Zone_Hand:
        if (card->GetLocation() != Cards::Loc_Hand)
            return false;
        break;
    case Zones::Zone_Library:
        if (card->GetLocation() != Cards::Loc_Library)
            return false;
        break;
    case Zones::Zone_Graveyard:
        if (card->GetLocation() != Cards::Loc_Graveyard)
            return false;
        break;
    case Zones::Zone_Hero:
        if (!card->GetHeroCard())
            return false;
        break;
    default:
        break;
    }
    if (!ValidateCardFilter(card, player) || !IsTargetValidForShape(card))
        return false;

    if (m_bAttackTarget && m_pTransaction)
    {
        const Card* const transactionCard = m_pTransaction->GetCard();
        const CardUnit* const attacker = transactionCard ? transactionCard->GetUnitCard() : nullptr;
        if (!attacker || !attacker->CanAttack() || !board)
            return false;
        if (card->GetUnitCard())
        {
            if (!board->IsUnitPotentialAttackCard(attacker, card))
                return false;
        }
        else if (!card->GetHeroCard() || !board->CanUnitAttackEnemyHero(attacker, nullptr, nullptr))
            return false;
    }

    const CardUnit* const unit = card->GetUnitCard();
    if (m_bUseMoveRule)
    {
        if (m_effect.SwapWithLastTarget)
        {
            QUILL_ASSERT_MSG(GetPreviousCard() && GetPreviousCard()->GetUnitCard(), SourceFile,
                             "The Swap effect need a previous unit card");
            const Card* const previous = GetPreviousCard();
            const CardUnit* const previousUnit = previous ? previous->GetUnitCard() : nullptr;
            if (!previousUnit || !unit || !board)
                return false;
            if (HasAbility(previousUnit, Ability_Anchored) || HasAbility(unit, Ability_Anchored))
                return false;
            if (!board->UnitCanGoThere(unit->GetBattlegroundPosition(), previousUnit, true, true) ||
                !board->UnitCanGoThere(previousUnit->GetBattlegroundPosition(), unit, true, true))
                return false;
        }
        else if (const TargetInfo* const next = m_pParentList ? m_pParentList->GetNextTargetInfo(this) : nullptr;
                 unit && next)
        {
            const EPlayers mover = next->GetTargetSide() == Targets::Side_Context
                                       ? unit->GetController()
                                       : next->GetPlayerFromTargetSide(next->GetTargetSide());
            if (!board || board->GetUnitPotentialMovePositions(unit, mover).Size() == 0)
                return false;
        }
    }
    else if (IsCardAndPositionTransaction() && unit)
    {
        if (!board || board->GetUnitPotentialDeployPositions(unit, Quill::GetCurrentActivePlayer()).Size() == 0)
            return false;
    }

    if ((m_effect.Play || m_effect.PlayFree) && m_effect.CancelDestination == Cards::Loc_None)
        return card->IsPlayable(Quill::GetCurrentActivePlayer(), m_effect.PlayFree, m_effect.RequireLevel, false, 0);
    return true;
}

bool TargetInfo::HasDecoyAsValidInput(const Card* card, EPlayers player) const
{
    Battleground* const board = Quill::GetCurrentBattleground();
    if (!board)
        return false;
    const CardVector& cards = board->GetAllCards();
    for (U32 index = 0; index < cards.Size(); ++index)
    {
        const Card* const candidate = cards[index];
        if (candidate->HasPlayEffect(CardModifier_PlayEffect::Decoy, card, false) && IsValidInput(candidate, player))
            return true;
    }
    return false;
}

bool TargetInfo::IsValidInput(const Card* card, EPlayers player) const
{
    if (HasPositionZone() || !card)
        return false;

    const Quill* const controller = Quill::GetExisting();
    const EPlayers local = controller ? controller->GetOwnerPlayer() : Player_Invalid;
    if (!card->IsCardBeRevealed() && card->GetOwner() != local && Quill::GetCurrentActivePlayer() != local)
    {
        if ((card->GetType() & m_eCardTypeFilter) == 0)
            return false;
        if (m_pCardFilter.IsValid() && (card->GetType() & m_pCardFilter->GetCardType()) == 0)
            return false;
        return ValidateSubInputs(card, player) && ValidateNextInputs(card, player);
    }

    if (m_eZone == Zones::Zone_Battleground && m_iNumTargets == 1 && !IsAttackTransaction() &&
        !card->HasPlayEffect(CardModifier_PlayEffect::Decoy, m_pCard, false) && HasDecoyAsValidInput(m_pCard, player))
        return false;
    if (m_effect.Clone && PlayerHasGlobalEffect(player, CardModifier_GlobalEffect::CantDeploy, card))
        return false;
    if (!m_bRandom && (HasNumberOfTarget() || (m_bIsCardCount && m_bMustBeTargetable)))
    {
        if (!IsAttackTransaction() && card->HasPlayEffect(CardModifier_PlayEffect::CannotTarget, nullptr, false))
            return false;
        if (card->GetLocation() == Cards::Loc_Graveyard &&
            PlayerHasGlobalEffect(player, CardModifier_GlobalEffect::CantTargetInGraveyard, card))
            return false;
    }

    if (card->GetLocation() == Cards::Loc_Hand && card->IsInTransaction())
        return false;
    if (m_bCantTargetSelf && card == m_pCard)
        return false;
    if (m_bCantTargetParent && m_pCard && card == m_pCard->GetParent())
        return false;
    if (m_bCantTargetPrevious && card == GetPreviousCard())
        return false;
    if (m_bExceptFromTrigger && m_pParentList && card == m_pParentList->GetTriggerTarget())
        return false;

    const CardHolder* zone = GetCardHolder(player);
    if (!zone && m_eZone == Zones::Zone_Hero && m_eSide == Targets::Side_Any)
    {
        Player* const owner = Quill::GetCurrentPlayerOf(card->GetController());
        zone = owner ? owner->GetCardHolder(Zones::Zone_Hero) : nullptr;
    }
    if (zone && !zone->GetAllCards().Contains(card) && !(m_bAttackTarget && zone->GetLocation() == Cards::Loc_InPlay))
        return false;

    if (!m_bAllowDuplicate && HasInput(card))
        return false;
    if (m_bAdjacent && !m_cardList.IsEmpty())
    {
        bool nextToChosen = false;
        for (U32 index = 0; index < m_cardList.Size() && !nextToChosen; ++index)
            nextToChosen = BattlegroundPosition::IsAdjacent(card, m_cardList[index]) ||
                           (m_bAllowDuplicate && card == m_cardList[index]);
        if (!nextToChosen)
            return false;
    }
    return CanExecuteOnCard(card, player) && ValidateSubInputs(card, player) && ValidateNextInputs(card, player);
}

// ---------------------------------------------------------------------------
// [Positions]
// ---------------------------------------------------------------------------

bool TargetInfo::CanExecuteOnBattleground(const BattlegroundPosition* position, EPlayers player) const
{
    if (!position || position->GetState() == BattlegroundPosition::PosState_Locked || !CheckForCondition(nullptr))
        return false;
    const CardUnit* const unit = ActingUnit(GetCardToAffect(), m_pTransaction);
    const bool attackOnEmpty =
        m_eZone == Zones::Zone_Battleground && IsAttackTransaction() && unit && unit->CanAttackBattlegroundPosition();
    if (!HasPositionZone() && !attackOnEmpty)
        return false;
    if (!IsTargetValidForSide(position->GetPlayer(), player) || !ValidateBattlegroundLineFilter(position))
        return false;

    const bool attackStep = m_bAttackTarget || IsAttackTransaction();
    const bool moveStep = m_bUseMoveRule || m_effect.Move;
    if (!m_pParentList)
        return true;
    const TargetInfo* const previous = m_pParentList->GetPreviousTargetInfo(this);
    if (IsCardAndPositionTransaction() && (!previous || previous->GetCardInputs().IsEmpty()))
        return true;
    if (!IsCardAndPositionTransaction() && !moveStep && !attackStep)
        return true;

    const Card* const cardToAffect = GetCardToAffect();
    const CardUnit* const mover = cardToAffect ? cardToAffect->GetUnitCard() : nullptr;
    Battleground* const board = Quill::GetCurrentBattleground();
    if (!mover || !board)
        return false;
    if (IsCardAndPositionTransaction() && !m_bUseMoveRule &&
        !board->IsUnitPotentialDeployPosition(mover, position, Player_Invalid))
        return false;
    if (moveStep && !board->IsUnitPotentialMovePosition(mover, position))
        return false;
    if (!attackStep)
        return true;

    const Vector<Card*>& cards = position->GetCards();
    if (position->GetCard(Cards::Type_Creature) || position->GetCard(Cards::Type_Hero))
    {
        if (IsAttackTransaction())
            return false;
        for (U32 index = 0; index < cards.Size(); ++index)
        {
            if (CanExecuteOnCard(cards[index], player))
                return true;
        }
        return false;
    }
    return mover->CanAttackBattlegroundPosition() && board->IsUnitPotentialAttackBattlegroundPos(mover, position);
}

bool TargetInfo::IsValidInput(const BattlegroundPosition* position) const
{
    if (!position)
        return false;
    BattlegroundPosition::E_BattlegroundPositionState required = m_ePositionState;
    const Card* const cardToAffect = GetCardToAffect();
    const CardUnit* const unit = cardToAffect ? cardToAffect->GetUnitCard() : nullptr;
    if (IsCardAndPositionTransaction() && !m_bUseMoveRule && unit)
    {
        const Card* const occupant = position->GetCard(Cards::Type_Creature);
        if (HasAbility(unit, Ability_Switch))
        {
            if (HasAbility(occupant, Ability_Anchored))
                return false;
            required = BattlegroundPosition::DontCare;
        }
        if (HasAbility(occupant, Ability_Replaceable))
        {
            if (HasAbility(occupant, Ability_Anchored))
                return false;
            if (occupant->GetLevels()[Resource_Might] < unit->GetLevels()[Resource_Might])
                required = BattlegroundPosition::DontCare;
        }
    }

    const CardUnit* const attacker = ActingUnit(cardToAffect, m_pTransaction);
    const bool attackOnEmpty = m_eZone == Zones::Zone_Battleground && IsAttackTransaction() && attacker &&
                               attacker->CanAttackBattlegroundPosition();
    if (!HasPositionZone() && !attackOnEmpty)
        return false;
    if (!position->IsValidBattlegroundPositionState(required) || IsCorner(position))
        return false;
    if (m_bCantTargetPrevious && position == GetPreviousBattlegroundPosition())
        return false;
    if (m_eZone == Zones::Zone_BattlegroundPosition && position->IsNeutral())
        return false;
    if (m_eZone == Zones::Zone_BattlegroundColumn && !position->IsNeutralLine())
        return false;
    if (m_eZone == Zones::Zone_BattlegroundLine && !position->IsNeutralColumn())
        return false;

    if (!m_bAllowDuplicate && HasInput(position))
        return false;
    if (m_bAdjacent && !m_posList.IsEmpty())
    {
        bool nextToChosen = false;
        for (U32 index = 0; index < m_posList.Size() && !nextToChosen; ++index)
            nextToChosen = BattlegroundPosition::IsAdjacent(*position, *m_posList[index]) ||
                           (m_bAllowDuplicate && position == m_posList[index]);
        if (!nextToChosen)
            return false;
    }
    return CanExecuteOnBattleground(position, GetController());
}

// ---------------------------------------------------------------------------
// [Options]
// ---------------------------------------------------------------------------

E_OptionValid TargetInfo::IsValidOption(S32 option) const
{
    if (m_effect.Look)
        return OptionValid_Valid;
    const bool hiddenAndUnanswerable = SawHiddenInformation() && !HasPotentialValidInput(GetController(), false);
    if (option == 0 && hiddenAndUnanswerable)
        return OptionValid_Valid;
    if (!m_effect.ChoiceOption.IsOptionValid(option))
        return OptionValid_Invalid;
    if (hiddenAndUnanswerable)
        return OptionValid_Valid;
    const Card* const card = m_pTransaction ? m_pTransaction->GetCard() : nullptr;
    if (card)
        card->PushLastOption(option);
    const E_OptionValid state = m_effect.ChoiceOption.GetOptionState(option, m_pSubTargets);
    if (card)
        card->PopLastOption();
    return state;
}

bool TargetInfo::IsValidInput(S32 option) const
{
    if (m_pTransaction && m_pTransaction->MustConfirm())
        return true;
    return IsValidOption(option) == OptionValid_Valid;
}

// ---------------------------------------------------------------------------
// [Look-ahead]
// ---------------------------------------------------------------------------

bool TargetInfo::LookAheadFindsInput(const TargetInfo& step, const Card* card, EPlayers player, bool anyType)
{
    const CardHolder* const zone = step.GetCardHolder(player);
    if (!zone)
        return true;
    SimulatedPreviousCard previous;
    const CardVector& cards = zone->GetAllCards();
    for (U32 index = 0; index < cards.Size(); ++index)
    {
        const Card* const candidate = cards[index];
        const bool typeMatches = candidate->GetType() == step.GetCardTypeFilter() ||
                                 (anyType && step.GetCardTypeFilter() == Cards::Type_All);
        if (!typeMatches)
            continue;
        previous.Set(card);
        if (step.IsValidInput(candidate, player))
            return true;
    }
    return false;
}

bool TargetInfo::ValidateSubInputs(const Card* card, EPlayers player) const
{
    if (m_bSkipSubTargetValidation || !m_pSubTargets)
        return true;
    const TargetInfo* const sub = m_pSubTargets->GetFirstVisibleTargetInfo();
    if (!sub || sub->IsGlobalTarget() || !sub->HasTargetToChoose())
        return true;
    const Zones::Zone zone = sub->GetZone();
    if (zone == Zones::Zone_BattlegroundPosition || zone == Zones::Zone_Library || zone == Zones::Zone_None ||
        !sub->GetCardHolder(player))
        return true;
    return LookAheadFindsInput(*sub, card, player, false);
}

bool TargetInfo::ValidateNextInputs(const Card* card, EPlayers player) const
{
    if (!m_pParentList)
        return true;
    const TargetInfo* next = m_pParentList->GetNextTargetInfo(this);
    if (m_bSkipNextTargetValidation)
    {
        while (next && next->HasSkipNextTargetValidation())
            next = m_pParentList->GetNextTargetInfo(next);
        next = next ? m_pParentList->GetNextTargetInfo(next) : nullptr;
    }
    if (!next || next->IsGlobalTarget() || !next->HasTargetToChoose())
        return true;
    if (next->GetOptionValue() != m_iOptionValue)
        return true;
    if (m_pTransaction && !next->CheckForOption(m_pTransaction->GetOption()))
        return true;
    const Zones::Zone zone = next->GetZone();
    if (zone == Zones::Zone_BattlegroundPosition || zone == Zones::Zone_Library ||
        !next->GetCardHolder(next->GetController()))
        return true;
    return LookAheadFindsInput(*next, card, player, true);
}

// ---------------------------------------------------------------------------
// [Potential inputs]
// ---------------------------------------------------------------------------

bool TargetInfo::HasPotentialValidInput(EPlayers player, bool stopAtFirst) const
{
    const bool subPlay = m_pTransaction && m_pTransaction->IsSubPlayTransaction();
    if (!subPlay && !m_bSkipSubTargetValidation && m_pSubTargets &&
        !m_pSubTargets->HasPotentialValidInput(GetController()))
        return false;
    const S32 wanted = GetNumberOfTarget();
    if (wanted == 0 || wanted > Target_MaxValid)
        return true;
    if (IsCardAndPositionTransaction() && m_eZone == Zones::Zone_BattlegroundPosition && m_pTransaction &&
        m_pTransaction->GetCurrentTargetInfo() == this)
    {
        const TargetInfo* const previous = m_pParentList ? m_pParentList->GetPreviousTargetInfo(this) : nullptr;
        if (!previous || previous->GetCardInputs().IsEmpty())
            return false;
    }
    for (const EffectVariable* variable : m_pVariable)
    {
        if (variable && variable->UsesLastTarget())
            return true;
    }
    if (m_effect.Clone && PlayerHasGlobalEffect(player, CardModifier_GlobalEffect::CantDeploy, nullptr))
        return false;

    S32 count = static_cast<S32>(GetCurrentNumberOfTarget());
    const bool triggered = m_pTransaction && m_pTransaction->IsTriggered();
    if (const CardHolder* const zone = GetCardHolder(player))
    {
        const CardVector& cards = zone->GetAllCards();
        const U32 visible = GetNumberOfVisibleTarget();
        const U32 limit = visible >= static_cast<U32>(Target_MaxValid) ? cards.Size() : visible;
        for (U32 walked = 0; walked < cards.Size() && walked < limit; ++walked)
        {
            const Card* const card = cards[cards.Size() - 1 - walked];
            const bool notOwner = card != m_pCard || card->GetLocation() == Cards::Loc_InPlay;
            if (!notOwner || !IsValidInput(card, player))
                continue;
            ++count;
            if (triggered || m_bAllowDuplicate || stopAtFirst || count >= wanted ||
                static_cast<U32>(count) >= m_iMinTargets)
                return true;
        }
        return static_cast<U32>(count) >= m_iMinTargets;
    }

    Battleground* const board = Quill::GetCurrentBattleground();
    if (!board)
        return false;
    Battleground::PositionSet positions;
    board->QueryBattlegroundPositions(
        BattlegroundQuery(BattlegroundQuery::CO_Absolute, Player_Invalid, BattlegroundQuery::QT_AllIncludingNeutral, 0,
                          0, BattlegroundPosition::PosState_Open, BattlegroundPosition::DontCare),
        positions);
    for (Battleground::PositionSet::ConstIterator it = positions.Begin(); it != positions.End(); ++it)
    {
        if (!IsValidInput(*it))
            continue;
        ++count;
        if (m_bAllowDuplicate || stopAtFirst || count >= wanted)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// [Previous choices]
// ---------------------------------------------------------------------------

namespace
{
// Walks backwards from step through its list, then out to the step that owns
// a sub-target list and the steps before it, calling visit on each earlier
// step until visit answers true.
template <class Visit> void WalkPreviousSteps(const TargetInfo* step, Visit visit)
{
    const TargetInfoList* list = step->GetParentList();
    const TargetInfo* current = step;
    while (list)
    {
        for (const TargetInfo* earlier = list->GetPreviousTargetInfo(current); earlier;
             earlier = list->GetPreviousTargetInfo(earlier))
        {
            if (visit(earlier))
                return;
        }
        const TargetInfo* const owner = list->IsSubTarget() ? list->GetOwnerTargetInfo() : nullptr;
        if (!owner)
            return;
        if (visit(owner))
            return;
        current = owner;
        list = owner->GetParentList();
    }
}
} // namespace

const Card* TargetInfo::GetPreviousCard() const
{
    const Quill* const controller = Quill::GetExisting();
    if (controller && controller->GetSimulatedPreviousCard())
        return controller->GetSimulatedPreviousCard();
    bool foundAtLeastOneValidInfo = false;
    const Card* previous = nullptr;
    WalkPreviousSteps(this,
                      [&](const TargetInfo* step)
                      {
                          const S32 amount = step->GetStoredNumberOfTarget();
                          if ((amount != 1 && amount != Target_Self) ||
                              step->GetZone() == Zones::Zone_BattlegroundPosition)
                              return false;
                          foundAtLeastOneValidInfo = true;
                          if (step->GetCardInputs().IsEmpty())
                              return false;
                          previous = step->GetCardInputs()[0];
                          return true;
                      });
    QUILL_ASSERT_MSG(foundAtLeastOneValidInfo, SourceFile, "Invalid previous target info.");
    return previous;
}

const BattlegroundPosition* TargetInfo::GetPreviousBattlegroundPosition() const
{
    const BattlegroundPosition* previous = nullptr;
    WalkPreviousSteps(this,
                      [&](const TargetInfo* step)
                      {
                          if (step->GetStoredNumberOfTarget() != 1 ||
                              step->GetZone() != Zones::Zone_BattlegroundPosition ||
                              step->GetBattlegroundPosInputs().IsEmpty())
                              return false;
                          previous = step->GetBattlegroundPosInputs()[0];
                          return true;
                      });
    return previous;
}

GP_CARD_ID TargetInfo::GetPreviousCardID() const
{
    if (m_bIsCardCount)
        return m_pCard ? m_pCard->GetGameplayID() : GP_CARD_ID();
    const Card* const previous = GetPreviousCard();
    return previous ? previous->GetGameplayID() : GP_CARD_ID();
}

Cards::Type TargetInfo::GetPreviousCardType() const
{
    const Card* const previous = GetPreviousCard();
    return previous ? previous->GetType() : Cards::Type_None;
}
