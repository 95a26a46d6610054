#include "rulekeep/card/CardTriggerList.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardTrigger.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/Damage.h"
#include "rulekeep/typesdef/TargetInfoList.h"

using Vimble::S32;
using Vimble::U32;

// ---------------------------------------------------------------------------
// [Triggers]
// ---------------------------------------------------------------------------

CardTriggerList::CardTriggerList()
    : CardTriggerList(nullptr)
{
}

CardTriggerList::CardTriggerList(Card* card)
    : m_pCard(card)
    , m_iPriorityStamp(NoPriorityStamp)
    , m_iDynamic(0)
    , m_eLocation(Cards::Loc_InPlay)
{
}

CardTriggerList::CardTriggerList(const CardTriggerList& other)
    : CardTriggerList()
{
    for (U32 index = 0; index < other.m_triggers.Size(); ++index)
        AppendDuplicate(*other.m_triggers[index]);
    SetCard(other.m_pCard);
    m_iPriorityStamp = other.m_iPriorityStamp;
    m_iDynamic = other.m_iDynamic;
    m_eLocation = other.m_eLocation;
}

CardTriggerList::~CardTriggerList()
{
    Clear();
}

void CardTriggerList::Clear()
{
    for (U32 index = 0; index < m_triggers.Size(); ++index)
        QUILL_DELETE(m_triggers[index]);
    m_triggers.Clear();
}

void CardTriggerList::AddTrigger(Vimble::S32 type, const TargetInfoList& targetInfos, Targets::Side side,
                                 Damage::Flags include, Damage::Flags exclude, CardFilter* filter, bool oncePerTurn,
                                 bool oncePerTransaction)
{
    if (CardTrigger* const trigger = QUILL_NEW(CardTrigger, this, type, targetInfos, side, include, exclude, filter,
                                               oncePerTurn, oncePerTransaction))
        m_triggers.PushBack(trigger);
}

void CardTriggerList::AppendTriggers(const CardTriggerList& other)
{
    const U32 count = other.m_triggers.Size();
    for (U32 index = 0; index < count; ++index)
    {
        if (CardTrigger* const copy = AppendDuplicate(*other.m_triggers[index]))
            copy->SetCard(m_pCard);
    }
}

void CardTriggerList::SetCard(Card* card)
{
    m_pCard = card;
    for (U32 index = 0; index < m_triggers.Size(); ++index)
        m_triggers[index]->SetCard(card);
}

void CardTriggerList::ClearInput()
{
    for (U32 index = 0; index < m_triggers.Size(); ++index)
        m_triggers[index]->ClearInput();
}

CardTrigger* CardTriggerList::AppendDuplicate(const CardTrigger& trigger)
{
    CardTrigger* const copy = trigger.Duplicate();
    if (copy == nullptr)
        return nullptr;
    copy->SetOwnerList(this);
    m_triggers.PushBack(copy);
    return copy;
}

// ---------------------------------------------------------------------------
// [Dispatch]
// ---------------------------------------------------------------------------

namespace
{
bool IsInPlay(const Card* card)
{
    return card != nullptr && card->GetLocation() == Cards::Loc_InPlay;
}

bool IsOfType(const Card* card, Cards::Type type)
{
    return card != nullptr && card->GetType() == type;
}

bool SameColumn(const BattlegroundPosition* first, const BattlegroundPosition* second)
{
    return first != nullptr && second != nullptr && first->GetColumn() == second->GetColumn();
}

bool SameLine(const BattlegroundPosition* first, const BattlegroundPosition* second)
{
    return first != nullptr && second != nullptr && first->GetLine() == second->GetLine();
}

EPlayers ControllerOf(const Card* card)
{
    return card != nullptr ? card->GetController() : Player_Invalid;
}

BattlegroundPosition* PositionOf(Card* card)
{
    return card != nullptr ? card->GetBattlegroundPosition() : nullptr;
}

BattlegroundPosition* LastAlivePositionOf(const Card* card)
{
    return card != nullptr ? card->GetLastAliveBattlegroundPosition() : nullptr;
}
} // namespace

CardTriggerList::Marks CardTriggerList::Marks::Of(Card* target)
{
    Marks marks;
    marks.m_pTarget = target;
    marks.m_bTarget = true;
    return marks;
}

