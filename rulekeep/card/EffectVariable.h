// EffectVariable: a number that a card's data leaves open and the rules count
// when they need it (attackers this turn, a card's cost, a hero's level...). A
// card and a step each hold up to eight. For now it holds its kind, its card
// and the step that collects the cards it counts, and copies deeply; its
// reading and counting join with the effect readers. Rules thread only.
#pragma once

#include "rulekeep/typesdef/RulesEnums.h"

class Card;
class TargetInfo;

class EffectVariable
{
public:
    EffectVariable();
    // The step is copied deeply.
    EffectVariable(const EffectVariable& other);
    EffectVariable& operator=(const EffectVariable&) = delete;
    virtual ~EffectVariable();

    VariableType GetType() const { return m_type; }
    Card* GetCard() const { return m_pCard; }
    // The variable and its step.
    void SetCard(Card* card);
    const TargetInfo* GetTargetInfo() const { return m_pTargetInfo; }

private:
    VariableType m_type;
    Card* m_pCard;
    TargetInfo* m_pTargetInfo; // owned
};
