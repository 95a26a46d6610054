// EffectVariable: a number that a card's data leaves open and the rules count
// when they need it (attackers this turn, a card's cost, a hero's level...). A
// card and a step each hold up to eight. For now it holds its kind, its card
// and the step that collects the cards it counts, copies deeply and counts the
// card's printed and current cost; its reading and the other kinds join with
// the effect readers. Rules thread only.
#pragma once

#include "rulekeep/player/EPlayers.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/core/Types.h"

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
    void SetType(VariableType type) { m_type = type; }
    Card* GetCard() const { return m_pCard; }
    // The variable and its step.
    void SetCard(Card* card);
    const TargetInfo* GetTargetInfo() const { return m_pTargetInfo; }

    // The value counted for player; step (the step being played) and card
    // (the card tested or acted on) may be null. BaseCardCost and CardCost
    // measure the variable's card; the other kinds count 0 for now.
    Vimble::S32 GetValue(const TargetInfo* step, const Card* card, EPlayers player) const;

private:
    VariableType m_type;
    Card* m_pCard;
    TargetInfo* m_pTargetInfo; // owned
};
