#include "rulekeep/card/CardFilter.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardmodifiers/CardModifierKeywords.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Ability.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Counter.h"
#include "rulekeep/card/cardscontainer/CardHolder.h"
#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/typesdef/TypeHelper.h"

using Vimble::U32;

namespace
{
constexpr const char* SourceFile = "card/cardfilter";

bool HasAnyBit(Vimble::S32 value, Vimble::S32 mask)
{
    return (value & mask) != 0;
}
} // namespace

CardFilter::CardFilter()
    : m_cardType(Cards::Type_All)
    , m_includeUnitType(Unit::Type_Any)
    , m_excludeUnitType(Unit::Type_None)
    , m_includeStatus(Cards::Status_None)
    , m_excludeStatus(Cards::Status_None)
    , m_counterType(0)
    , m_faction(Cards::Faction_All)
    , m_school(Cards::School_None)
    , m_side(Targets::Side_Any)
    , m_durationType(Cards::DurationType_Any)
    , m_bIncludeUnique(false)
    , m_bExcludeUnique(false)
    , m_bIncludeEnchanted(false)
    , m_bExcludeEnchanted(false)
    , m_bIncludeEnchantUnit(false)
    , m_bSameGPID(false)
    , m_bSameCardType(false)
    , m_bStaticOnly(false)
    , m_bLowestCost(false)
    , m_bAttackHeroLastTurn(false)
    , m_maxCost(NoMaxCost)
    , m_minCost(NoMinCost)
{
}

CardFilter& CardFilter::operator=(const CardFilter& other)
{
    if (this == &other)
        return *this;
    m_cardType = other.m_cardType;
    m_includeUnitType = other.m_includeUnitType;
    m_excludeUnitType = other.m_excludeUnitType;
    m_abilityMustHaveFilter = other.m_abilityMustHaveFilter;
    m_abilityMustDontHaveFilter = other.m_abilityMustDontHaveFilter;
    m_includeStatus = other.m_includeStatus;
    m_excludeStatus = other.m_excludeStatus;
    m_gameplayID = other.m_gameplayID;
    m_counterType = other.m_counterType;
    m_faction = other.m_faction;
    m_school = other.m_school;
    m_side = other.m_side;
    m_durationType = other.m_durationType;
    m_bIncludeUnique = other.m_bIncludeUnique;
    m_bExcludeUnique = other.m_bExcludeUnique;
    m_bIncludeEnchanted = other.m_bIncludeEnchanted;
    m_bExcludeEnchanted = other.m_bExcludeEnchanted;
    m_bIncludeEnchantUnit = other.m_bIncludeEnchantUnit;
    m_bSameGPID = other.m_bSameGPID;
    m_bSameCardType = other.m_bSameCardType;
    m_bStaticOnly = other.m_bStaticOnly;
    m_bLowestCost = other.m_bLowestCost;
    m_bAttackHeroLastTurn = other.m_bAttackHeroLastTurn;
    m_maxCost = other.m_maxCost;
    m_minCost = other.m_minCost;
    return *this;
}

CardFilter::~CardFilter() = default;

void CardFilter::InitFromXML(rapidxml::xml_node<char>* element)
{
    using RapidXMLUtility::CheckAttributeEqual;
    TypeHelper::ReadUnitTypeFilter(element, m_includeUnitType, m_excludeUnitType);
    m_cardType = TypeHelper::ReadIncludeCardType(element);
    m_abilityMustHaveFilter = CardModifier_Ability::ReadIncludeAbility(element);
    m_abilityMustDontHaveFilter = CardModifier_Ability::ReadExcludeAbility(element);
    m_includeStatus = TypeHelper::ReadStatusList(element, "IncludeStatus");
    m_excludeStatus = TypeHelper::ReadStatusList(element, "ExcludeStatus");
    m_gameplayID = TypeHelper::ReadIncludeCardID(element);
    m_counterType = GetIncludeCounter(element);
    m_faction = TypeHelper::ReadFactionFilter(element, false);
    m_school = TypeHelper::ReadIncludeSchool(element);
    m_side = TypeHelper::ReadSide(element, "Side");
    m_durationType = TypeHelper::ReadIncludeOngoingType(element);
    m_bIncludeUnique = CheckAttributeEqual(element, "IncludeUnique", "True");
    m_bExcludeUnique = CheckAttributeEqual(element, "ExcludeUnique", "True");
    m_bExcludeEnchanted = CheckAttributeEqual(element, "ExcludeEnchanted", "True");
    m_bIncludeEnchanted = CheckAttributeEqual(element, "IncludeEnchanted", "True");
    m_bIncludeEnchantUnit = CheckAttributeEqual(element, "IncludeEnchantUnit", "True");
    m_bSameGPID = CheckAttributeEqual(element, "SameGPID", "True");
    m_bSameCardType = CheckAttributeEqual(element, "SameCardType", "True");
    m_bStaticOnly = CheckAttributeEqual(element, "StaticOnly", "True");
    m_bLowestCost = CheckAttributeEqual(element, "LowestCost", "True");
    m_bAttackHeroLastTurn = CheckAttributeEqual(element, "AttackHeroLastTurn", "True");
    RapidXMLUtility::ExtractAttribute(element, "MinCost", m_minCost);
    RapidXMLUtility::ExtractAttribute(element, "MaxCost", m_maxCost);

    QUILL_ASSERT_MSG(!m_bStaticOnly || m_abilityMustHaveFilter.Size() > 0 || m_abilityMustDontHaveFilter.Size() > 0,
                     SourceFile, "StaticOnly must be used only in combination with ExcludeAbility or IncludeAbility.");
}

