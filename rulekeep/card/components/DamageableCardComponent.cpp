#include "rulekeep/card/components/DamageableCardComponent.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/Damage.h"
#include "vimble/math/Scalar.h"

using Vimble::S32;

namespace
{
constexpr const char* SourceFile = "card/components/damageablecardcomponent";
constexpr S32 InfiniteAmount = 2147483647;

S32 SaturatedSum(S32 a, S32 b)
{
    return Vimble::SaturateToS32(static_cast<Vimble::f64>(a) + b);
}
} // namespace

DamageableCardComponent::DamageableCardComponent(Card* card)
    : m_pCard(card)
    , m_iTotalDamageReceived(0)
    , m_iBaseMaxHP(0)
    , m_iDamage(0)
    , m_uLastDamageSource(0)
    , m_bUniqueUnitDamageSource(true)
{
}

DamageableCardComponent::DamageableCardComponent(const DamageableCardComponent& other)
    : GameEntity(other)
    , m_pCard(other.m_pCard)
    , m_iTotalDamageReceived(other.m_iTotalDamageReceived)
    , m_iBaseMaxHP(other.m_iBaseMaxHP)
    , m_iDamage(other.m_iDamage)
    , m_uLastDamageSource(other.m_uLastDamageSource)
    , m_bUniqueUnitDamageSource(other.m_bUniqueUnitDamageSource)
{
}

DamageableCardComponent::~DamageableCardComponent() = default;

DamageableCardComponent* DamageableCardComponent::Clone(Card* card) const
{
    DamageableCardComponent* const copy = QUILL_NEW(DamageableCardComponent, *this);
    if (copy != nullptr)
        copy->SetCard(card);
    return copy;
}

S32 DamageableCardComponent::GetMaxHP() const
{
    return m_pCard != nullptr ? m_pCard->GetEffectiveModifiers().GetMaxHp(m_iBaseMaxHP) : m_iBaseMaxHP;
}

S32 DamageableCardComponent::GetRemainingHP() const
{
    return Vimble::SaturateToS32(static_cast<Vimble::f64>(GetMaxHP()) - m_iDamage);
}

void DamageableCardComponent::SetDamage(S32 damage)
{
    if (damage == m_iDamage)
        return;
    if (damage > m_iDamage)
        m_iTotalDamageReceived = SaturatedSum(m_iTotalDamageReceived, damage - m_iDamage);
    m_iDamage = damage;
    if (!IsAlive() && m_pCard != nullptr && m_pCard->GetType() == Cards::Type_Hero)
    {
        if (Quill* const controller = Quill::GetExisting())
            controller->SetPlayerLost(m_pCard->GetOwner());
    }
}

void DamageableCardComponent::Heal(S32 amount)
{
    if (amount > m_iDamage)
        amount = m_iDamage;
    const S32 rest = m_iDamage - amount;
    SetDamage(rest > 0 ? rest : 0);
    if (amount > 0)
    {
        Quill::GetCurrentCallbackHandler()->OnCardHealed(m_pCard, amount);
    }
}

void DamageableCardComponent::ModifyDamage(Damage& damage)
{
    if (damage.GetAmount() != InfiniteAmount)
    {
        const Card* const source = damage.GetSource();
        const Battleground* const board = Quill::GetCurrentBattleground();
        const EPlayers sourceSide = source != nullptr ? source->GetController() : Player_Invalid;
        const CardHero* const hero = board != nullptr && (sourceSide == Player_1 || sourceSide == Player_2)
                                         ? board->GetHeroCard(sourceSide)
                                         : nullptr;
        if (hero != nullptr)
        {
            Vector<const CardModifier*> effects;
            hero->GetEffectiveModifiers().GetGlobalEffects(CardModifier_GlobalEffect::ModifyDamage, source, effects);
            for (const CardModifier* const modifier : effects)
            {
                const CardModifier_GlobalEffect* const pMod = modifier->GetModifier_GlobalEffect();
                if (pMod == nullptr)
                {
                    GameplayReport::AssertFailed("pMod", SourceFile, __LINE__, "Invalid Global Effect");
                    continue;
                }
                S32 amount = damage.GetAmount();
                pMod->GetValue().Apply(amount);
                damage.SetAmount(amount);
            }
        }
        if (m_pCard != nullptr)
            m_pCard->GetEffectiveModifiers().ApplyDamageModifiers(damage);
    }
    if (damage.GetAmount() > 0 && !damage.IsReversed() && damage.GetAmount() == InfiniteAmount)
        damage.SetAmount(GetRemainingHP());
}

S32 DamageableCardComponent::TakeDamage(Damage& damage)
{
    if (m_pCard == nullptr || m_pCard->GetLocation() != Cards::Loc_InPlay)
        return 0;
    Damage unprocessed = damage;
    ModifyDamage(damage);
    Card* const source = damage.GetSource();
    if (m_pCard->HasPlayEffect(CardModifier_PlayEffect::Ward, source, false) != nullptr)
        return damage.GetAmount();
    GameEntityManager* const entities = GameEntityManager::Instance();
    if (entities != nullptr)
        entities->OnPreDamage(damage, m_pCard);
    if (damage.IsReversed())
    {
        Heal(damage.GetAmount());
    }
    else
    {
        // A damage without a source leaves the record of its sources alone.
        if (source != nullptr && source->GetController() != m_pCard->GetController())
        {
            if (source->GetType() != Cards::Type_Creature ||
                (m_uLastDamageSource != 0 && source->GetUniqueID() != m_uLastDamageSource))
                m_bUniqueUnitDamageSource = false;
            m_uLastDamageSource = source->GetUniqueID();
        }
        SetDamage(SaturatedSum(m_iDamage, damage.GetAmount()));
        if (entities != nullptr)
            entities->OnPostDamage(source, damage, unprocessed, m_pCard);
    }
    return damage.GetAmount();
}