CardTriggerList::Marks CardTriggerList::Marks::Of(Card* target, BattlegroundPosition* position)
{
    Marks marks = Of(target);
    marks.m_pPosition = position;
    marks.m_bPosition = true;
    return marks;
}

template <class Fires> void CardTriggerList::FireEach(const Marks& marks, Card* source, Fires fires)
{
    for (U32 index = 0; index < m_triggers.Size(); ++index)
    {
        CardTrigger& trigger = *m_triggers[index];
        if (fires(trigger))
            Fire(trigger, marks, source);
    }
}

void CardTriggerList::Fire(CardTrigger& trigger, const Marks& marks, Card* source)
{
    TargetInfoList& steps = trigger.GetTargetInfos();
    if (marks.m_bTarget)
        steps.SetTriggerTarget(marks.m_pTarget);
    if (marks.m_bPosition)
        steps.SetTriggerPosition(marks.m_pPosition);
    if (marks.m_pValue != nullptr)
        steps.SetTriggerValue(IntOperator(marks.m_pValue->GetAmount()));
    trigger.Activate(source);
}

BattlegroundPosition* CardTriggerList::GetReferencePosition() const
{
    return m_pCard != nullptr ? m_pCard->GetBattlegroundPosition() : nullptr;
}

void CardTriggerList::OnPhaseEvent(S32 type)
{
    const EPlayers owner = ControllerOf(m_pCard);
    const EPlayers current = Quill::GetCurrentActivePlayer();
    FireEach(Marks(), nullptr,
             [&](const CardTrigger& trigger)
             { return trigger.GetType() == type && trigger.IsSideValid(owner, current); });
}

void CardTriggerList::OnTurnBegin(U32)
{
    for (U32 index = 0; index < m_triggers.Size(); ++index)
        m_triggers[index]->ResetActivation();
    const EPlayers owner = ControllerOf(m_pCard);
    const EPlayers current = Quill::GetCurrentActivePlayer();
    const Card* const parent = m_pCard != nullptr ? m_pCard->GetParent() : nullptr;
    FireEach(Marks(), nullptr,
             [&](const CardTrigger& trigger)
             {
                 const S32 type = trigger.GetType();
                 return (type == TriggerType_OnEnchantedTurnBegin && parent != nullptr &&
                         parent->GetController() == current) ||
                        (type == TriggerType_OnTurnBegin && trigger.IsSideValid(owner, current));
             });
}

void CardTriggerList::OnActionPhaseBegin()
{
    OnPhaseEvent(TriggerType_OnActionPhaseBegin);
}

void CardTriggerList::OnActionPhaseEnd()
{
    OnPhaseEvent(TriggerType_OnActionPhaseEnd);
}

void CardTriggerList::OnSupplyPhaseBegin()
{
    OnPhaseEvent(TriggerType_OnSupplyPhaseBegin);
}

void CardTriggerList::OnSupplyPhaseEnd()
{
    OnPhaseEvent(TriggerType_OnSupplyPhaseEnd);
}

void CardTriggerList::OnTurnEnd()
{
    OnPhaseEvent(TriggerType_OnTurnEnd);
}

void CardTriggerList::OnPostDeploy(Card* deployed)
{
    const EPlayers owner = ControllerOf(m_pCard);
    const BattlegroundPosition* const reference = GetReferencePosition();
    BattlegroundPosition* const position = PositionOf(deployed);
    Marks marks = Marks::Of(deployed, position);
    marks.m_bPosition = deployed != nullptr;
    FireEach(marks, deployed,
             [&](const CardTrigger& trigger)
             {
                 switch (trigger.GetType())
                 {
                 case TriggerType_OnAmbush:
                 case TriggerType_OnDeployThisRow:
                     return SameColumn(reference, position) && trigger.IsSideValid(owner, ControllerOf(deployed));
                 case TriggerType_OnDeploy:
                     return true;
                 case TriggerType_OnDeployThisLine:
                     return SameLine(reference, position);
                 case TriggerType_OnThisCardDeploy:
                     return deployed == m_pCard;
                 default:
                     return false;
                 }
             });
}

