#include "rulekeep/player/PlayerAttackMoveTransaction.h"

#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"

namespace
{
constexpr const char* SourceFile = "player/playerattackmovetransaction";

void AddUnitStep(TargetInfoList& targetInfos, TargetInfo* step, CardUnit* unit)
{
    if (step)
        targetInfos.PushBack(step);
    targetInfos.SetCardToAffect(unit);
}
} // namespace

PlayerAttackMoveTransaction::PlayerAttackMoveTransaction(Player& player, CardUnit* unit, bool followUpAttack,
                                                         bool autoAttack)
    : PlayerTransaction(player, Transaction_AttackMove, unit, nullptr, false)
    , m_bFollowUpAttack(followUpAttack)
    , m_bAutoAttack(autoAttack)
{
    const bool canAttack = unit && unit->CanAttack();
    const bool canMove = unit && unit->CanMove();
    if (!canAttack && !canMove)
        GameplayReport::AssertFailed("pCard->CanAttack() || pCard->CanMove()", SourceFile, __LINE__,
                                     "Pushing an attack move transaction without a card that can either attack or move.");
    TargetInfoList* current = &m_attackTargetInfoList;
    if (canAttack)
    {
        const bool anyCell = unit->CanAttackBattlegroundPosition();
        TargetInfo* const step =
            CreateUnitStep(unit, Zones::Zone_Battleground, Targets::Side_Enemy,
                           anyCell ? BattlegroundPosition::DontCare : BattlegroundPosition::WithUnit, UnitStep_Attack);
        if (step)
            step->SetAttackTarget(true);
        AddUnitStep(m_attackTargetInfoList, step, unit);
    }
    else
        current = &m_moveTargetInfoList;
    if (!followUpAttack && canMove)
    {
        TargetInfo* const step = CreateUnitStep(unit, Zones::Zone_BattlegroundPosition, Targets::Side_Friendly,
                                                BattlegroundPosition::NoUnit, UnitStep_Move);
        if (step)
        {
            step->SetUseMoveRule(true);
            step->SetCardTypeFilter(Cards::Type_None);
        }
        AddUnitStep(m_moveTargetInfoList, step, unit);
    }
    if (followUpAttack)
        SetCancelable(false);
    SetFreeTransaction(true);
    SetOwnTargetInfoList(current);
    SetTargetInfoData(current->GetTransactionTargetInfoData());
}

PlayerAttackMoveTransaction::~PlayerAttackMoveTransaction() = default;

CardUnit* PlayerAttackMoveTransaction::GetUnit() const
{
    return GetCard() ? GetCard()->GetUnitCard() : nullptr;
}

void PlayerAttackMoveTransaction::UseList(TargetInfoList& targetInfos)
{
    targetInfos.SetPlayerTransaction(this);
    SetOwnTargetInfoList(&targetInfos);
}

bool PlayerAttackMoveTransaction::BeginTransaction()
{
    const bool begun = PlayerTransaction::BeginTransaction();
    if (!m_bAutoAttack)
        return begun;
    if (!CanAttack())
        GameplayReport::AssertFailed("CanAttack()", SourceFile, __LINE__,
                                     "Auto AttackMoveTransaction without attack target info");
    Battleground* const board = Quill::GetCurrentBattleground();
    CardUnit* const unit = GetUnit();
    if (!board || !unit)
        return begun;
    const Battleground::TargetList targets = board->GetUnitPotentialTargets(unit, Player_Invalid, nullptr, true);
    if (!targets.IsEmpty())
        AddInput(targets[0].m_pCard, targets[0].m_pPosition, 0, true);
    return begun;
}

