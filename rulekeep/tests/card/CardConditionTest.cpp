#include "rulekeep/card/CardCondition.h"

#include "rulekeep/card/CardEffectsXml.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/typesdef/TargetInfo.h"

#include "support/ParsedXml.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingLog.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::ParsedXml;
using RulekeepTest::RulesLibraryScope;
using Vimble::S32;
using VimbleTest::RecordingAssertHandler;

namespace
{
constexpr const char* InvalidValues = " / GameplayError: Condition comparison - Invalid values to compare. ";

class CardConditionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Card = QUILL_NEW(CardSpell, GP_CARD_ID(5), "Spell");
        m_Card->SetController(Player_1);
    }
    void TearDown() override { QUILL_DELETE(m_Card); }

    // The condition of an element holding one "Condition" child.
    CardCondition Read(const std::string& condition)
    {
        ParsedXml xml("<Target>" + condition + "</Target>");
        return CardCondition(m_Card, xml.Root());
    }

    RulesLibraryScope m_Rules;
    RecordingAssertHandler m_Asserts;
    Card* m_Card = nullptr;
};

TEST_F(CardConditionTest, OperatorsCompareTwoNumbers)
{
    struct Case
    {
        const char* condition;
        bool expected;
    } const cases[] = {
        {R"(<Condition Operator="LesserThan" ValueA="1" ValueB="2"/>)", true},
        {R"(<Condition Operator="LesserThan" ValueA="2" ValueB="2"/>)", false},
        {R"(<Condition Operator="LesserOrEqual" ValueA="2" ValueB="2"/>)", true},
        {R"(<Condition Operator="GreaterThan" ValueA="3" ValueB="2"/>)", true},
        {R"(<Condition Operator="GreaterThan" ValueA="2" ValueB="2"/>)", false},
        {R"(<Condition Operator="EqualTo" ValueA="0" ValueB="0"/>)", true},
        {R"(<Condition Operator="equalto" ValueA="1" ValueB="0"/>)", false},
        {R"(<Condition Operator="And" ValueA="2" ValueB="4"/>)", false},
        {R"(<Condition Operator="And" ValueA="6" ValueB="4"/>)", true},
        {R"(<Condition Operator="Or" ValueA="0" ValueB="0"/>)", false},
        {R"(<Condition Operator="Or" ValueA="0" ValueB="8"/>)", true},
    };
    for (const Case& c : cases)
    {
        const CardCondition condition = Read(c.condition);
        EXPECT_TRUE(condition.HasOperator()) << c.condition;
        EXPECT_EQ(condition.Evaluate(nullptr, Player_1), c.expected) << c.condition;
    }
    EXPECT_EQ(m_Asserts.Count(), 0u);
}

TEST_F(CardConditionTest, WithoutAnOperatorOrForNoPlayerAConditionHolds)
{
    const CardCondition missing = Read(R"(<Condition ValueA="1" ValueB="2"/>)");
    EXPECT_FALSE(missing.HasOperator());
    EXPECT_TRUE(missing.Evaluate(nullptr, Player_1));
    EXPECT_EQ(m_Asserts.ConditionsAndMessages(),
              std::vector<std::string>{" / GameplayError: Unknown Condition Operator Type : \n"});

    const CardCondition failing = Read(R"(<Condition Operator="EqualTo" ValueA="1" ValueB="2"/>)");
    EXPECT_FALSE(failing.Evaluate(nullptr, Player_2));
    EXPECT_TRUE(failing.Evaluate(nullptr, Player_Invalid));
    EXPECT_TRUE(CardCondition().Evaluate(nullptr, Player_1));
}