void CardTriggerList::OnPostMove(Card* moved)
{
    const EPlayers owner = ControllerOf(m_pCard);
    const BattlegroundPosition* const reference = GetReferencePosition();
    BattlegroundPosition* const position = PositionOf(moved);
    const Card* const parent = m_pCard != nullptr ? m_pCard->GetParent() : nullptr;
    const Marks marks = Marks::Of(moved, position);
    for (U32 index = 0; index < m_triggers.Size(); ++index)
    {
        CardTrigger& trigger = *m_triggers[index];
        if (trigger.GetType() == TriggerType_OnMoveThisRow && SameColumn(reference, position) &&
            trigger.IsSideValid(owner, ControllerOf(moved)))
            Fire(trigger, marks, moved);
        else if (trigger.GetType() == TriggerType_OnThisPostMove && moved != nullptr && moved == parent)
            Fire(trigger, Marks(), moved);
    }
}

void CardTriggerList::OnPostRelocate(Card* relocated)
{
    const EPlayers owner = ControllerOf(m_pCard);
    const BattlegroundPosition* const reference = GetReferencePosition();
    BattlegroundPosition* const position = PositionOf(relocated);
    const Battleground* const board = Quill::GetCurrentBattleground();
    const bool ambushOnRelocate =
        board != nullptr && board->PlayerHasGlobalEffectModifier(
                                ControllerOf(relocated), CardModifier_GlobalEffect::AmbushOnRelocate, relocated);
    FireEach(Marks::Of(relocated, position), relocated,
             [&](const CardTrigger& trigger)
             {
                 const S32 type = trigger.GetType();
                 const bool inColumn =
                     SameColumn(reference, position) && trigger.IsSideValid(owner, ControllerOf(relocated));
                 return (type == TriggerType_OnAmbush && ambushOnRelocate && inColumn) ||
                        (type == TriggerType_OnRelocateThisRow && inColumn);
             });
}

void CardTriggerList::OnPostPlay(Card* played, EPlayers player)
{
    const EPlayers owner = ControllerOf(m_pCard);
    const Marks marks = Marks::Of(played, PositionOf(played));
    for (U32 index = 0; index < m_triggers.Size(); ++index)
    {
        CardTrigger& trigger = *m_triggers[index];
        if (trigger.GetType() == TriggerType_OnCardPlay && trigger.IsSideValid(owner, player))
            Fire(trigger, Marks(), played);
        else if (trigger.GetType() == TriggerType_OnThisCardPlay && played != nullptr && played == m_pCard)
            Fire(trigger, marks, played);
    }
}

void CardTriggerList::OnPreCardLeavePlay(Card* card)
{
    const EPlayers owner = ControllerOf(m_pCard);
    FireEach(Marks::Of(card, PositionOf(card)), card,
             [&](const CardTrigger& trigger)
             {
                 return trigger.GetType() == TriggerType_OnThisCardLeavePlay && card != nullptr && card == m_pCard &&
                        IsInPlay(card) && trigger.IsSideValid(owner, Quill::GetCurrentActivePlayer());
             });
}

void CardTriggerList::OnDiscard(Card* card)
{
    const EPlayers owner = ControllerOf(m_pCard);
    FireEach(Marks::Of(card), card,
             [&](const CardTrigger& trigger)
             {
                 return (trigger.GetType() == TriggerType_OnCardDiscard &&
                         trigger.IsSideValid(owner, ControllerOf(card))) ||
                        (trigger.GetType() == TriggerType_OnThisCardDiscarded && card != nullptr && card == m_pCard);
             });
}

void CardTriggerList::OnMill(Card* card)
{
    const EPlayers owner = ControllerOf(m_pCard);
    FireEach(Marks::Of(card), card,
             [&](const CardTrigger& trigger)
             {
                 const S32 type = trigger.GetType();
                 const bool concerned = type == TriggerType_OnCardMill ||
                                        (type == TriggerType_OnThisCardMill && card != nullptr && card == m_pCard);
                 return concerned && trigger.IsSideValid(owner, ControllerOf(card));
             });
}

void CardTriggerList::OnReturnToHand(Card* card, Cards::Location from)
{
    const EPlayers owner = ControllerOf(m_pCard);
    FireEach(Marks::Of(card), card,
             [&](const CardTrigger& trigger)
             {
                 return trigger.GetType() == TriggerType_OnCardReturnToHandFromPlay && from == Cards::Loc_InPlay &&
                        trigger.IsSideValid(owner, ControllerOf(card));
             });
}

