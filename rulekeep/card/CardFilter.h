// CardFilter: a reusable test of one card against requirements of the card
// data: card and unit types, abilities, statuses, a gameplay id, counters,
// faction, school, side, ongoing or immediate nature, uniqueness, attachments
// and cost. Read from a "CardFilter" element. Steps, effect records, triggers
// and modifiers share one filter through reference counts
// (Vimble::RefCountedPtr), so the last holder frees it; an effect variable
// keeps its own by value. Rules thread only.
#pragma once

#include "rulekeep/card/GP_CARD_ID.h"
#include "rulekeep/container/Vector.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/typesdef/AbilityDef.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/core/Types.h"
#include "vimble/pattern/RefCounted.h"

#include <rapidxml.hpp>

class Card;

class QUILL_API CardFilter : public Vimble::RefCounted
{
public:
    // No bound on the unmodified cost.
    static constexpr Vimble::S32 NoMaxCost = 0x7FFFFFFF;
    static constexpr Vimble::S32 NoMinCost = static_cast<Vimble::S32>(0x80000000u);

    // Accepts every card but a unit of no unit type.
    CardFilter();
    // A filter is shared, never copied; assignment duplicates one.
    CardFilter(const CardFilter&) = delete;
    // Every field, the ability lists element by element.
    CardFilter& operator=(const CardFilter& other);
    ~CardFilter() override;

    // Fills every field from a "CardFilter" element (MinCost and MaxCost only
    // when given).
    void InitFromXML(rapidxml::xml_node<char>* element);

    // The test for the side of the card relative to reference, the card that
    // owns the step, modifier, trigger or variable: Any without a reference,
    // Friendly for the same controller, Enemy otherwise.
    bool IsCardValid(const Card* card, const Card* reference) const;
    bool IsCardValid(const Card* card, Targets::Side side) const;
    // False only when the filter asks for the previous choice's gameplay id
    // (card type) and the card has another.
    bool CheckForSameGPID(const Card* card, GP_CARD_ID gameplayID) const;
    bool CheckForSameCardType(const Card* card, Cards::Type type) const;

    Cards::Type GetCardType() const { return m_cardType; }
    void SetCardType(Cards::Type type) { m_cardType = type; }
    Targets::Side GetSide() const { return m_side; }
    void SetSide(Targets::Side side) { m_side = side; }
    Cards::DurationType GetDurationType() const { return m_durationType; }
    bool IsSameGPID() const { return m_bSameGPID; }
    bool IsSameCardType() const { return m_bSameCardType; }
    // Each sets its switch.
    void SetIncludeUnique(bool) { m_bIncludeUnique = true; }
    void SetExcludeUnique(bool) { m_bExcludeUnique = true; }

    Unit::Type GetIncludeUnitType() const { return m_includeUnitType; }
    Unit::Type GetExcludeUnitType() const { return m_excludeUnitType; }
    const Vector<EAbility>& GetIncludeAbilities() const { return m_abilityMustHaveFilter; }
    const Vector<EAbility>& GetExcludeAbilities() const { return m_abilityMustDontHaveFilter; }
    Cards::Status GetIncludeStatus() const { return m_includeStatus; }
    Cards::Status GetExcludeStatus() const { return m_excludeStatus; }
    GP_CARD_ID GetGameplayID() const { return m_gameplayID; }
    Vimble::S32 GetCounterType() const { return m_counterType; }
    Cards::Faction GetFaction() const { return m_faction; }
    Cards::School GetSchool() const { return m_school; }
    Vimble::S32 GetMinCost() const { return m_minCost; }
    Vimble::S32 GetMaxCost() const { return m_maxCost; }
    bool IsStaticOnly() const { return m_bStaticOnly; }
    bool IsLowestCost() const { return m_bLowestCost; }
    bool IsAttackHeroLastTurn() const { return m_bAttackHeroLastTurn; }
    bool IsIncludeUnique() const { return m_bIncludeUnique; }
    bool IsExcludeUnique() const { return m_bExcludeUnique; }
    bool IsIncludeEnchanted() const { return m_bIncludeEnchanted; }
    bool IsExcludeEnchanted() const { return m_bExcludeEnchanted; }
    bool IsIncludeEnchantUnit() const { return m_bIncludeEnchantUnit; }

private:
    // The ability is there: among the static ability modifiers with
    // StaticOnly, else among the effective abilities.
    bool HasAbility(const Card* card, EAbility ability) const;

    Cards::Type m_cardType;
    Unit::Type m_includeUnitType;
    Unit::Type m_excludeUnitType;
    Vector<EAbility> m_abilityMustHaveFilter;
    Vector<EAbility> m_abilityMustDontHaveFilter;
    Cards::Status m_includeStatus;
    Cards::Status m_excludeStatus;
    GP_CARD_ID m_gameplayID;
    Vimble::S32 m_counterType; // a CardModifier_Counter::CounterType, 0 for none
    Cards::Faction m_faction;
    Cards::School m_school;
    Targets::Side m_side;
    Cards::DurationType m_durationType;
    bool m_bIncludeUnique;
    bool m_bExcludeUnique;
    bool m_bIncludeEnchanted;
    bool m_bExcludeEnchanted;
    bool m_bIncludeEnchantUnit;
    bool m_bSameGPID;
    bool m_bSameCardType;
    bool m_bStaticOnly;
    bool m_bLowestCost;
    bool m_bAttackHeroLastTurn;
    Vimble::S32 m_maxCost;
    Vimble::S32 m_minCost;
};
