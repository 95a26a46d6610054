#include "rulekeep/achievement/Condition.h"

#include "rulekeep/memory/QuillMemory.h"

#include "support/ParsedXml.h"
#include "support/RecordingAssertHandler.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

using RulekeepTest::ParsedXml;
using RulekeepTest::RulesLibraryScope;
using VimbleTest::RecordingAssertHandler;

namespace
{
// The conditions of one "Conditions" element, freed when the list goes.
struct ConditionList
{
    ~ConditionList()
    {
        for (Vimble::U32 index = 0; index < m_Conditions.Size(); ++index)
            QUILL_DELETE(m_Conditions[index]);
    }
    Vector<Condition*> m_Conditions;
};
} // namespace

TEST(ConditionTest, TypesReadInAnyCaseAndValuesAsUnsignedNumbers)
{
    RulesLibraryScope rules;
    ParsedXml xml(R"(<Conditions>
        <Condition Type="currency" Value="150"/>
        <Condition Type="PAIDCURRENCY" Value=" 7"/>
        <Condition Type="FriendCount" Value="3" Extra="ignored"/>
        <Condition Type="DeckLimitation"/>
        <Condition Type="MissionComplete" Value="42"><Ignored/></Condition>
        <Other Type="Currency" Value="1"/>
    </Conditions>)");
    ConditionList list;
    Condition::ParseConditionList(xml.Root(), 0xABCD, 0, list.m_Conditions);
    struct Expected
    {
        Condition::ConditionType type;
        Vimble::U32 value;
    };
    const Expected expected[] = {
        {Condition::ConditionType_Currency, 150},       {Condition::ConditionType_PaidCurrency, 7},
        {Condition::ConditionType_FriendCount, 3},      {Condition::ConditionType_DeckLimitation, 0},
        {Condition::ConditionType_MissionComplete, 42},
    };
    ASSERT_EQ(list.m_Conditions.Size(), 5u);
    for (Vimble::U32 index = 0; index < 5; ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(list.m_Conditions[index]->GetType(), expected[index].type);
        EXPECT_EQ(list.m_Conditions[index]->GetValue(), expected[index].value);
        EXPECT_EQ(list.m_Conditions[index]->GetOwner(), 0xABCDu);
        EXPECT_EQ(list.m_Conditions[index]->GetNumber(), 0);
    }
}

TEST(ConditionTest, AnUnknownTypeIsReportedAndKeptAsNoneAMissingOneSilently)
{
    RulesLibraryScope rules;
    RecordingAssertHandler asserts;
    ParsedXml xml(R"(<Conditions><Condition Type="Gold" Value="5"/><Condition Value="6"/></Conditions>)");
    ConditionList list;
    Condition::ParseConditionList(xml.Root(), 1, 4, list.m_Conditions);
    ASSERT_EQ(list.m_Conditions.Size(), 2u);
    EXPECT_EQ(list.m_Conditions[0]->GetType(), Condition::ConditionType_None);
    EXPECT_EQ(list.m_Conditions[0]->GetValue(), 5u);
    EXPECT_EQ(list.m_Conditions[1]->GetType(), Condition::ConditionType_None);
    EXPECT_EQ(list.m_Conditions[1]->GetNumber(), 4);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].message, "GameplayAssert: Unknown Condition Type : Gold\n");
}

TEST(ConditionTest, ANullElementAppendsNothing)
{
    RulesLibraryScope rules;
    Vector<Condition*> conditions;
    Condition::ParseConditionList(nullptr, 1, 0, conditions);
    EXPECT_TRUE(conditions.IsEmpty());
}
