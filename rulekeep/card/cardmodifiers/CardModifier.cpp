#include "rulekeep/card/cardmodifiers/CardModifier.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/EffectVariable.h"

#include "rulekeep/card/cardmodifiers/CardModifier_Ability.h"
#include "rulekeep/card/cardmodifiers/CardModifier_AbilityValue.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Attack.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Cost.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Counter.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Damage.h"
#include "rulekeep/card/cardmodifiers/CardModifier_GlobalEffect.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Level.h"
#include "rulekeep/card/cardmodifiers/CardModifier_MaxHp.h"
#include "rulekeep/card/cardmodifiers/CardModifier_PlayEffect.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Retaliate.h"
#include "rulekeep/card/cardmodifiers/CardModifier_SubType.h"
#include "rulekeep/log/GameplayReport.h"

namespace
{
// The record as kind Kind when its type is kind, else null.
template <class Kind> const Kind* AsKind(const CardModifier* modifier, CardModifier::Type kind)
{
    return modifier->GetType() == kind ? static_cast<const Kind*>(modifier) : nullptr;
}
} // namespace

CardModifier::CardModifier(Type type, Cards::Duration duration, Card* effectCard, EAbility ownerAbility,
                           bool persistUntilDuration, bool evaluateLast)
    : m_eDuration(duration)
    , m_eType(type)
    , m_pEffectCard(effectCard)
    , m_eOwnerAbility(ownerAbility)
    , m_uPriority(0)
    , m_bPersistUntilDuration(persistUntilDuration)
    , m_bEvaluateLast(evaluateLast)
{
}

CardModifier::~CardModifier() = default;

bool CardModifier::BaseIsEqual(const CardModifier* other) const
{
    return other != nullptr && m_eDuration == other->m_eDuration && m_eType == other->m_eType &&
           m_pEffectCard == other->m_pEffectCard && m_eOwnerAbility == other->m_eOwnerAbility &&
           m_bPersistUntilDuration == other->m_bPersistUntilDuration && m_bEvaluateLast == other->m_bEvaluateLast;
}

bool CardModifier::GetEffectVariableValue(Vimble::S32 code, const char* sourceFile, Vimble::S32& value) const
{
    for (Vimble::U32 slot = 0; slot < Card::VariableCount; ++slot)
    {
        if (code != FirstVariableCode + static_cast<Vimble::S32>(slot))
            continue;
        const EffectVariable* const variable = m_pEffectCard != nullptr ? m_pEffectCard->GetVariable(slot) : nullptr;
        if (variable != nullptr)
        {
            value = variable->GetValue(nullptr, nullptr, m_pEffectCard->GetController());
            return true;
        }
        GameplayReport::AssertFailed("false", sourceFile, __LINE__, "Invalid variable for CardEffect");
    }
    return false;
}

const CardModifier_Ability* CardModifier::GetModifier_Ability() const
{
    return AsKind<CardModifier_Ability>(this, MT_Ability);
}

const CardModifier_AbilityValue* CardModifier::GetModifier_AbilityValue() const
{
    return AsKind<CardModifier_AbilityValue>(this, MT_AbilityValue);
}

const CardModifier_Attack* CardModifier::GetModifier_Attack() const
{
    return AsKind<CardModifier_Attack>(this, MT_Attack);
}

const CardModifier_Cost* CardModifier::GetModifier_Cost() const
{
    return AsKind<CardModifier_Cost>(this, MT_Cost);
}

const CardModifier_Counter* CardModifier::GetModifier_Counter() const
{
    return AsKind<CardModifier_Counter>(this, MT_Counter);
}

const CardModifier_Damage* CardModifier::GetModifier_Damage() const
{
    return AsKind<CardModifier_Damage>(this, MT_Damage);
}

const CardModifier_GlobalEffect* CardModifier::GetModifier_GlobalEffect() const
{
    return AsKind<CardModifier_GlobalEffect>(this, MT_GlobalEffect);
}

const CardModifier_Level* CardModifier::GetModifier_Level() const
{
    return AsKind<CardModifier_Level>(this, MT_Level);
}

const CardModifier_MaxHp* CardModifier::GetModifier_MaxHp() const
{
    return AsKind<CardModifier_MaxHp>(this, MT_MaxHp);
}

const CardModifier_PlayEffect* CardModifier::GetModifier_PlayEffect() const
{
    return AsKind<CardModifier_PlayEffect>(this, MT_PlayEffect);
}

const CardModifier_Retaliate* CardModifier::GetModifier_Retaliate() const
{
    return AsKind<CardModifier_Retaliate>(this, MT_Retaliate);
}

const CardModifier_SubType* CardModifier::GetModifier_SubType() const
{
    return AsKind<CardModifier_SubType>(this, MT_SubType);
}
