#include "rulekeep/player/PlayerRetaliateTransaction.h"

#include "rulekeep/card/CardUnit.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"

using Vimble::U32;

PlayerRetaliateTransaction::PlayerRetaliateTransaction(Player& player, Card* attacker, Card* retaliator,
                                                       const Vector<Card*>& defenders)
    : PlayerTransaction(player, Transaction_Retaliate, retaliator, nullptr, true)
    , m_pRetaliationTarget(attacker)
    , m_pRetaliator(retaliator)
    , m_defenders(defenders)
    , m_bRetribution(retaliator && retaliator->GetAbility(Ability_Retribution, false))
{
    CardUnit* const unit = retaliator ? retaliator->GetUnitCard() : nullptr;
    if (TargetInfo* const step = CreateUnitStep(unit, Zones::Zone_Battleground, Targets::Side_Enemy,
                                                BattlegroundPosition::WithUnit, UnitStep_Plain))
        m_retaliateTargetInfoList.PushBack(step);
    m_retaliateTargetInfoList.SetCardToAffect(retaliator);
    SetOwnTargetInfoList(&m_retaliateTargetInfoList);
    SetFreeTransaction(true);
    SetCancelable(false);
    BeginTransaction();
    AddInput(attacker, nullptr, 0, true);
    SetTargetInfoData(m_retaliateTargetInfoList.GetTransactionTargetInfoData());
}

PlayerRetaliateTransaction::~PlayerRetaliateTransaction() = default;

void PlayerRetaliateTransaction::PreventAttack(const CardUnit* unit)
{
    PlayerTransaction::PreventAttack(unit);
    m_preventedAttacks.PushBack(const_cast<CardUnit*>(unit));
}

void PlayerRetaliateTransaction::EvadeAttack(const CardUnit* unit)
{
    PlayerTransaction::EvadeAttack(unit);
    m_evadedAttacks.PushBack(const_cast<CardUnit*>(unit));
}

bool PlayerRetaliateTransaction::CommitTransactionInternal()
{
    Card* const attacker = m_pRetaliationTarget;
    CardUnit* const retaliator = m_pRetaliator ? m_pRetaliator->GetUnitCard() : nullptr;
    const bool retaliatorDead = !m_pRetaliator || !m_pRetaliator->IsAlive();
    if (!attacker || !attacker->IsAlive() || (retaliatorDead && !m_bRetribution))
    {
        if (attacker && !attacker->IsAlive() && m_bRetribution && retaliatorDead && m_pRetaliator)
            m_pRetaliator->PlanRemoval(Cards::RemovalCondition_NextTick, false);
        return true;
    }
    if (!m_evadedAttacks.Contains(m_pRetaliator))
    {
        QuillCallbackHandler* const host = Quill::GetCurrentCallbackHandler();
        if (!attacker->GetAbility(Ability_ImmuneToRetaliate, false))
        {
            host->AttackCard(m_pRetaliator, attacker);
            host->WaitAttack(attacker);
            for (U32 index = 0; index < m_defenders.Size(); ++index)
            {
                Card* const defender = m_defenders[index];
                if (defender != m_pRetaliator && defender->IsAlive())
                    host->WaitAttack(defender);
            }
        }
        const bool prevented = m_preventedAttacks.Contains(attacker) || m_preventedAttacks.Contains(m_pRetaliator);
        if (retaliator)
            retaliator->DealRetaliateDamage(attacker->GetUnitCard(), prevented);
    }
    if (m_pRetaliator && m_pRetaliator->GetRemovalCondition() == Cards::RemovalCondition_AfterRetaliation)
        m_pRetaliator->PlanRemoval(Cards::RemovalCondition_NextTick, false);
    if (Quill* const controller = Quill::GetExisting())
        controller->Update();
    return true;
}