bool CardFilter::IsCardValid(const Card* card, const Card* reference) const
{
    Targets::Side side = Targets::Side_Any;
    if (card && reference)
        side = card->GetController() == reference->GetController() ? Targets::Side_Friendly : Targets::Side_Enemy;
    return IsCardValid(card, side);
}

bool CardFilter::HasAbility(const Card* card, EAbility ability) const
{
    return m_bStaticOnly ? card->HasStaticAbilityModifier(ability) : card->GetAbility(ability, false);
}

bool CardFilter::IsCardValid(const Card* card, Targets::Side side) const
{
    if (!card)
        return false;
    if (const CardUnit* const unit = card->GetUnitCard())
    {
        if (!unit->IsUnitOfType(m_includeUnitType, m_excludeUnitType))
            return false;
        if (m_counterType != 0 && unit->GetCounter(static_cast<CardModifier_Counter::CounterType>(m_counterType)) <= 0)
            return false;
        if (m_bAttackHeroLastTurn && !unit->HasAttackedHeroThisTurn())
            return false;
    }
    for (U32 index = 0; index < m_abilityMustHaveFilter.Size(); ++index)
    {
        if (!HasAbility(card, m_abilityMustHaveFilter[index]))
            return false;
    }
    for (U32 index = 0; index < m_abilityMustDontHaveFilter.Size(); ++index)
    {
        if (HasAbility(card, m_abilityMustDontHaveFilter[index]))
            return false;
    }
    if (m_side != Targets::Side_Any && side != m_side)
        return false;
    if (!HasAnyBit(card->GetType(), m_cardType))
        return false;
    if (m_durationType != Cards::DurationType_Any && card->GetDurationType() != m_durationType)
        return false;
    if (m_includeStatus != Cards::Status_None && !card->HasStatus(m_includeStatus))
        return false;
    if (m_excludeStatus != Cards::Status_None && card->HasStatus(m_excludeStatus))
        return false;
    if (m_gameplayID != GP_CARD_ID() && card->GetGameplayID() != m_gameplayID)
        return false;
    if (!HasAnyBit(card->GetFaction(), m_faction))
        return false;
    if (m_school != Cards::School_None)
    {
        const CardSpell* const spell = card->GetSpellCard();
        if (!spell || !HasAnyBit(spell->GetSchool(), m_school))
            return false;
    }
    if ((m_bExcludeUnique && card->IsUnique()) || (m_bIncludeUnique && !card->IsUnique()))
        return false;
    if (m_bIncludeEnchanted && card->GetChildrenCount() == 0)
        return false;
    if (m_bIncludeEnchantUnit && !card->IsEnchantUnit())
        return false;
    if (m_bExcludeEnchanted && card->GetChildrenCount() > 0)
        return false;
    if (m_bLowestCost)
    {
        const CardHolder* const holder = card->GetCardHolder();
        if (!holder || !holder->HasLowestCost(card, m_cardType))
            return false;
    }
    if (m_maxCost != NoMaxCost && card->GetUnmodifiedCost() > m_maxCost)
        return false;
    if (m_minCost != NoMinCost && card->GetUnmodifiedCost() < m_minCost)
        return false;
    return true;
}

bool CardFilter::CheckForSameGPID(const Card* card, GP_CARD_ID gameplayID) const
{
    return !m_bSameGPID || (card && card->GetGameplayID() == gameplayID);
}

bool CardFilter::CheckForSameCardType(const Card* card, Cards::Type type) const
{
    return !m_bSameCardType || (card && card->GetType() == type);
}
