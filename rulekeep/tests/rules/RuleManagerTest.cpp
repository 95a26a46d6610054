#include "rulekeep/rules/RuleManager.h"

#include "rulekeep/rules/Rule.h"
#include "rulekeep/rules/modifiers/RuleModifier.h"
#include "vimble/math/Hash.h"

#include "support/DataTextScope.h"
#include "support/ParsedXml.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

using RulekeepTest::DataTextScope;
using Vimble::U32;

namespace
{
class RuleManagerTest : public ::testing::Test
{
protected:
    static RuleManager& Rules() { return *RuleManager::Instance(); }

    DataTextScope m_Data;
};

std::vector<RuleModifier*> ActiveModifiers(RuleModifierType kind, std::vector<RuleModifier*> before = {})
{
    Vector<RuleModifier*> out;
    for (RuleModifier* modifier : before)
        out.PushBack(modifier);
    RuleManager::Instance()->GetActiveModifiers(kind, out);
    return std::vector<RuleModifier*>(out.Begin(), out.End());
}
} // namespace

TEST_F(RuleManagerTest, TheBuiltInRulesAreThoseOfTheTextAndUseEveryModifierKind)
{
    const std::string text = DataTextScope::BuiltIn("rules.xml");
    const size_t rules = DataTextScope::CountMatches(text, R"(<Rule\s+Name=")");
    const size_t modifiers = DataTextScope::CountMatches(text, R"(<RuleModifier\s)");
    ASSERT_TRUE(Rules().Init());
    EXPECT_EQ(Rules().GetRuleCount(), rules);
    EXPECT_GT(rules, 0u);

    std::set<RuleModifierType> kinds;
    size_t read = 0;
    const std::regex ruleName(R"(<Rule\s+Name="([^"]*)\")");
    for (auto name = std::sregex_iterator(text.begin(), text.end(), ruleName); name != std::sregex_iterator(); ++name)
    {
        const Rule* const rule = Rules().GetRule((*name)[1].str().c_str());
        ASSERT_NE(rule, nullptr) << (*name)[1];
        EXPECT_FALSE(rule->IsInvalid());
        read += rule->GetModifiers().Size();
        for (U32 index = 0; index < rule->GetModifiers().Size(); ++index)
            kinds.insert(rule->GetModifiers()[index]->GetType());
    }
    EXPECT_EQ(read, modifiers);
    EXPECT_EQ(kinds.size(), static_cast<size_t>(RuleModifierType_Count));
    for (const std::string& warning : m_Data.Warnings())
        EXPECT_EQ(warning.find("XML Parsing"), std::string::npos) << warning;
}

TEST_F(RuleManagerTest, InvalidRulesAreReportedByNameAndTheOthersRead)
{
    DataTextScope::Register("rules.xml", R"(<Rules>
        <Rule Name="Good"><RuleModifier Type="StartingLife" Player="0" Value="9"/></Rule>
        <Rule><RuleModifier Type="StartingLife"/></Rule>
        <Rule Name="CaseMatters"><RuleModifier Type="StartingLife"/><RuleModifier Type="cardholder"/></Rule>
        <Rule Name="NoType"><RuleModifier Player="0"/></Rule>
        <!-- a comment between rules -->
        <Rule Name="Empty"/>
        <Other Name="NotARule"/>
    </Rules>)");
    ASSERT_TRUE(Rules().Init());
    EXPECT_EQ(Rules().GetRuleCount(), 2u);
    EXPECT_NE(Rules().GetRule("Good"), nullptr);
    EXPECT_NE(Rules().GetRule("Empty"), nullptr);
    EXPECT_EQ(Rules().GetRule("CaseMatters"), nullptr);
    EXPECT_EQ(Rules().GetRule("NoType"), nullptr);
    EXPECT_EQ(Rules().GetRule("NotARule"), nullptr);
    EXPECT_EQ(m_Data.Warnings(), (std::vector<std::string>{
                                     "GameplayWarning: XML Parsing: Rule  is invalid\n",
                                     "GameplayWarning: XML Parsing: Unknown RuleModifier type cardholder\n",
                                     "GameplayWarning: XML Parsing: Rule CaseMatters is invalid\n",
                                     "GameplayWarning: XML Parsing: Unknown RuleModifier type \n",
                                     "GameplayWarning: XML Parsing: Rule NoType is invalid\n",
                                 }));
}

TEST_F(RuleManagerTest, ALaterRuleOfTheSameNameReplacesTheEarlierOne)
{
    DataTextScope::Register("rules.xml", R"(<Rules>
        <Rule Name="Twice"><RuleModifier Type="StartingLife" Value="1"/></Rule>
        <Rule Name="Twice"><RuleModifier Type="StartingLife"/><RuleModifier Type="StartingLife"/></Rule>
    </Rules>)");
    ASSERT_TRUE(Rules().Init());
    ASSERT_EQ(Rules().GetRuleCount(), 1u);
    EXPECT_EQ(Rules().GetRule("Twice")->GetModifiers().Size(), 2u);
    EXPECT_EQ(
        m_Data.Warnings(),
        (std::vector<std::string>{"GameplayWarning: XML Parsing: Rule Twice is defined again; the later definition is "
                                  "kept\n"}));
}

TEST_F(RuleManagerTest, NamesDifferingInCaseAreTwoRules)
{
    DataTextScope::Register("rules.xml", R"(<Rules><Rule Name="siege"/><Rule Name="Siege"/></Rules>)");
    ASSERT_TRUE(Rules().Init());
    EXPECT_EQ(Rules().GetRuleCount(), 2u);
    EXPECT_EQ(Rules().GetRule("Siege")->GetId(), Vimble::StringCrc32("Siege"));
    EXPECT_NE(Rules().GetRule("siege"), Rules().GetRule("Siege"));
    EXPECT_EQ(Rules().GetRule("SIEGE"), nullptr);
}

TEST_F(RuleManagerTest, AnEmptyDocumentGivesNoRule)
{
    DataTextScope::Register("rules.xml", "<Rules/>");
    EXPECT_TRUE(Rules().Init());
    EXPECT_EQ(Rules().GetRuleCount(), 0u);
    EXPECT_EQ(Rules().GetRule("Anything"), nullptr);
}

TEST_F(RuleManagerTest, ADocumentWithoutRulesOrNotWellFormedIsReportedAndReadsNothing)
{
    for (const char* text : {"<Other/>", "<Rules><Rule Name=\"x\"></Rules>"})
    {
        SCOPED_TRACE(text);
        DataTextScope::Register("rules.xml", text);
        VimbleTest::RecordingAssertHandler asserts;
        EXPECT_FALSE(Rules().Init());
        EXPECT_FALSE(Rules().IsInitialised());
        EXPECT_EQ(Rules().GetRuleCount(), 0u);
        EXPECT_EQ(asserts.Count(), 1u);
    }
}

TEST_F(RuleManagerTest, ASecondInitReadsNothingAndAfterShutdownTheRulesAreNew)
{
    DataTextScope::Register("rules.xml", R"(<Rules><Rule Name="A"/><Rule Name="B"/></Rules>)");
    ASSERT_TRUE(Rules().Init());
    DataTextScope::Register("rules.xml", R"(<Rules><Rule Name="A"/><Rule Name="B"/><Rule Name="C"/></Rules>)");
    EXPECT_TRUE(Rules().Init());
    EXPECT_EQ(Rules().GetRuleCount(), 2u);

    Rules().Shutdown();
    EXPECT_FALSE(Rules().IsInitialised());
    EXPECT_EQ(Rules().GetRuleCount(), 0u);
    EXPECT_TRUE(Rules().Init());
    EXPECT_EQ(Rules().GetRuleCount(), 3u);
    EXPECT_TRUE(Rules().Init());
    EXPECT_EQ(Rules().GetRuleCount(), 3u);
}

TEST_F(RuleManagerTest, ActiveModifiersComeInAscendingRuleIdAndAreAppended)
{
    DataTextScope::Register("rules.xml", R"(<Rules>
        <Rule Name="Alpha"><RuleModifier Type="StartingLife" Value="1"/><RuleModifier Type="IncreaseResources"/>
                           <RuleModifier Type="StartingLife" Value="2"/></Rule>
        <Rule Name="Omega"><RuleModifier Type="StartingLife" Value="3"/></Rule>
        <Rule Name="Quiet"><RuleModifier Type="StartingLife" Value="4"/></Rule>
    </Rules>)");
    ASSERT_TRUE(Rules().Init());
    Rule* const alpha = Rules().GetRule("Alpha");
    Rule* const omega = Rules().GetRule("Omega");
    omega->SetActive(true);
    alpha->SetActive(true);
    const std::vector<RuleModifier*> alphaLives = {alpha->GetModifiers()[0], alpha->GetModifiers()[2]};
    std::vector<RuleModifier*> expected = {omega->GetModifiers()[0]};
    if (alpha->GetId() < omega->GetId())
        expected.insert(expected.begin(), alphaLives.begin(), alphaLives.end());
    else
        expected.insert(expected.end(), alphaLives.begin(), alphaLives.end());
    EXPECT_EQ(ActiveModifiers(RuleModifierType_StartingLife), expected);
    EXPECT_EQ(ActiveModifiers(RuleModifierType_IncreaseResources),
              std::vector<RuleModifier*>{alpha->GetModifiers()[1]});

    RuleModifier* const earlier = Rules().GetRule("Quiet")->GetModifiers()[0];
    const std::vector<RuleModifier*> appended = ActiveModifiers(RuleModifierType_StartingLife, {earlier});
    ASSERT_EQ(appended.size(), 4u);
    EXPECT_EQ(appended.front(), earlier);

    Rules().DeactivateAllRules();
    EXPECT_TRUE(ActiveModifiers(RuleModifierType_StartingLife).empty());
    EXPECT_TRUE(ActiveModifiers(RuleModifierType_IncreaseResources).empty());
}

TEST_F(RuleManagerTest, RuleReferencesResolveByExactNameAndStopAtTheFirstUnknownOne)
{
    DataTextScope::Register("rules.xml", R"(<Rules><Rule Name="First"/><Rule Name="Third"/></Rules>)");
    ASSERT_TRUE(Rules().Init());
    struct Case
    {
        const char* xml;
        bool result;
        std::vector<const char*> rules;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {R"(<Rules><Rule Ref="First"/><Rule Ref="Third"/><Rule Ref="First"/></Rules>)",
         true,
         {"First", "Third", "First"},
         {}},
        {R"(<Rules><Rule Ref="First"/><Rule Ref="Second"/><Rule Ref="Third"/></Rules>)",
         false,
         {"First"},
         {"GameplayWarning: XML Parsing: Unknown rule Second\n"}},
        {R"(<Rules><Rule Ref="first"/></Rules>)", false, {}, {"GameplayWarning: XML Parsing: Unknown rule first\n"}},
        {R"(<Rules><Rule Name="First"/></Rules>)",
         false,
         {},
         {"GameplayWarning: XML Parsing: A rule reference has no Ref\n"}},
        {R"(<Rules><Other Ref="Nowhere"/></Rules>)", true, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        const size_t before = m_Data.Warnings().size();
        RulekeepTest::ParsedXml xml(c.xml);
        Vector<Rule*> out;
        EXPECT_EQ(Rule::ParseRuleList(xml.Root(), out), c.result);
        std::vector<Rule*> expected;
        for (const char* name : c.rules)
            expected.push_back(Rules().GetRule(name));
        EXPECT_EQ(std::vector<Rule*>(out.Begin(), out.End()), expected);
        const std::vector<std::string> warnings = m_Data.Warnings();
        EXPECT_EQ(std::vector<std::string>(warnings.begin() + static_cast<long>(before), warnings.end()), c.warnings);
    }
    Vector<Rule*> none;
    EXPECT_TRUE(Rule::ParseRuleList(nullptr, none));
    EXPECT_TRUE(none.IsEmpty());
}

TEST_F(RuleManagerTest, ARuleAppliesAndSwitchesAllItsModifiersAndAnEmptyRuleDoesNothing)
{
    DataTextScope::Register("rules.xml", R"(<Rules>
        <Rule Name="Pair"><RuleModifier Type="WinCondition"/><RuleModifier Type="StartingPlayer"/></Rule>
        <Rule Name="Nothing"/>
    </Rules>)");
    ASSERT_TRUE(Rules().Init());
    Rule* const pair = Rules().GetRule("Pair");
    pair->SetActive(true);
    EXPECT_TRUE(pair->GetModifiers()[0]->IsActive());
    EXPECT_TRUE(pair->GetModifiers()[1]->IsActive());
    pair->SetActive(false);
    EXPECT_FALSE(pair->GetModifiers()[0]->IsActive());
    Rules().GetRule("Nothing")->Apply();
    Rules().GetRule("Nothing")->SetActive(true);
    EXPECT_TRUE(Rules().GetRule("Nothing")->GetModifiers().IsEmpty());
}
