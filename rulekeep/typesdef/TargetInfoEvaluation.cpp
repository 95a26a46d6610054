// TargetInfo and TargetInfoList: how the computer player scores a step while
// it thinks about playing the step's card. Every input the step could take is
// generated, each candidate card, position or the step as a whole is scored
// with fixed heuristics in single precision, and every positive score becomes
// a decision of the owner card. Only inside the controller's AI pass; rules
// thread only.
#include "rulekeep/typesdef/TargetInfo.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfoList.h"

using Vimble::F32;
using Vimble::S32;
using Vimble::U32;

namespace
{
// Constants of the scores.
constexpr F32 OwnCardDamageScore = -0.1f;
constexpr F32 BoardPositionScore = 0.1f;
constexpr F32 OtherEffectScore = 0.1f;
constexpr F32 MoveCardToCostShare = 0.2f;
constexpr F32 DrawScore = 3.0f;
constexpr F32 GainResourcesScore = 1000.0f;
constexpr F32 NeededLevelScore = 1.0f;
constexpr F32 UnneededLevelScore = 0.0001f;
constexpr F32 NoChoiceScore = 0.01f;
constexpr F32 ChosenOptionScore = 0.1f;

bool IsProcessingAI()
{
    const Quill* const controller = Quill::GetExisting();
    return controller != nullptr && controller->IsProcessingAI();
}

F32 CostOf(const Card* card)
{
    return static_cast<F32>(card->GetCost(Player_Invalid));
}
} // namespace

bool TargetInfo::ProcessAI(const TransactionTargetInfoData& context)
{
    if (!IsProcessingAI() || m_pCard == nullptr)
        return false;
    // A swap with the unit chosen before it has no candidates to test while
    // no unit was chosen.
    if (m_effect.SwapWithLastTarget && GetPreviousCard() == nullptr)
        return false;
    CardUnit* const unit = m_pCard->GetUnitCard();
    if (unit != nullptr && m_effect.Attack)
    {
        if (m_eZone == Zones::Zone_Hero)
            return unit->EvaluateHeroAttackDecision(*this, nullptr, -1, nullptr);
        return unit->EvaluateAttackDecisions(*this, nullptr, -1, nullptr);
    }

    F32 score = 0.0f;
    AutoGenerateInput(context, false);
    bool recorded = ProcessCardListAI(context, m_cardList, score, true);

    score = 0.0f;
    if (unit != nullptr && unit->GetLocation() == Cards::Loc_InPlay && unit->GetBattlegroundPosition() != nullptr)
        m_posList.PushBack(unit->GetBattlegroundPosition());
    const Vector<BattlegroundPosition*> positions = m_posList;
    for (BattlegroundPosition* const position : positions)
    {
        if (unit != nullptr)
        {
            recorded = unit->EvaluateAttackDecisions(*this, position, -1, &score) || recorded;
            if (score > 0.0f)
                unit->AddDecision(position, unit, score);
        }
        else
        {
            Vector<BattlegroundPosition*> area;
            area.PushBack(position);
            CardVector cards;
            ComputeFinalLists(area, cards);
            ProcessCardListAI(context, cards, score, false);
            if (m_eZone == Zones::Zone_Battleground || m_eZone == Zones::Zone_BattlegroundPosition)
                score = BoardPositionScore;
            if (score > 0.0f)
            {
                m_pCard->AddDecision(position, nullptr, score);
                recorded = true;
            }
        }
        score = 0.0f;
    }

    if (m_eZone == Zones::Zone_None && m_pSubTargets == nullptr)
    {
        EvaluateUtility(context, nullptr, score);
        if (score > 0.0f && IsValidInput(m_pCard, GetController()))
        {
            m_pCard->AddDecision(nullptr, m_pCard, score);
            recorded = true;
        }
    }
    ClearInput();
    return recorded;
}

