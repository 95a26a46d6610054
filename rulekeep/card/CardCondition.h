// CardCondition: compares two integer values with an operator. A value is a
// number of the card data, an effect variable of the step or card, or the
// answer of a nested condition, so conditions combine with And and Or. They
// gate playability, attacks, target steps and FromCondition durations. For
// now it holds its operator, values and nested conditions, copies deeply,
// binds to its card and compares its numbers; its reading and its variable
// operands join with the card readers. Rules thread only.
#pragma once

#include "rulekeep/player/EPlayers.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/core/Types.h"

class Card;
class TargetInfo;

class CardCondition
{
public:
    CardCondition();
    explicit CardCondition(Card* card);
    // Nested conditions are copied deeply.
    CardCondition(const CardCondition& other);
    CardCondition& operator=(const CardCondition& other);
    virtual ~CardCondition();

    // A new copy, or null when it cannot be allocated.
    CardCondition* Clone() const;

    // This condition only; nested conditions keep their card.
    void SetCard(Card* card) { m_pCard = card; }
    Card* GetCard() const { return m_pCard; }
    // This condition and, recursively, the nested ones.
    void SetTargetInfo(TargetInfo* targetInfo);
    // The operator is not None: the condition tests something.
    bool HasOperator() const { return m_operator != Operator_None; }
    // True without a test or for Player_Invalid; otherwise the comparison of
    // the two values (And and Or of the nested conditions).
    bool Evaluate(const Card* card, EPlayers player) const;

private:
    OperatorType m_operator;
    Vimble::S32 m_valueA;
    Vimble::S32 m_valueB;
    CardCondition* m_pConditionA; // owned
    CardCondition* m_pConditionB; // owned
    Card* m_pCard;
    TargetInfo* m_pTargetInfo;
};
