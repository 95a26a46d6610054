#include "rulekeep/card/CardUnit.h"

#include "rulekeep/card/CardCondition.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TypeHelper.h"
#include "vimble/core/Assert.h"
#include "vimble/math/Scalar.h"

using Vimble::S32;

namespace
{
constexpr const char* ReaderFile = "card/cardxml";

// The unit-type bits with their damage flags.
struct TypeFlag
{
    Unit::Type m_eType;
    Damage::Flags m_eFlag;
};
const TypeFlag TypeFlags[] = {
    {Unit::Type_Melee, Damage::Melee},
    {Unit::Type_Shooter, Damage::Shooter},
    {Unit::Type_Flyer, Damage::Flyer},
    {Unit::Type_Magic, Damage::Magic},
};

// A required attribute: absent, it is reported (no condition, no message)
// and value keeps what it held.
void ReadRequired(rapidxml::xml_node<char>* node, const char* name, S32& value)
{
    if (!RapidXMLUtility::ExtractAttribute(node, name, value) && RapidXMLUtility::GetAttribute(node, name) == nullptr)
        Vimble::ReportAssert("", "", ReaderFile, static_cast<Vimble::U32>(__LINE__), 0);
}
} // namespace

CardUnit::CardUnit(GP_CARD_ID gameplayID, const char* name)
    : Card(gameplayID, name)
    , m_unitType(Unit::Type_None)
    , m_attack(0)
    , m_retaliate(0)
    , m_lastAliveAttack(0)
    , m_lastAliveRetaliate(0)
    , m_lastAliveRemainingHP(0)
    , m_bAttackedThisTurn(false)
    , m_bAttackedHeroThisTurn(false)
    , m_bMovedThisTurn(false)
    , m_bEvadedThisTurn(false)
    , m_pAttackCondition(nullptr)
{
    CreateDamageableComponent();
    CreateTargetInfos();
    SetOngoingDuration(Cards::Duration_Permanent);
}

CardUnit::CardUnit(const CardUnit& other)
    : Card(other)
    , m_unitType(other.m_unitType)
    , m_attack(other.m_attack)
    , m_retaliate(other.m_retaliate)
    , m_lastAliveAttack(other.m_lastAliveAttack)
    , m_lastAliveRetaliate(other.m_lastAliveRetaliate)
    , m_lastAliveRemainingHP(other.m_lastAliveRemainingHP)
    , m_bAttackedThisTurn(other.m_bAttackedThisTurn)
    , m_bAttackedHeroThisTurn(other.m_bAttackedHeroThisTurn)
    , m_bMovedThisTurn(other.m_bMovedThisTurn)
    , m_bEvadedThisTurn(other.m_bEvadedThisTurn)
    , m_pAttackCondition(nullptr)
{
}

CardUnit::~CardUnit()
{
    QUILL_DELETE(m_pAttackCondition);
    m_pAttackCondition = nullptr;
}

void CardUnit::CreateTargetInfos()
{
    TargetInfo* const step = TargetInfo::CreatePositionStep(this, Targets::Side_Friendly, BattlegroundPosition::NoUnit,
                                                            &CardEffects::Effect::Deploy);
    if (step != nullptr)
        m_deployTargetInfoList.PushBack(step);
}

Card* CardUnit::NewCard() const
{
    CardUnit* const copy = QUILL_NEW(CardUnit, *this);
    if (copy == nullptr)
        return nullptr;
    copy->m_deployTargetInfoList.Clear();
    CopyTargetInfoList(&m_deployTargetInfoList, copy->m_deployTargetInfoList, copy);
    if (m_pAttackCondition != nullptr)
    {
        copy->m_pAttackCondition = QUILL_NEW(CardCondition, *m_pAttackCondition);
        if (copy->m_pAttackCondition != nullptr)
            copy->m_pAttackCondition->SetCard(copy);
    }
    return copy;
}

