#include "rulekeep/player/PlayerAttackTransaction.h"

#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardmodifiers/CardModifierList.h"
#include "rulekeep/card/cardmodifiers/CardModifier_PlayEffect.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"

using Vimble::U32;

PlayerAttackTransaction::PlayerAttackTransaction(Player& player, CardUnit* attacker, const Vector<Card*>& defenders,
                                                 BattlegroundPosition* position)
    : PlayerTransaction(player, Transaction_Attack, attacker, nullptr, true)
    , m_pAttacker(attacker)
    , m_defenders(defenders)
    , m_pAttackedPosition(position)
{
    const bool anyCell = attacker && attacker->CanAttackBattlegroundPosition();
    if (TargetInfo* const step =
            CreateUnitStep(attacker, Zones::Zone_Battleground, Targets::Side_Enemy,
                           anyCell ? BattlegroundPosition::DontCare : BattlegroundPosition::WithUnit, UnitStep_Attack))
        m_attackTargetInfoList.PushBack(step);
    m_attackTargetInfoList.SetCardToAffect(attacker);
    SetOwnTargetInfoList(&m_attackTargetInfoList);
    SetFreeTransaction(true);
    SetCancelable(false);
    BeginTransaction();
    AddInput(m_defenders.IsEmpty() ? nullptr : m_defenders[0], position, 0, true);
    SetTargetInfoData(m_attackTargetInfoList.GetTransactionTargetInfoData());
}

PlayerAttackTransaction::~PlayerAttackTransaction() = default;

void PlayerAttackTransaction::PreventAttack(const CardUnit* unit)
{
    PlayerTransaction::PreventAttack(unit);
    m_preventedAttacks.PushBack(const_cast<CardUnit*>(unit));
}

void PlayerAttackTransaction::EvadeAttack(const CardUnit* unit)
{
    PlayerTransaction::EvadeAttack(unit);
    m_evadedAttacks.PushBack(const_cast<CardUnit*>(unit));
}

bool PlayerAttackTransaction::CommitTransactionInternal()
{
    const U32 count = m_defenders.Size();
    Card* const first = count > 0 ? m_defenders[0] : nullptr;
    CardUnit* const firstUnit = first && !first->GetHeroCard() ? first->GetUnitCard() : nullptr;
    BattlegroundPosition* const attacked =
        count == 0 ? m_pAttackedPosition : (firstUnit ? firstUnit->GetBattlegroundPosition() : nullptr);
    CardUnit* const attacker = m_pAttacker ? m_pAttacker->GetUnitCard() : nullptr;
    if (!attacker || !attacker->IsAlive())
        return true;

    if (GameEntityManager* const entities = GameEntityManager::Instance())
    {
        if (count == 0)
            entities->OnPostAttack(attacker, nullptr, m_pAttackedPosition, true);
        for (U32 index = 0; index < count; ++index)
            entities->OnPostAttack(attacker, m_defenders[index], nullptr, index == 0);
    }

    QuillCallbackHandler* const host = Quill::GetCurrentCallbackHandler();
    if (count == 0)
        host->AttackBattlegroundPosition(attacker, attacked);
    else if (m_evadedAttacks.Contains(first))
        host->AttackBattlegroundPosition(attacker, first->GetPreviousBattlegroundPosition());
    else
        host->AttackCard(attacker, first);

    for (U32 index = 0; index < count; ++index)
    {
        Card* const defender = m_defenders[index];
        const bool evaded = m_evadedAttacks.Contains(defender);
        if (evaded)
            continue;
        if (defender->IsAlive())
            host->WaitAttack(defender);
        const bool prevented = m_preventedAttacks.Contains(attacker) || m_preventedAttacks.Contains(defender);
        attacker->DealAttackDamage(defender, index == 0, prevented);
    }

    if (!attacker->HasPlayEffect(CardModifier_PlayEffect::KeepEnrage, nullptr, false))
        attacker->GetModifierList().RemoveCounter(CardModifier_Counter::Enrage, CardModifierList::AllCounters);
    attacker->ProcessMainAttackAbilities(attacked, firstUnit);
    if (Quill* const controller = Quill::GetExisting())
        controller->Update();
    return true;
}

void PlayerAttackTransaction::Consume(bool committed)
{
    if (m_pAttacker && !m_pAttacker->IsAlive())
    {
        CancelTransaction();
        return;
    }
    PlayerTransaction::Consume(committed);
}