void CardTriggerList::OnPreCardToGraveyard(Card* card)
{
    const EPlayers owner = ControllerOf(m_pCard);
    const EPlayers current = Quill::GetCurrentActivePlayer();
    const Card* const parent = m_pCard != nullptr ? m_pCard->GetParent() : nullptr;
    const bool inPlay = IsInPlay(card);
    const Player* const currentPlayer = Quill::GetCurrentPlayerOf(current);
    const S32 phase = currentPlayer != nullptr ? currentPlayer->GetPhase() : 0;
    const Marks marks = Marks::Of(card, LastAlivePositionOf(card));
    for (U32 index = 0; index < m_triggers.Size(); ++index)
    {
        CardTrigger& trigger = *m_triggers[index];
        const bool currentSide = trigger.IsSideValid(owner, current);
        const bool thisCardDies = card != nullptr && card == m_pCard && inPlay && currentSide;
        bool fires = false;
        switch (trigger.GetType())
        {
        case TriggerType_OnEnchantedCardDeath:
            fires = card != nullptr && card == parent && inPlay && currentSide;
            break;
        case TriggerType_OnOccupantCardDeath:
            fires = card != nullptr && card->IsOccupantOfBuidling(m_pCard) && inPlay && currentSide;
            break;
        case TriggerType_OnThisCardDeath:
            fires = thisCardDies;
            break;
        case TriggerType_OnThisCardDeathDuringSupplyPhase:
            fires = thisCardDies && (phase == 3 || phase == 4);
            break;
        case TriggerType_OnUnitDeath:
            fires = IsOfType(card, Cards::Type_Creature) && inPlay && trigger.IsSideValid(owner, ControllerOf(card));
            break;
        default:
            break;
        }
        if (fires)
            Fire(trigger, marks, card);
    }
}

void CardTriggerList::OnPostCardToGraveyard(Card* card)
{
    FireEach(Marks::Of(card, PositionOf(card)), card,
             [](const CardTrigger& trigger) { return trigger.GetType() == TriggerType_OnCardInGraveyard; });
}

void CardTriggerList::OnPreAttack(Card* attacker, Card* target, BattlegroundPosition* position, bool primary)
{
    if (!primary)
        return;
    const EPlayers owner = ControllerOf(m_pCard);
    const BattlegroundPosition* const reference = GetReferencePosition();
    const Card* const parent = m_pCard != nullptr ? m_pCard->GetParent() : nullptr;
    const bool attackerIsThis = attacker != nullptr && (attacker == m_pCard || attacker == parent);
    const Marks ofAttacker = Marks::Of(attacker, LastAlivePositionOf(attacker));
    const Marks ofTarget = Marks::Of(target, target != nullptr ? PositionOf(target) : position);
    for (U32 index = 0; index < m_triggers.Size(); ++index)
    {
        CardTrigger& trigger = *m_triggers[index];
        const bool attackerSide = trigger.IsSideValid(owner, ControllerOf(attacker));
        switch (trigger.GetType())
        {
        case TriggerType_OnPreAttack:
            if (attackerSide)
                Fire(trigger, ofAttacker, attacker);
            break;
        case TriggerType_OnPreAttackUnit:
            if (attackerSide && IsOfType(target, Cards::Type_Creature))
                Fire(trigger, ofAttacker, attacker);
            break;
        case TriggerType_OnPreAttackThisRow:
            if (SameColumn(reference, PositionOf(attacker)))
                Fire(trigger, Marks::Of(attacker, PositionOf(attacker)), attacker);
            break;
        case TriggerType_OnThisAttack:
            if (attackerIsThis || (attacker != nullptr && attacker->IsOccupantOfBuidling(m_pCard)))
                Fire(trigger, ofTarget, attacker);
            break;
        case TriggerType_OnThisAttackUnit:
            if (attackerIsThis && IsOfType(target, Cards::Type_Creature))
                Fire(trigger, Marks::Of(target, PositionOf(target)), target);
            break;
        case TriggerType_OnThisAttackHero:
            if (attackerIsThis && IsOfType(target, Cards::Type_Hero))
                Fire(trigger, Marks::Of(target), target);
            break;
        default:
            break;
        }
    }
}

