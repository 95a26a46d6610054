#include "rulekeep/card/cardeffect/choiceeffect/ChoiceEffect.h"

#include "rulekeep/card/CardEffectsXml.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"

#include "support/ParsedXml.h"
#include "support/RecordingAssertHandler.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using RulekeepTest::ParsedXml;
using RulekeepTest::RulesLibraryScope;
using Vimble::S32;
using VimbleTest::RecordingAssertHandler;

namespace
{
// A step of the choice: its option, whether its condition holds, whether it
// has an input (amount 0 always has one; one card from an empty hand never).
std::string Option(S32 option, bool conditionHolds, bool answerable, bool skipNext = false, const char* text = "")
{
    std::string xml = std::string(R"(<Target Zone="Hand" Side="Friendly" Amount=")") + (answerable ? "0" : "1") +
                      R"(" SkipNextTargetValidation=")" + (skipNext ? "True" : "False") + R"(">)";
    xml += R"(<Option Value=")" + std::to_string(option) + R"(" DisplayText=")" + text + R"("/>)";
    xml += std::string(R"(<Condition Operator="EqualTo" ValueA="1" ValueB=")") + (conditionHolds ? "1" : "2") +
           R"("/></Target>)";
    return xml;
}

class ChoiceEffectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Card = QUILL_NEW(CardSpell, GP_CARD_ID(4), "Choice");
        m_Card->SetController(Player_1);
    }
    void TearDown() override
    {
        m_Steps.Clear();
        QUILL_DELETE(m_Card);
    }

    // The choice step read from its options; post-loaded.
    TargetInfo& ReadChoice(const std::string& options, bool choice = true)
    {
        m_Steps.Clear();
        m_Xml = std::make_unique<ParsedXml>(std::string(R"(<Target Zone="None">)") +
                                            (choice ? R"(<Effect Type="ChoiceOption"/>)" : "") + "<Subgroup>" +
                                            options + "</Subgroup></Target>");
        ParseTargetInfo(m_Xml->Root(), m_Card, false, m_Steps);
        TargetInfo& step = *m_Steps.GetIndex(0);
        step.PostLoad();
        return step;
    }

    RulesLibraryScope m_Rules;
    RecordingAssertHandler m_Asserts;
    Card* m_Card = nullptr;
    std::unique_ptr<ParsedXml> m_Xml;
    TargetInfoPtrList m_Steps;
};

TEST_F(ChoiceEffectTest, OptionsAreTheNumbersTheStepsCarry)
{
    TargetInfo& step = ReadChoice(Option(0, true, true, false, "Zero") + Option(1, true, true) + Option(3, true, true) +
                                  Option(12, true, true));
    const ChoiceEffect& choice = step.GetEffects().ChoiceOption;
    EXPECT_EQ(choice.GetNbOptions(), 4u);
    const bool exists[] = {true, true, false, true, false, false, false, false, false, false};
    for (S32 option = 0; option < ChoiceEffect::MaxOptions; ++option)
        EXPECT_EQ(choice.IsOptionValid(option), exists[option]) << option;
    EXPECT_FALSE(choice.IsOptionValid(-1));
    EXPECT_FALSE(choice.IsOptionValid(12));
    EXPECT_EQ(m_Asserts.Conditions(), std::vector<std::string>{"m_bOptionValid[i]"}); // once, for 2
    EXPECT_EQ(choice.GetOptionState(2, step.GetSubTargets()), OptionValid_Invalid);
    EXPECT_EQ(choice.GetOptionState(3, step.GetSubTargets()), OptionValid_Valid);
    EXPECT_STREQ(choice.GetOptionText(0, step.GetSubTargets()), "Zero");
    EXPECT_EQ(choice.GetOptionText(2, step.GetSubTargets()), nullptr);
    EXPECT_EQ(choice.GetOptionText(10, step.GetSubTargets()), nullptr);
    EXPECT_TRUE(step.HasChoiceEffect());
    EXPECT_EQ(step.GetOptionCount(), 10u);
}

TEST_F(ChoiceEffectTest, EveryStepOfAnOptionMustBeAnswerable)
{
    struct Case
    {
        const char* name;
        std::string steps;
        E_OptionValid expected;
    } const cases[] = {
        {"one passing step", Option(0, true, true), OptionValid_Valid},
        {"a failing condition", Option(0, false, true), OptionValid_Unusable},
        {"a passing and a failing step", Option(0, true, true) + Option(0, false, true), OptionValid_Unusable},
        {"no input", Option(0, true, false), OptionValid_Unusable},
        {"no input, spared by the step before", Option(0, true, true, true) + Option(0, true, false),
         OptionValid_Valid},
        {"the sparing step is last", Option(0, true, true, true), OptionValid_Valid},
        {"only the next step is spared", Option(0, true, true, true) + Option(0, true, true) + Option(0, true, false),
         OptionValid_Unusable},
    };
    for (const Case& c : cases)
    {
        TargetInfo& step = ReadChoice(c.steps);
        EXPECT_EQ(step.GetEffects().ChoiceOption.GetOptionState(0, step.GetSubTargets()), c.expected) << c.name;
    }
}

TEST_F(ChoiceEffectTest, AnEffectThatIsNoChoiceHasNoOptions)
{
    TargetInfo& step = ReadChoice(Option(0, true, true) + Option(1, true, true), false);
    const ChoiceEffect& choice = step.GetEffects().ChoiceOption;
    EXPECT_FALSE(choice.IsChoice());
    EXPECT_EQ(choice.GetNbOptions(), 0u);
    EXPECT_FALSE(choice.IsOptionValid(0)); // Init reads nothing without the choice
    EXPECT_EQ(choice.GetOptionState(0, step.GetSubTargets()), OptionValid_Invalid);
    EXPECT_EQ(choice.GetOptionText(0, step.GetSubTargets()), nullptr);
    EXPECT_FALSE(step.HasChoiceEffect());

    const ChoiceEffect fresh;
    EXPECT_EQ(fresh.GetNbOptions(), 0u);
    EXPECT_EQ(fresh.GetOptionState(0, nullptr), OptionValid_Invalid);
}
} // namespace