void CardUnit::ParseTypeSpecificCardInfo(rapidxml::xml_node<char>* node)
{
    m_unitType = TypeHelper::GetUnitTypeFromString(RapidXMLUtility::GetAttribute(node, "SubType"));
    ReadRequired(node, "Attack", m_attack);
    ReadRequired(node, "Retaliate", m_retaliate);
    m_lastAliveAttack = m_attack;
    m_lastAliveRetaliate = m_retaliate;
    if (DamageableCardComponent* const component = GetDamageableComponent())
    {
        S32 hp = component->GetBaseMaxHP();
        ReadRequired(node, "HP", hp);
        component->SetBaseMaxHP(hp);
    }
    if (node == nullptr)
        return;
    if (rapidxml::xml_node<char>* const condition = node->first_node("AttackCondition"))
    {
        QUILL_DELETE(m_pAttackCondition);
        m_pAttackCondition = QUILL_NEW(CardCondition, this);
        if (m_pAttackCondition)
            m_pAttackCondition->InitFromXML(condition);
    }
    // Switch trades places with a unit: its deploy step takes any position.
    for (rapidxml::xml_node<char>* ability = node->first_node("Ability"); ability;
         ability = ability->next_sibling("Ability"))
    {
        TargetInfo* const deploy = GetDeployTargetInfo();
        if (deploy && RapidXMLUtility::CheckAttributeEqual(ability, "Type", "Switch"))
            deploy->SetBattlegroundPositionState(BattlegroundPosition::DontCare);
    }
}

Damage::Flags CardUnit::GetDamageFlags()
{
    Damage::Flags flags = Damage::Creature;
    for (const TypeFlag& row : TypeFlags)
    {
        if (IsUnitOfType(row.m_eType, Unit::Type_None))
            flags |= row.m_eFlag;
    }
    return flags;
}

bool CardUnit::IsUnitOfType(Unit::Type include, Unit::Type exclude) const
{
    const Unit::Type type = m_unitType | GetEffectiveModifiers().GetSubTypes();
    return (type & include) != 0 && (type & exclude) == 0;
}

S32 CardUnit::GetAttack() const
{
    if (GetAbility(Ability_AttackWithRetaliate, false))
        return GetRetaliate();
    const CardModifierList& modifiers = GetEffectiveModifiers();
    const Vimble::f64 base = static_cast<Vimble::f64>(m_attack) + modifiers.GetCounter(CardModifier_Counter::Enrage) +
                             modifiers.GetCounter(CardModifier_Counter::Fierce) -
                             modifiers.GetCounter(CardModifier_Counter::Crippling);
    const S32 attack = modifiers.GetAttack(Vimble::SaturateToS32(base));
    return attack > 0 ? attack : 0;
}

S32 CardUnit::GetRetaliate() const
{
    const CardModifierList& modifiers = GetEffectiveModifiers();
    const Vimble::f64 base = static_cast<Vimble::f64>(m_retaliate) +
                             modifiers.GetCounter(CardModifier_Counter::Enrage) -
                             modifiers.GetCounter(CardModifier_Counter::Crippling);
    const S32 retaliate = modifiers.GetRetaliate(Vimble::SaturateToS32(base));
    return retaliate > 0 ? retaliate : 0;
}

S32 CardUnit::GetEnrageCounter() const
{
    return GetCounter(CardModifier_Counter::Enrage);
}

S32 CardUnit::GetCounter(CardModifier_Counter::CounterType type) const
{
    return GetModifierList().GetCounter(type);
}

void CardUnit::SetAttackedThisTurn(bool attacked, bool attackedHero)
{
    m_bAttackedThisTurn = attacked;
    m_bAttackedHeroThisTurn = attackedHero;
}

bool CardUnit::CanDeploy(EPlayers player) const
{
    Battleground* const board = Quill::GetCurrentBattleground();
    return board != nullptr && board->HasUnitPotentialDeployPosition(this, player);
}