void CardTriggerList::OnPostAttack(Card* attacker, Card* target, BattlegroundPosition*, bool primary)
{
    const EPlayers owner = ControllerOf(m_pCard);
    const BattlegroundPosition* const reference = GetReferencePosition();
    const Card* const parent = m_pCard != nullptr ? m_pCard->GetParent() : nullptr;
    const Marks marks = Marks::Of(attacker, LastAlivePositionOf(attacker));
    for (U32 index = 0; index < m_triggers.Size(); ++index)
    {
        CardTrigger& trigger = *m_triggers[index];
        const bool attackerSide = trigger.IsSideValid(owner, ControllerOf(attacker));
        bool fires = false;
        switch (trigger.GetType())
        {
        case TriggerType_OnPostAttack:
            fires = primary && attackerSide;
            break;
        case TriggerType_OnPostAttackHero:
            fires = primary && attackerSide && IsOfType(target, Cards::Type_Hero);
            break;
        case TriggerType_OnPostAttackUnit:
            fires = primary && attackerSide && IsOfType(target, Cards::Type_Creature);
            break;
        case TriggerType_OnPostAttackThisRow:
            fires = primary && SameColumn(reference, LastAlivePositionOf(attacker)) && attackerSide;
            break;
        case TriggerType_OnThisPostAttack:
            fires = primary && attacker != nullptr && (attacker == m_pCard || attacker == parent);
            break;
        case TriggerType_OnThisPostAttacked:
            fires =
                target != nullptr && (target == m_pCard || target == parent || target->IsOccupantOfBuidling(m_pCard));
            break;
        default:
            break;
        }
        if (fires)
            Fire(trigger, marks, attacker);
    }
}

void CardTriggerList::OnPostDamage(Card* source, Damage& damage, Damage&, Card* damaged)
{
    const EPlayers owner = ControllerOf(m_pCard);
    const Card* const parent = m_pCard != nullptr ? m_pCard->GetParent() : nullptr;
    const S32 amount = damage.GetAmount();
    const bool fromThis = source != nullptr && (source == m_pCard || source == parent);
    Marks ofSource = Marks::Of(source);
    ofSource.m_pValue = &damage;
    Marks ofDamaged = Marks::Of(damaged);
    ofDamaged.m_pValue = &damage;
    for (U32 index = 0; index < m_triggers.Size(); ++index)
    {
        CardTrigger& trigger = *m_triggers[index];
        const bool flags =
            Damage::MatchesFlags(damage.GetFlags(), trigger.GetIncludeFlags(), trigger.GetExcludeFlags());
        const bool heroSide = IsOfType(damaged, Cards::Type_Hero) && trigger.IsSideValid(owner, ControllerOf(damaged));
        switch (trigger.GetType())
        {
        case TriggerType_OnDamaged:
            if (damaged != nullptr && damaged == m_pCard && flags && amount > 0)
                Fire(trigger, ofSource, source);
            break;
        case TriggerType_OnDamageHero:
            if (heroSide && amount > 0)
                Fire(trigger, ofSource, source);
            break;
        case TriggerType_OnEnchantedDamaged:
            if (damaged != nullptr && damaged == parent && flags && amount > 0)
                Fire(trigger, ofSource, source);
            break;
        case TriggerType_OnOccupantCardDeathByDamage:
            if (damaged != nullptr && damaged->IsOccupantOfBuidling(m_pCard) && !damaged->IsAlive() && flags &&
                amount > 0)
                Fire(trigger, ofSource, source);
            break;
        case TriggerType_OnThisDamageAnything:
            if (fromThis && amount >= 1 && flags)
                Fire(trigger, ofDamaged, source);
            break;
        case TriggerType_OnThisDamageHero:
            if (heroSide && source != nullptr && source == m_pCard && amount > 0)
                Fire(trigger, Marks(), source);
            break;
        case TriggerType_OnThisDamageUnit:
            if (fromThis && IsOfType(damaged, Cards::Type_Creature) && amount >= 1 && flags)
                Fire(trigger, ofDamaged, source);
            break;
        case TriggerType_OnThisKillUnit:
            if (fromThis && source != damaged && IsOfType(damaged, Cards::Type_Creature) && !damaged->IsAlive() &&
                trigger.IsSideValid(owner, Quill::GetCurrentActivePlayer()))
                Fire(trigger, Marks::Of(damaged), source);
            break;
        default:
            break;
        }
    }
}

void CardTriggerList::OnAttachCard(Card* parent, Card*)
{
    const EPlayers owner = ControllerOf(m_pCard);
    FireEach(Marks(), nullptr,
             [&](const CardTrigger& trigger) {
                 return trigger.GetType() == TriggerType_OnCardAttach &&
                        trigger.IsSideValid(owner, ControllerOf(parent));
             });
}
