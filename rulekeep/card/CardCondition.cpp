#include "rulekeep/card/CardCondition.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/EffectVariable.h"
#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TypeHelper.h"

#include <cstring>

using Vimble::S32;
using Vimble::U32;

namespace
{
constexpr const char* SourceFile = "card/cardcondition";
constexpr const char* VariableNames[] = {"variable",  "variable2", "variable3", "variable4",
                                         "variable5", "variable6", "variable7", "variable8"};
constexpr U32 VariableNameCount = sizeof(VariableNames) / sizeof(VariableNames[0]);
// The longest variable name and its terminator.
constexpr size_t VariableNameSize = 10;

CardCondition* CloneOrNull(const CardCondition* condition)
{
    return condition != nullptr ? condition->Clone() : nullptr;
}

// "Condition" (exact case), a variable name (any case), or a number; -1 when
// the attribute is missing or holds no number.
S32 ReadValue(rapidxml::xml_node<char>* element, const char* name)
{
    const char* const text = RapidXMLUtility::GetAttribute(element, name);
    if (!text)
        return -1;
    if (std::strcmp(text, "Condition") == 0)
        return CardCondition::ValueNestedCondition;
    if (std::strlen(text) < VariableNameSize)
    {
        char lower[VariableNameSize] = {};
        for (size_t index = 0; text[index] != '\0'; ++index)
            lower[index] = static_cast<char>(text[index] >= 'A' && text[index] <= 'Z' ? text[index] + 32 : text[index]);
        for (U32 index = 0; index < VariableNameCount; ++index)
        {
            if (std::strcmp(lower, VariableNames[index]) == 0)
                return CardCondition::ValueVariable + static_cast<S32>(index);
        }
    }
    S32 value = -1;
    RapidXMLUtility::ExtractAttribute(element, name, value);
    return value;
}

// The condition child at index (0 the first), or null.
rapidxml::xml_node<char>* ConditionChild(rapidxml::xml_node<char>* element, S32 index)
{
    rapidxml::xml_node<char>* child = element ? element->first_node("Condition") : nullptr;
    for (; child && index > 0; --index)
        child = child->next_sibling("Condition");
    return child;
}

bool IsVariableCode(S32 value)
{
    return value >= CardCondition::ValueVariable &&
           value < CardCondition::ValueVariable + static_cast<S32>(VariableNameCount);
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

CardCondition::CardCondition(Card* card, rapidxml::xml_node<char>* element)
    : CardCondition(card)
{
    rapidxml::xml_node<char>* xmlCondition = nullptr;
    for (rapidxml::xml_node<char>* child = ConditionChild(element, 0); child; child = child->next_sibling("Condition"))
    {
        QUILL_ASSERT_MSG(xmlCondition == 0, SourceFile, "Not supposed to find more than one condition");
        xmlCondition = child;
        InitFromXML(child);
    }
}

CardCondition::CardCondition(Card* card, rapidxml::xml_node<char>* element, S32 index)
    : CardCondition(card)
{
    if (rapidxml::xml_node<char>* const child = ConditionChild(element, index))
        InitFromXML(child);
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
    // The copies are taken first: the other condition may be nested in this one.
    CardCondition* const conditionA = CloneOrNull(other.m_pConditionA);
    CardCondition* const conditionB = CloneOrNull(other.m_pConditionB);
    m_operator = other.m_operator;
    m_valueA = other.m_valueA;
    m_valueB = other.m_valueB;
    m_pCard = other.m_pCard;
    m_pTargetInfo = other.m_pTargetInfo;
    QUILL_DELETE(m_pConditionA);
    QUILL_DELETE(m_pConditionB);
    m_pConditionA = conditionA;
    m_pConditionB = conditionB;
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

void CardCondition::InitFromXML(rapidxml::xml_node<char>* element)
{
    m_operator = TypeHelper::ReadOperator(element);
    m_valueA = ReadValue(element, "ValueA");
    m_valueB = ReadValue(element, "ValueB");

    const bool nestedA = m_valueA == ValueNestedCondition;
    const bool nestedB = m_valueB == ValueNestedCondition;
    // A second reading replaces what the first made.
    QUILL_DELETE(m_pConditionA);
    QUILL_DELETE(m_pConditionB);
    m_pConditionA = nestedA ? QUILL_NEW(CardCondition, m_pCard, element, 0) : nullptr;
    m_pConditionB = nestedB ? QUILL_NEW(CardCondition, m_pCard, element, nestedA ? 1 : 0) : nullptr;
    SetTargetInfo(m_pTargetInfo);
}

bool CardCondition::GetOperand(S32 value, const CardCondition* nested, const Card* card, EPlayers player,
                               S32& out) const
{
    if (value == ValueNestedCondition)
    {
        out = nested && nested->Evaluate(card, player) ? 1 : 0;
        return true;
    }
    if (!IsVariableCode(value))
    {
        out = value;
        return true;
    }
    const U32 index = static_cast<U32>(value - ValueVariable);
    const EffectVariable* pVariable = m_pTargetInfo ? m_pTargetInfo->GetVariable(index) : nullptr;
    if (!pVariable && m_pCard)
        pVariable = m_pCard->GetVariable(index);
    QUILL_ASSERT_TEXT(pVariable != nullptr, "pVariable!=0", SourceFile,
                      "Variable in condition without variable info associated");
    if (!pVariable)
        return false;
    out = pVariable->GetValue(m_pTargetInfo, card, player);
    return true;
}

bool CardCondition::Evaluate(const Card* card, EPlayers player) const
{
    if (m_operator == Operator_None || player == Player_Invalid)
        return true;
    S32 a = -1;
    S32 b = -1;
    const bool hasA = GetOperand(m_valueA, m_pConditionA, card, player, a);
    const bool hasB = GetOperand(m_valueB, m_pConditionB, card, player, b);
    if (!hasA || !hasB || a < 0 || b < 0)
    {
        QUILL_ERROR(SourceFile, "Condition comparison - Invalid values to compare. ValueA: %d, ValueB: %d", a, b);
        return false;
    }
    switch (m_operator)
    {
    case Operator_LesserThan:
        return a < b;
    case Operator_LesserOrEqual:
        return a <= b;
    case Operator_GreaterThan:
        return a > b;
    case Operator_EqualTo:
        return a == b;
    case Operator_And:
        return (a & b) != 0;
    case Operator_Or:
        return (a | b) != 0;
    default:
        return false;
    }
}
