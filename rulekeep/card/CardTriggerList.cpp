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
EPlayers CurrentPlayer()
{
    const Quill* const controller = Quill::GetExisting();
    return controller != nullptr ? controller->GetCurrentPlayer() : Player_Invalid;
}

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
    const EPlayers current = CurrentPlayer();
    for (U32 index = 0; index < m_triggers.Size(); ++index)
    {
        CardTrigger& trigger = *m_triggers[index];
        if (trigger.GetType() == type && trigger.IsSideValid(owner, current))
            Fire(trigger, Marks(), nullptr);
    }
}

void CardTriggerList::OnTurnBegin(U32)
{
    for (U32 index = 0; index < m_triggers.Size(); ++index)
        m_triggers[index]->ResetActivation();
    const EPlayers owner = ControllerOf(m_pCard);
    const EPlayers current = CurrentPlayer();
    const Card* const parent = m_pCard != nullptr ? m_pCard->GetParent() : nullptr;
    for (U32 index = 0; index < m_triggers.Size(); ++index)
    {
        CardTrigger& trigger = *m_triggers[index];
        const S32 type = trigger.GetType();
        if ((type == TriggerType_OnEnchantedTurnBegin && parent != nullptr && parent->GetController() == current) ||
            (type == TriggerType_OnTurnBegin && trigger.IsSideValid(owner, current)))
            Fire(trigger, Marks(), nullptr);
    }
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
    Marks marks;
    marks.m_pTarget = deployed;
    marks.m_bTarget = true;
    marks.m_pPosition = position;
    marks.m_bPosition = deployed != nullptr;
    for (U32 index = 0; index < m_triggers.Size(); ++index)
    {
        CardTrigger& trigger = *m_triggers[index];
        bool fires = false;
        switch (trigger.GetType())
        {
        case TriggerType_OnAmbush:
        case TriggerType_OnDeployThisRow:
            fires = SameColumn(reference, position) && trigger.IsSideValid(owner, ControllerOf(deployed));
            break;
        case TriggerType_OnDeploy:
            fires = true;
            break;
        case TriggerType_OnDeployThisLine:
            fires = SameLine(reference, position);
            break;
        case TriggerType_OnThisCardDeploy:
            fires = deployed == m_pCard;
            break;
        default:
            break;
        }
        if (fires)
            Fire(trigger, marks, deployed);
    }
}

void CardTriggerList::OnPostMove(Card* moved)
{
    const EPlayers owner = ControllerOf(m_pCard);
    const BattlegroundPosition* const reference = GetReferencePosition();
    BattlegroundPosition* const position = PositionOf(moved);
    const Card* const parent = m_pCard != nullptr ? m_pCard->GetParent() : nullptr;
    Marks marks;
    marks.m_pTarget = moved;
    marks.m_bTarget = true;
    marks.m_pPosition = position;
    marks.m_bPosition = true;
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
    Quill* const controller = Quill::GetExisting();
    const Battleground* const board = controller != nullptr ? controller->GetBattleground() : nullptr;
    const bool ambushOnRelocate =
        board != nullptr && board->PlayerHasGlobalEffectModifier(
                                ControllerOf(relocated), CardModifier_GlobalEffect::AmbushOnRelocate, relocated);
    Marks marks;
    marks.m_pTarget = relocated;
    marks.m_bTarget = true;
    marks.m_pPosition = position;
    marks.m_bPosition = true;
    for (U32 index = 0; index < m_triggers.Size(); ++index)
    {
        CardTrigger& trigger = *m_triggers[index];
        const S32 type = trigger.GetType();
        const bool inColumn = SameColumn(reference, position) && trigger.IsSideValid(owner, ControllerOf(relocated));
        if ((type == TriggerType_OnAmbush && ambushOnRelocate && inColumn) ||
            (type == TriggerType_OnRelocateThisRow && inColumn))
            Fire(trigger, marks, relocated);
    }
}

void CardTriggerList::OnPostPlay(Card* played, EPlayers player)
{
    const EPlayers owner = ControllerOf(m_pCard);
    Marks marks;
    marks.m_pTarget = played;
    marks.m_bTarget = true;
    marks.m_pPosition = PositionOf(played);
    marks.m_bPosition = true;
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
    Marks marks;
    marks.m_pTarget = card;
    marks.m_bTarget = true;
    marks.m_pPosition = PositionOf(card);
    marks.m_bPosition = true;
    for (U32 index = 0; index < m_triggers.Size(); ++index)
    {
        CardTrigger& trigger = *m_triggers[index];
        if (trigger.GetType() == TriggerType_OnThisCardLeavePlay && card != nullptr && card == m_pCard &&
            IsInPlay(card) && trigger.IsSideValid(owner, CurrentPlayer()))
            Fire(trigger, marks, card);
    }
}

void CardTriggerList::OnDiscard(Card* card)
{
    const EPlayers owner = ControllerOf(m_pCard);
    Marks marks;
    marks.m_pTarget = card;
    marks.m_bTarget = true;
    for (U32 index = 0; index < m_triggers.Size(); ++index)
    {
        CardTrigger& trigger = *m_triggers[index];
        if ((trigger.GetType() == TriggerType_OnCardDiscard && trigger.IsSideValid(owner, ControllerOf(card))) ||
            (trigger.GetType() == TriggerType_OnThisCardDiscarded && card != nullptr && card == m_pCard))
            Fire(trigger, marks, card);
    }
}