const TargetInfoList* PlayerAttackMoveTransaction::ListForInput(const Card* card,
                                                                const BattlegroundPosition* position) const
{
    const bool attack = CanAttack();
    const bool move = CanMove();
    if (!attack && !move)
    {
        GameplayReport::AssertFailed("bCanAttack || bCanMove", SourceFile, __LINE__,
                                     "AttackMoveTransaction without attack or move target info");
        return nullptr;
    }
    const CardUnit* const unit = GetUnit();
    if (attack && card)
        return &m_attackTargetInfoList;
    if (attack && unit && unit->CanAttackBattlegroundPosition() && m_attackTargetInfoList.IsValidInput(position))
        return &m_attackTargetInfoList;
    if (move && position)
        return &m_moveTargetInfoList;
    return attack ? &m_attackTargetInfoList : &m_moveTargetInfoList;
}

void PlayerAttackMoveTransaction::SetTargetInfoForInput(Card* card, BattlegroundPosition* position)
{
    const bool attack = CanAttack();
    const bool move = CanMove();
    if (!attack && !move)
        GameplayReport::AssertFailed("bCanAttack || bCanMove", SourceFile, __LINE__,
                                     "AttackMoveTransaction without attack or move target info");
    const CardUnit* const unit = GetUnit();
    TargetInfoList* current = GetTargetInfoList() == &m_moveTargetInfoList ? &m_moveTargetInfoList
                                                                           : &m_attackTargetInfoList;
    const bool cellAttack =
        unit && unit->CanAttackBattlegroundPosition() && m_attackTargetInfoList.IsValidInput(position);
    if (attack && ((card && card->GetType() != Cards::Type_Building) || cellAttack))
        current = &m_attackTargetInfoList;
    else if (move && position)
        current = &m_moveTargetInfoList;
    UseList(*current);
}

const TargetInfo* PlayerAttackMoveTransaction::GetTargetInfoForInput(Card* card, BattlegroundPosition* position) const
{
    const TargetInfoList* const targetInfos = ListForInput(card, position);
    return targetInfos ? targetInfos->GetIndex(0) : nullptr;
}

bool PlayerAttackMoveTransaction::IsValidInput(const Card* card) const
{
    const TargetInfo* const step = GetTargetInfoForInput(const_cast<Card*>(card), nullptr);
    return step && step->IsValidInput(card, step->GetController());
}

bool PlayerAttackMoveTransaction::IsValidInput(const BattlegroundPosition* position) const
{
    const TargetInfo* const step = GetTargetInfoForInput(nullptr, const_cast<BattlegroundPosition*>(position));
    return step && step->IsValidInput(position);
}

bool PlayerAttackMoveTransaction::CommitTransactionInternal()
{
    CardUnit* const unit = GetUnit();
    if (GetTargetInfoList() == &m_moveTargetInfoList)
    {
        PlayerTransaction::CommitTransactionInternal();
        if (unit)
            unit->SetMovedThisTurn(true);
        return true;
    }
    if (!unit)
    {
        GameplayReport::AssertFailed("pAttacker", SourceFile, __LINE__, "Attack request without attacker");
        return true;
    }
    if (!unit->IsAlive())
        return true;
    Card* const target = m_attackTargetInfoList.GetFirstTarget();
    BattlegroundPosition* const position = m_attackTargetInfoList.GetFirstBattlegroundTarget();
    if (!target && !position)
        return true;
    Player& player = GetPlayer();
    const bool doubleAttack = unit->GetAbility(Ability_DoubleAttack, false);
    if (doubleAttack && !m_bFollowUpAttack)
        player.AttackMoveWithCard(unit, true, m_bAutoAttack);
    player.AttackWithCard(unit, target, position);
    if (m_bFollowUpAttack || !doubleAttack)
    {
        if (Battleground* const board = Quill::GetCurrentBattleground())
            board->CountAttack(unit);
    }
    return true;
}

void PlayerAttackMoveTransaction::Consume(bool committed)
{
    if (committed && GetTargetInfoList() == &m_moveTargetInfoList)
    {
        if (GameEntityManager* const entities = GameEntityManager::Instance())
            entities->OnPostMove(GetCard());
    }
    PlayerTransaction::Consume(committed);
}
