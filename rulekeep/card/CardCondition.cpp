#include "rulekeep/card/CardCondition.h"

#include "rulekeep/memory/QuillMemory.h"

namespace
{
CardCondition* CloneOrNull(const CardCondition* condition)
{
    return condition != nullptr ? condition->Clone() : nullptr;
}
} // namespace

CardCondition::CardCondition()
    : CardCondition(nullptr)
{
}

CardCondition::CardCondition(Card* card)
    : m_operator(Operator_None)
    , m_valueA(0)
    , m_valueB(0)
    , m_pConditionA(nullptr)
    , m_pConditionB(nullptr)
    , m_pCard(card)
    , m_pTargetInfo(nullptr)
{
}

CardCondition::CardCondition(const CardCondition& other)
    : CardCondition()
{
    *this = other;
}

CardCondition& CardCondition::operator=(const CardCondition& other)
{
    if (this == &other)
        return *this;
    m_operator = other.m_operator;
    m_valueA = other.m_valueA;
    m_valueB = other.m_valueB;
    m_pCard = other.m_pCard;
    m_pTargetInfo = other.m_pTargetInfo;
    QUILL_DELETE(m_pConditionA);
    QUILL_DELETE(m_pConditionB);
    m_pConditionA = CloneOrNull(other.m_pConditionA);
    m_pConditionB = CloneOrNull(other.m_pConditionB);
    return *this;
}

CardCondition::~CardCondition()
{
    QUILL_DELETE(m_pConditionA);
    QUILL_DELETE(m_pConditionB);
}

CardCondition* CardCondition::Clone() const
{
    return QUILL_NEW(CardCondition, *this);
}

void CardCondition::SetTargetInfo(TargetInfo* targetInfo)
{
    m_pTargetInfo = targetInfo;
    if (m_pConditionA != nullptr)
        m_pConditionA->SetTargetInfo(targetInfo);
    if (m_pConditionB != nullptr)
        m_pConditionB->SetTargetInfo(targetInfo);
}

bool CardCondition::Evaluate(const Card* card, EPlayers player) const
{
    if (!HasOperator() || player == Player_Invalid)
        return true;
    const auto nested = [card, player](const CardCondition* condition)
    { return condition != nullptr && condition->Evaluate(card, player); };
    switch (m_operator)
    {
    case Operator_LesserThan:
        return m_valueA < m_valueB;
    case Operator_LesserOrEqual:
        return m_valueA <= m_valueB;
    case Operator_GreaterThan:
        return m_valueA > m_valueB;
    case Operator_EqualTo:
        return m_valueA == m_valueB;
    case Operator_And:
        return nested(m_pConditionA) && nested(m_pConditionB);
    case Operator_Or:
        return nested(m_pConditionA) || nested(m_pConditionB);
    default:
        return true;
    }
}