void CardTriggerList::OnMill(Card* card)
{
    const EPlayers owner = ControllerOf(m_pCard);
    Marks marks;
    marks.m_pTarget = card;
    marks.m_bTarget = true;
    for (U32 index = 0; index < m_triggers.Size(); ++index)
    {
        CardTrigger& trigger = *m_triggers[index];
        const S32 type = trigger.GetType();
        const bool concerned = type == TriggerType_OnCardMill ||
                               (type == TriggerType_OnThisCardMill && card != nullptr && card == m_pCard);
        if (concerned && trigger.IsSideValid(owner, ControllerOf(card)))
            Fire(trigger, marks, card);
    }
}

void CardTriggerList::OnReturnToHand(Card* card, Cards::Location from)
{
    const EPlayers owner = ControllerOf(m_pCard);
    Marks marks;
    marks.m_pTarget = card;
    marks.m_bTarget = true;
    for (U32 index = 0; index < m_triggers.Size(); ++index)
    {
        CardTrigger& trigger = *m_triggers[index];
        if (trigger.GetType() == TriggerType_OnCardReturnToHandFromPlay && from == Cards::Loc_InPlay &&
            trigger.IsSideValid(owner, ControllerOf(card)))
            Fire(trigger, marks, card);
    }
}

void CardTriggerList::OnPreCardToGraveyard(Card* card)
{
    const EPlayers owner = ControllerOf(m_pCard);
    const EPlayers current = CurrentPlayer();
    const Card* const parent = m_pCard != nullptr ? m_pCard->GetParent() : nullptr;
    const bool inPlay = IsInPlay(card);
    Quill* const controller = Quill::GetExisting();
    const Player* const currentPlayer = controller != nullptr && (current == Player_1 || current == Player_2)
                                            ? controller->GetPlayer(current)
                                            : nullptr;
    const S32 phase = currentPlayer != nullptr ? currentPlayer->GetPhase() : 0;
    Marks marks;
    marks.m_pTarget = card;
    marks.m_bTarget = true;
    marks.m_pPosition = LastAlivePositionOf(card);
    marks.m_bPosition = true;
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
    Marks marks;
    marks.m_pTarget = card;
    marks.m_bTarget = true;
    marks.m_pPosition = PositionOf(card);
    marks.m_bPosition = true;
    for (U32 index = 0; index < m_triggers.Size(); ++index)
    {
        if (m_triggers[index]->GetType() == TriggerType_OnCardInGraveyard)
            Fire(*m_triggers[index], marks, card);
    }
}

void CardTriggerList::OnPreAttack(Card* attacker, Card* target, BattlegroundPosition* position, bool primary)
{
    if (!primary)
        return;
    const EPlayers owner = ControllerOf(m_pCard);
    const BattlegroundPosition* const reference = GetReferencePosition();
    const Card* const parent = m_pCard != nullptr ? m_pCard->GetParent() : nullptr;
    const bool attackerIsThis = attacker != nullptr && (attacker == m_pCard || attacker == parent);
    Marks ofAttacker;
    ofAttacker.m_pTarget = attacker;
    ofAttacker.m_bTarget = true;
    ofAttacker.m_pPosition = LastAlivePositionOf(attacker);
    ofAttacker.m_bPosition = true;
    Marks ofTarget;
    ofTarget.m_pTarget = target;
    ofTarget.m_bTarget = true;
    ofTarget.m_pPosition = target != nullptr ? PositionOf(target) : position;
    ofTarget.m_bPosition = true;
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
            {
                Marks marks = ofAttacker;
                marks.m_pPosition = PositionOf(attacker);
                Fire(trigger, marks, attacker);
            }
            break;
        case TriggerType_OnThisAttack:
            if (attackerIsThis || (attacker != nullptr && attacker->IsOccupantOfBuidling(m_pCard)))
                Fire(trigger, ofTarget, attacker);
            break;
        case TriggerType_OnThisAttackUnit:
            if (attackerIsThis && IsOfType(target, Cards::Type_Creature))
            {
                Marks marks = ofTarget;
                marks.m_pPosition = PositionOf(target);
                Fire(trigger, marks, target);
            }
            break;
        case TriggerType_OnThisAttackHero:
            if (attackerIsThis && IsOfType(target, Cards::Type_Hero))
            {
                Marks marks;
                marks.m_pTarget = target;
                marks.m_bTarget = true;
                Fire(trigger, marks, target);
            }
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
    Marks marks;
    marks.m_pTarget = attacker;
    marks.m_bTarget = true;
    marks.m_pPosition = LastAlivePositionOf(attacker);
    marks.m_bPosition = true;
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
    Marks ofSource;
    ofSource.m_pTarget = source;
    ofSource.m_bTarget = true;
    ofSource.m_pValue = &damage;
    Marks ofDamaged;
    ofDamaged.m_pTarget = damaged;
    ofDamaged.m_bTarget = true;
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
                trigger.IsSideValid(owner, CurrentPlayer()))
            {
                Marks marks;
                marks.m_pTarget = damaged;
                marks.m_bTarget = true;
                Fire(trigger, marks, source);
            }
            break;
        default:
            break;
        }
    }
}

void CardTriggerList::OnAttachCard(Card* parent, Card*)
{
    const EPlayers owner = ControllerOf(m_pCard);
    for (U32 index = 0; index < m_triggers.Size(); ++index)
    {
        CardTrigger& trigger = *m_triggers[index];
        if (trigger.GetType() == TriggerType_OnCardAttach && trigger.IsSideValid(owner, ControllerOf(parent)))
            Fire(trigger, Marks(), nullptr);
    }
}