bool TargetInfo::ProcessCardListAI(const TransactionTargetInfoData& context, CardVector& cards, F32& score,
                                   bool record)
{
    bool recorded = false;
    for (U32 index = 0; index < cards.Size(); ++index)
    {
        Card* const card = cards[index];
        if (card == nullptr || card->FindAttachedCard(m_pCard) != nullptr)
            continue;
        EvaluateUtility(context, card, score);
        if (!record)
            continue;
        if (score > 0.0f)
        {
            m_pCard->AddDecision(card->GetBattlegroundPosition(), card, score);
            recorded = true;
        }
        score = 0.0f;
    }
    return recorded;
}

void TargetInfo::EvaluateUtility(const TransactionTargetInfoData& /*context*/, Card* card, F32& score) const
{
    if (m_pCard == nullptr)
        return;
    const EPlayers controller = m_pCard->GetController();
    const EPlayers target = m_effect.GetBeneficiary(GetPlayerFromTargetSide(m_eSide));
    if (card != nullptr)
    {
        if (card->GetController() == target)
            score = ScoreCardOfTarget(*card, controller, target, score);
        else
            score -= CostOf(card);
        return;
    }
    score = ScoreWholeStep(controller, score);
}

F32 TargetInfo::ScoreCardOfTarget(Card& card, EPlayers controller, EPlayers target, F32 score) const
{
    if (m_effect.Damage)
    {
        if (card.GetController() == controller)
            return OwnCardDamageScore;
        const S32 damage = m_effect.GetValue(nullptr).GetIntValue();
        const S32 potential = m_pCard->GetPotentialDamage(damage, &card);
        score += 2.0f * static_cast<F32>(potential);
        if (potential < card.GetRemainingHP())
            return score;
        const S32 leftOver = m_pCard->GetLeftOverDamage(damage, &card);
        score += CostOf(&card);
        score += static_cast<F32>(damage) / static_cast<F32>(leftOver + 1) * 0.5f;
        return score * 2.0f;
    }
    if (m_effect.Heal)
    {
        // A card without hit points has nothing to heal (0 / 0).
        if (card.GetMaxHP() == 0 && card.GetRemainingHP() == 0)
            return score;
        return score + (static_cast<F32>(card.GetMaxHP()) / static_cast<F32>(card.GetRemainingHP()) - 1.0f);
    }
    if (m_effect.AdjacentMovement)
        return score;
    const BattlegroundPosition* const position = card.GetBattlegroundPosition();
    if (m_effect.Modifiers.HasAbility(Ability_AttackBackLine, false) && position != nullptr)
    {
        // Facing a full enemy column, the back line comes into reach.
        Battleground::PositionSet cells;
        BattlegroundQuery query;
        query.m_coordinate = BattlegroundQuery::CO_Logical;
        query.m_type = BattlegroundQuery::QT_Column;
        query.m_player = Player::GetOtherPlayer(controller);
        query.m_column = position->GetColumn();
        query.m_stateMask = BattlegroundPosition::WithUnit;
        if (Battleground* const board = Quill::GetCurrentBattleground())
            board->QueryBattlegroundPositions(query, cells);
        return cells.Size() == 2 ? score + 1.0f : score;
    }
    if (m_effect.Modifiers.HasAbility(Ability_DieOnCombatDamage, false))
        return score + 2.0f * CostOf(&card);
    if (m_effect.ModifyAttack || m_effect.ModifyRetaliate)
        return ScoreAttackChange(card, controller, target, score);
    if (m_effect.MoveCardTo != Cards::Loc_None)
        return score + MoveCardToCostShare * CostOf(&card);
    return score + OtherEffectScore;
}