bool CardUnit::CanMove() const
{
    if (GetAbility(Ability_Anchored, false) || (IsDeployedThisTurn() && !GetAbility(Ability_QuickAttack, false)) ||
        GetAbility(Ability_CannotMove, false) || m_bMovedThisTurn ||
        (m_bAttackedThisTurn && !GetAbility(Ability_Swift, false)))
        return false;
    Battleground* const board = Quill::GetCurrentBattleground();
    return board != nullptr && board->HasUnitPotentialMovePosition(this, Player_Invalid);
}

bool CardUnit::CanAttack() const
{
    Battleground* const board = Quill::GetCurrentBattleground();
    if (board == nullptr || GetLocation() != Cards::Loc_InPlay || GetBattlegroundPosition() == nullptr || !IsAlive())
        return false;
    if ((IsDeployedThisTurn() && !GetAbility(Ability_QuickAttack, false)) || GetAbility(Ability_CannotAttack, false))
        return false;
    if (m_pAttackCondition != nullptr && !m_pAttackCondition->Evaluate(nullptr, GetController()))
        return false;
    Quill* const controller = Quill::GetExisting();
    const Player* const owner = controller != nullptr && (GetController() == Player_1 || GetController() == Player_2)
                                    ? controller->GetPlayer(GetController())
                                    : nullptr;
    if (m_bAttackedThisTurn && !(owner != nullptr && owner->HasCurrentTransaction()))
        return false;
    if (m_bMovedThisTurn && !GetAbility(Ability_Swift, false))
        return false;
    return !board->GetUnitPotentialTargets(this, Player_Invalid, nullptr, false).IsEmpty() ||
           board->CanUnitAttackEnemyHero(this, nullptr, nullptr);
}

bool CardUnit::SpecificCheckPlayability() const
{
    switch (GetLocation())
    {
    case Cards::Loc_Hand:
        return CanDeploy(Player_Invalid);
    case Cards::Loc_InPlay:
        return CanAttack() || CanMove();
    default:
        return false;
    }
}

bool CardUnit::LegalWithHero(const CardHero* hero) const
{
    return IsFactionLegalWith(hero);
}

void CardUnit::ClearTurnMarks()
{
    m_bAttackedThisTurn = false;
    m_bAttackedHeroThisTurn = false;
    m_bMovedThisTurn = false;
    m_bEvadedThisTurn = false;
}

void CardUnit::ResetCard()
{
    Card::ResetCard();
    ClearTurnMarks();
    SetDeployedThisTurn(false);
}

void CardUnit::OnTurnBegin(Vimble::U32 timeStamp)
{
    Card::OnTurnBegin(timeStamp);
    Quill* const controller = Quill::GetExisting();
    if (controller != nullptr && controller->GetCurrentPlayer() == GetController())
        ClearTurnMarks();
}

void CardUnit::OnPostCardToGraveyard(Card* card)
{
    Card::OnPostCardToGraveyard(card);
}

void CardUnit::UpdateCardInfo()
{
    Card::UpdateCardInfo();
    const bool inPlay = GetLocation() == Cards::Loc_InPlay;
    QuillCallbackHandler* const handler = Quill::GetCurrentCallbackHandler();
    const S32 attack = GetAttack();
    if (attack != GetInfo().GetAttack())
    {
        if (inPlay)
            handler->OnUnitAttackChanged(this, attack - GetInfo().GetAttack());
        GetInfoForUpdate().SetAttack(attack);
        NeedUpdate();
    }
    const S32 retaliate = GetRetaliate();
    if (retaliate != GetInfo().GetRetaliate())
    {
        if (inPlay)
            handler->OnUnitRetaliateChanged(this, retaliate - GetInfo().GetRetaliate());
        GetInfoForUpdate().SetRetaliate(retaliate);
        NeedUpdate();
    }
    if (inPlay)
    {
        m_lastAliveAttack = attack;
        m_lastAliveRetaliate = retaliate;
        m_lastAliveRemainingHP = GetRemainingHP();
    }
    UpdateHitPointsInfo();
}
