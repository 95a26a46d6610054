// CardCondition: compares two integer values with an operator. A value is a
// number of the card data, an effect variable of the step or card, or the
// answer (0 or 1) of a nested condition, so conditions combine with And and
// Or. They gate playability, attacks, target steps, choices and FromCondition
// durations. Owns its nested conditions. Rules thread only.
#pragma once

#include "rulekeep/player/EPlayers.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/core/Types.h"

#include <rapidxml.hpp>

class Card;
class TargetInfo;

class CardCondition
{
public:
    // Value codes: the answer of the nested condition, and variable 1 to 8
    // (ValueVariable + index 0 to 7).
    static constexpr Vimble::S32 ValueNestedCondition = static_cast<Vimble::S32>(0xFFFD0000u);
    static constexpr Vimble::S32 ValueVariable = static_cast<Vimble::S32>(0xFFFF0000u);

    CardCondition();
    explicit CardCondition(Card* card);
    // Reads the element's "Condition" child; a second one is reported and
    // read in its turn, so the last one wins. A null element reads nothing.
    CardCondition(Card* card, rapidxml::xml_node<char>* element);
    // Reads the element's "Condition" child at index (0 the first), if any.
    CardCondition(Card* card, rapidxml::xml_node<char>* element, Vimble::S32 index);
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
    OperatorType GetOperator() const { return m_operator; }
    Vimble::S32 GetValueA() const { return m_valueA; }
    Vimble::S32 GetValueB() const { return m_valueB; }
    const CardCondition* GetConditionA() const { return m_pConditionA; }
    const CardCondition* GetConditionB() const { return m_pConditionB; }

    // Reads one "AttackCondition", "PlayabilityCondition" or "Condition"
    // element: the operator, both values (a number, "Condition" or a variable
    // name; -1 when missing) and the nested conditions they name.
    void InitFromXML(rapidxml::xml_node<char>* element);

    // Holds for card (the card tested, may be null) with the variables counted
    // for player. Always true without an operator or for Player_Invalid; a
    // negative operand is an error and false.
    bool Evaluate(const Card* card, EPlayers player) const;

private:
    // The value of one operand; false when it has none (a variable code
    // without a variable).
    bool GetOperand(Vimble::S32 value, const CardCondition* nested, const Card* card, EPlayers player,
                    Vimble::S32& out) const;

    OperatorType m_operator;
    Vimble::S32 m_valueA;
    Vimble::S32 m_valueB;
    CardCondition* m_pConditionA; // owned
    CardCondition* m_pConditionB; // owned
    Card* m_pCard;
    TargetInfo* m_pTargetInfo;
};