TEST_F(CardConditionTest, AMissingValueFailsEveryOperatorWithAnError)
{
    for (const char* op : {"LesserThan", "LesserOrEqual", "GreaterThan", "EqualTo", "And", "Or"})
    {
        m_Asserts.Clear();
        const CardCondition condition = Read(std::string(R"(<Condition Operator=")") + op + R"(" ValueA="3"/>)");
        EXPECT_EQ(condition.GetValueB(), -1) << op;
        EXPECT_FALSE(condition.Evaluate(nullptr, Player_1)) << op;
        EXPECT_EQ(m_Asserts.ConditionsAndMessages(),
                  std::vector<std::string>{std::string(InvalidValues) + "ValueA: 3, ValueB: -1\n"})
            << op;
    }
}

TEST_F(CardConditionTest, ValuesReadAsNumbersVariablesOrNestedConditions)
{
    struct Case
    {
        const char* value;
        S32 expected;
    } const cases[] = {
        {"7", 7},
        {"Condition", CardCondition::ValueNestedCondition},
        {"variable", CardCondition::ValueVariable},
        {"Variable2", CardCondition::ValueVariable + 1},
        {"VARIABLE3", CardCondition::ValueVariable + 2},
        {"variable8", CardCondition::ValueVariable + 7},
    };
    for (const Case& c : cases)
    {
        const CardCondition condition =
            Read(std::string(R"(<Condition Operator="EqualTo" ValueB=")") + c.value +
                 R"(" ValueA="0"><Condition Operator="Or" ValueA="1" ValueB="0"/>)" + "</Condition>");
        EXPECT_EQ(condition.GetValueB(), c.expected) << c.value;
    }
}

TEST_F(CardConditionTest, NestedConditionsCombine)
{
    struct Case
    {
        const char* condition;
        bool expected;
    } const cases[] = {
        {R"(<Condition Operator="And" ValueA="Condition" ValueB="Condition">
              <Condition Operator="EqualTo" ValueA="1" ValueB="1"/>
              <Condition Operator="GreaterThan" ValueA="2" ValueB="1"/></Condition>)",
         true},
        {R"(<Condition Operator="And" ValueA="Condition" ValueB="Condition">
              <Condition Operator="EqualTo" ValueA="1" ValueB="1"/>
              <Condition Operator="GreaterThan" ValueA="1" ValueB="1"/></Condition>)",
         false},
        // Only the second value nested: it takes the first child.
        {R"(<Condition Operator="EqualTo" ValueA="0" ValueB="Condition">
              <Condition Operator="EqualTo" ValueA="1" ValueB="2"/></Condition>)",
         true},
        {R"(<Condition Operator="Or" ValueA="Condition" ValueB="0">
              <Condition Operator="EqualTo" ValueA="1" ValueB="1"/></Condition>)",
         true},
    };
    for (const Case& c : cases)
    {
        const CardCondition condition = Read(c.condition);
        EXPECT_EQ(condition.Evaluate(nullptr, Player_1), c.expected) << c.condition;
        const CardCondition copy(condition); // nested conditions copied deeply
        EXPECT_NE(copy.GetConditionA() ? copy.GetConditionA() : copy.GetConditionB(),
                  condition.GetConditionA() ? condition.GetConditionA() : condition.GetConditionB());
        EXPECT_EQ(copy.Evaluate(nullptr, Player_1), c.expected) << c.condition;
    }
}

TEST_F(CardConditionTest, ASecondConditionChildIsReportedAndWins)
{
    const CardCondition condition = Read(R"(<Condition Operator="EqualTo" ValueA="1" ValueB="2"/>
                                            <Condition Operator="EqualTo" ValueA="3" ValueB="3"/>)");
    EXPECT_TRUE(condition.Evaluate(nullptr, Player_1));
    EXPECT_EQ(m_Asserts.ConditionsAndMessages(),
              std::vector<std::string>{"xmlCondition == 0 / GameplayAssert: Not supposed to find more than one "
                                       "condition\n"});
}

TEST_F(CardConditionTest, VariablesComeFromTheStepThenTheCard)
{
    m_Card->SetCost(3);
    struct Case
    {
        const char* target;
        bool expected;
    } const cases[] = {
        {R"(<Target><Condition Operator="GreaterThan" ValueA="variable2" ValueB="0"/>
             <Variable2 Type="BaseCardCost"/></Target>)",
         true},
        {R"(<Target><Condition Operator="GreaterThan" ValueA="variable2" ValueB="3"/>
             <Variable2 Type="BaseCardCost"/></Target>)",
         false},
        {R"(<Target><Condition Operator="EqualTo" ValueA="Variable" ValueB="6"/>
             <Variable Type="BaseCardCost" ValueModifier="2x"/></Target>)",
         true},
    };
    for (const Case& c : cases)
    {
        ParsedXml xml(c.target);
        TargetInfoPtrList steps;
        ParseTargetInfo(xml.Root(), m_Card, false, steps);
        ASSERT_EQ(steps.Size(), 1u);
        EXPECT_EQ(steps.GetIndex(0)->CheckForCondition(nullptr), c.expected) << c.target;
    }
    EXPECT_EQ(m_Asserts.Count(), 0u);
}

TEST_F(CardConditionTest, AVariableThatIsMissingIsReportedAndFails)
{
    const CardCondition condition = Read(R"(<Condition Operator="EqualTo" ValueA="variable4" ValueB="0"/>)");
    EXPECT_FALSE(condition.Evaluate(nullptr, Player_1));
    EXPECT_EQ(m_Asserts.ConditionsAndMessages(),
              (std::vector<std::string>{
                  "pVariable!=0 / GameplayAssert: Variable in condition without variable info associated\n",
                  std::string(InvalidValues) + "ValueA: -1, ValueB: 0\n"}));
}
} // namespace
