// EffectVariable: a number that a card's data leaves open and the rules count
// when they need it: attackers this turn, a card's cost or attack, cards
// played this turn, a hero's level... (25 kinds). A card and a step each hold
// up to eight; they feed amounts, effect values, condition operands and
// modifier values. It owns the step that collects the cards it counts
// (TargetCount) and keeps its card filter by value. Rules thread only.
#pragma once

#include "rulekeep/card/CardFilter.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Counter.h"
#include "rulekeep/player/EPlayers.h"
#include "rulekeep/typesdef/AbilityDef.h"
#include "rulekeep/typesdef/IntOperator.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/core/Types.h"

#include <rapidxml.hpp>

class Card;
class TargetInfo;

class EffectVariable
{
public:
    // Where the measured card comes from (bits of the source switches).
    enum Source : Vimble::U8
    {
        Source_CurrentTarget = 1, // the card being acted on
        Source_LastTarget = 2,    // the card chosen by the previous step
        Source_FromTrigger = 4,   // the card that set off the trigger
        Source_Parent = 8,        // the card's parent
    };

    EffectVariable();
    // The counting step is copied deeply, the filter by assignment.
    EffectVariable(const EffectVariable& other);
    EffectVariable& operator=(const EffectVariable&) = delete;
    virtual ~EffectVariable();

    // Reads a "Variable" ... "Variable8" element for the owner card (null in
    // template effects): kind, side, unit types, value modifier, source
    // switches, then the parameters of the kind.
    void InitFromXML(rapidxml::xml_node<char>* element, Card* card);

    // The variable and its counting step.
    void SetCard(Card* card);
    Card* GetCard() const { return m_pCard; }

    // The value for the step being played (may be null), the card being
    // tested or acted on (may be null) and the player counted for (may be
    // Player_Invalid), after the value modifier.
    Vimble::S32 GetValue(const TargetInfo* step, const Card* card, EPlayers player) const;

    VariableType GetType() const { return m_type; }
    void SetType(VariableType type) { m_type = type; }
    Targets::Side GetSide() const { return m_side; }
    void SetSide(Targets::Side side) { m_side = side; }
    const IntOperator& GetValueModifier() const { return m_valueModifier; }
    void SetValueModifier(const IntOperator& modifier) { m_valueModifier = modifier; }
    ResourceType GetLevelType() const { return m_levelType; }
    void SetLevelType(ResourceType levelType) { m_levelType = levelType; }
    CardModifier_Counter::CounterType GetCounterType() const { return m_counterType; }
    void SetCounterType(CardModifier_Counter::CounterType type) { m_counterType = type; }
    EAbility GetAbility() const { return m_ability; }
    void SetAbility(EAbility ability) { m_ability = ability; }
    Unit::Type GetUnitType() const { return m_unitType; }
    void SetUnitType(Unit::Type unitType) { m_unitType = unitType; }
    Cards::School GetSchool() const { return m_school; }
    void SetSchool(Cards::School school) { m_school = school; }
    Cards::Faction GetIncludeFaction() const { return m_includeFaction; }
    Cards::Faction GetExcludeFaction() const { return m_excludeFaction; }
    void SetFactions(Cards::Faction include, Cards::Faction exclude)
    {
        m_includeFaction = include;
        m_excludeFaction = exclude;
    }
    CardFilter& GetFilter() { return m_filter; }
    const CardFilter& GetFilter() const { return m_filter; }
    const TargetInfo* GetTargetInfo() const { return m_pTargetInfo; }
    // Takes ownership of the counting step (replacing and freeing the old one).
    void SetTargetInfo(TargetInfo* targetInfo);
    // Source bits.
    Vimble::U8 GetSources() const { return m_sources; }
    void SetSources(Vimble::U8 sources) { m_sources = sources; }
    bool UsesLastTarget() const { return (m_sources & Source_LastTarget) != 0; }

private:
    // The measured card and the counting player after the source switches.
    const Card* MeasuredCard(const TargetInfo* step, const Card* card, EPlayers& player) const;
    // The value of the kind before the modifier.
    Vimble::S32 Count(const Card* measured, const Card* card, EPlayers player) const;

    VariableType m_type;
    Card* m_pCard;
    TargetInfo* m_pTargetInfo; // owned; the TargetCount step
    IntOperator m_valueModifier;
    ResourceType m_levelType;
    Targets::Side m_side;
    CardModifier_Counter::CounterType m_counterType;
    EAbility m_ability;
    Unit::Type m_unitType;
    Cards::School m_school;
    Cards::Faction m_includeFaction;
    Cards::Faction m_excludeFaction;
    CardFilter m_filter;
    Vimble::U8 m_sources; // Source bits
};