F32 TargetInfo::ScoreAttackChange(Card& card, EPlayers controller, EPlayers target, F32 score) const
{
    if (m_pCard->GetHeroCard() == nullptr && target == controller && !card.GetPlayability(controller))
        return 0.0f;
    CardUnit* const unit = card.GetUnitCard();
    if (!m_effect.ModifyAttack || unit == nullptr)
        return score;
    const S32 before = unit->GetAttack();
    S32 after = before;
    m_effect.GetValue(nullptr).Apply(after);
    // The unit's evaluations only read the step.
    TargetInfo& step = const_cast<TargetInfo&>(*this);
    F32 attackBefore = 0.0f;
    F32 attackAfter = 0.0f;
    F32 heroBefore = 0.0f;
    F32 heroAfter = 0.0f;
    unit->EvaluateHeroAttackDecision(step, nullptr, before, &heroBefore);
    unit->EvaluateAttackDecisions(step, nullptr, before, &attackBefore);
    unit->EvaluateHeroAttackDecision(step, nullptr, after, &heroAfter);
    unit->EvaluateAttackDecisions(step, nullptr, after, &attackAfter);
    score += 2.0f * (attackAfter - attackBefore);
    score += 4.0f * (heroAfter - heroBefore);
    return target != controller ? -score : score;
}

F32 TargetInfo::ScoreWholeStep(EPlayers controller, F32 score) const
{
    Player* const player = Quill::GetCurrentPlayerOf(controller);
    if (m_effect.Draw)
    {
        if (m_pCard->GetTargetInfoList().Size() != 1 || player == nullptr)
            return 0.0f;
        const U32 handSize = player->GetHand().GetAllCards().Size();
        return handSize == 0 ? DrawScore : DrawScore / static_cast<F32>(handSize);
    }
    if (m_effect.GainResources)
    {
        if (player == nullptr)
            return 0.0f;
        // Worth it when the hand cannot be paid for now and the gains pay at
        // least its cheapest other card.
        F32 gains = 0.0f;
        S32 costs = 0;
        S32 cheapest = 0;
        bool anyOther = false;
        const CardVector& hand = player->GetHand().GetAllCards();
        for (U32 index = 0; index < hand.Size(); ++index)
        {
            const Card* const card = hand[index];
            if (!card->GetPlayability(controller))
                continue;
            gains += card->GetTotalGainResources();
            if (card->GetGameplayID() == m_pCard->GetGameplayID())
                continue;
            const S32 cost = card->GetCost(Player_Invalid);
            costs += cost;
            cheapest = anyOther && cheapest < cost ? cheapest : cost;
            anyOther = true;
        }
        if (costs > player->GetResources() && gains >= static_cast<F32>(cheapest))
            return score + GainResourcesScore;
        return 0.0f;
    }
    if (m_effect.IncreaseLevel)
    {
        const Battleground* const board = Quill::GetCurrentBattleground();
        const CardHero* const hero = board != nullptr ? board->GetHeroCard(controller) : nullptr;
        Cards::Level levels;
        if (hero != nullptr)
            hero->GetCurrentLevels(levels);
        return hero != nullptr && levels[m_effect.LevelType] < GetHighestLevelCard() ? NeededLevelScore
                                                                                     : UnneededLevelScore;
    }
    if (!m_effect.ChoiceOption.IsChoice() || m_option == NoOption)
        return m_pSubTargets != nullptr ? score : NoChoiceScore;
    return ChosenOptionScore;
}

S32 TargetInfo::GetHighestLevelCard() const
{
    Player* const player = m_pCard != nullptr ? Quill::GetCurrentPlayerOf(m_pCard->GetOwner()) : nullptr;
    if (player == nullptr)
        return 0;
    S32 highest = 0;
    const CardVector& hand = player->GetHand().GetAllCards();
    for (U32 index = 0; index < hand.Size(); ++index)
    {
        const Card* const card = hand[index];
        const S32 level = card->GetLevels()[m_effect.LevelType];
        if (card != m_pCard && level > highest)
            highest = level;
    }
    return highest;
}

bool TargetInfoList::ProcessAI(const TransactionTargetInfoData& context)
{
    if (!IsProcessingAI())
        return false;
    bool recorded = false;
    for (U32 index = 0; index < Size(); ++index)
        recorded = GetIndex(index)->ProcessAI(context) || recorded;
    return recorded;
}
