#include "rulekeep/card/CardEffectsXml.h"

#include "rulekeep/card/CardFilter.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardTrigger.h"
#include "rulekeep/card/CardTriggerList.h"
#include "rulekeep/card/EffectVariable.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/log/QuillException.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"

#include "support/DuelScope.h"
#include "support/ParsedXml.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using RulekeepTest::DuelScope;
using RulekeepTest::ParsedXml;
using RulekeepTest::RecordingLog;
using Vimble::S32;
using Vimble::U32;
using VimbleTest::RecordingAssertHandler;

namespace
{
class CardEffectsXmlTest : public ::testing::Test
{
protected:
    void SetUp() override { GameplayLogger::Instance()->RegisterLogImplementation(&m_Log); }

    // Reads one Target element into m_Steps (emptied first).
    void Read(const std::string& xml, Card* card = nullptr, bool immediateByDefault = false)
    {
        m_Steps.Clear();
        m_Xml = std::make_unique<ParsedXml>(xml);
        ParseTargetInfo(m_Xml->Root(), card, immediateByDefault, m_Steps);
    }

    // The only step read.
    TargetInfo& Step()
    {
        EXPECT_EQ(m_Steps.Size(), 1u);
        return *m_Steps.GetIndex(m_Steps.Size() - 1);
    }

    Card* MakeSpell(Cards::Duration ongoing)
    {
        CardSpell* const spell = m_Duel.Make<CardSpell>("Spell", Player_1, 3);
        spell->SetOngoingDuration(ongoing);
        return spell;
    }

    DuelScope m_Duel;
    RecordingLog m_Log;
    RecordingAssertHandler m_Asserts;
    std::unique_ptr<ParsedXml> m_Xml;
    TargetInfoPtrList m_Steps;
};

// [Target]

TEST_F(CardEffectsXmlTest, AmountsReadAsNumbersKeywordsOrVariables)
{
    struct Case
    {
        const char* amount;
        S32 expected;
    } const cases[] = {
        {"3", 3},
        {"-2", -2},
        {"03", 3}, // written back as "3": no keyword, the number stays
        {" 7", 7},
        {"many", 0}, // no number, no keyword: the default stays
        {"All", TargetInfo::Target_All},
        {"ALLOTHER", TargetInfo::Target_AllOther},
        {"fromTrigger", TargetInfo::Target_FromTrigger},
        {"parent", TargetInfo::Target_Parent},
        {"ParentHero", TargetInfo::Target_ParentHero},
        {"same", TargetInfo::Target_Same},
        {"Variable", 0x4FFFF0},
        {"Variable2", 0x4FFFF1},
        {"VARIABLE8", 0x4FFFF7},
        {"variable9", 0},
        {"Variable1", 0},
        {"alll", 0},
        {"a-very-long-amount-word-that-names-nothing-at-all", 0},
    };
    for (const Case& c : cases)
    {
        Read(std::string(R"(<Target Zone="Hand" Amount=")") + c.amount + R"("/>)");
        EXPECT_EQ(Step().GetStoredNumberOfTarget(), c.expected) << c.amount;
    }
    EXPECT_EQ(m_Asserts.Count(), 0u);
    EXPECT_TRUE(m_Log.Lines().empty());
}

TEST_F(CardEffectsXmlTest, AmountVisibleTakesNumbersAndVariablesButNoKeyword)
{
    struct Case
    {
        const char* amount;
        S32 expected;
    } const cases[] = {
        {"5", 5}, {"variable3", 0x4FFFF2}, {"all", TargetInfo::Target_MaxValid}, {"x", TargetInfo::Target_MaxValid}};
    for (const Case& c : cases)
    {
        Read(std::string(R"(<Target Zone="Library" AmountVisible=")") + c.amount + R"("/>)");
        EXPECT_EQ(Step().GetStoredNumberOfVisibleTarget(), c.expected) << c.amount;
    }
}

TEST_F(CardEffectsXmlTest, AmountKeywordsCompleteShapeAndInputOnExec)
{
    struct Case
    {
        const char* xml;
        Targets::Shape shape;
        bool inputOnExec;
    } const cases[] = {
        {R"(<Target Zone="Battleground" Amount="self"/>)", Targets::Shape_Self, false},
        {R"(<Target Zone="BattlegroundLine" Amount="self"/>)", Targets::Shape_None, false},
        {R"(<Target Zone="BattlegroundColumn" Amount="Self"/>)", Targets::Shape_None, false},
        {R"(<Target Zone="Battleground" Amount="self" Shape="AdjacentOnly"/>)", Targets::Shape_AdjacentOnly, false},
        {R"(<Target Zone="BattlegroundLine" Amount="occupant"/>)", Targets::Shape_Self, false},
        {R"(<Target Zone="Battleground" Amount="fromeffect"/>)", Targets::Shape_None, true},
    };
    for (const Case& c : cases)
    {
        Read(c.xml);
        EXPECT_EQ(Step().GetTargetShape(), c.shape) << c.xml;
        EXPECT_EQ(Step().AddInputOnExec(), c.inputOnExec) << c.xml;
    }
}

TEST_F(CardEffectsXmlTest, ATargetWithoutAmountIgnoresTheAmountSwitches)
{
    const char* const switches = R"(Cancelable="False" Random="True" Controller="Enemy" CantTargetSelf="True"
        CantTargetParent="True" CantTargetPrevious="True" RevealToOther="True" AllowDuplicate="True"
        ExceptFromTrigger="True")";
    Read(std::string(R"(<Target Zone="None" )") + switches + "/>");
    TargetInfo& without = Step();
    EXPECT_EQ(without.GetZone(), Zones::Zone_None);
    EXPECT_FALSE(without.HasCancelable());
    EXPECT_FALSE(without.IsRandom());
    EXPECT_EQ(without.GetInputController(), Targets::Side_Any);
    EXPECT_FALSE(without.IsCantTargetSelf() || without.IsCantTargetParent() || without.IsCantTargetPrevious());
    EXPECT_FALSE(without.GetRevealToOther() || without.IsAllowDuplicate() || without.IsExceptFromTrigger());

    Read(std::string(R"(<Target Zone="Hand" Amount="1" )") + switches + "/>");
    TargetInfo& with = Step();
    EXPECT_TRUE(with.HasCancelable());
    EXPECT_FALSE(with.IsCancelable());
    EXPECT_TRUE(with.IsRandom());
    EXPECT_EQ(with.GetInputController(), Targets::Side_Enemy);
    EXPECT_TRUE(with.IsCantTargetSelf() && with.IsCantTargetParent() && with.IsCantTargetPrevious());
    EXPECT_TRUE(with.GetRevealToOther() && with.IsAllowDuplicate() && with.IsExceptFromTrigger());
}

TEST_F(CardEffectsXmlTest, SwitchesWithTwoValuesWarnOnAnyOther)
{
    struct Case
    {
        const char* attributes;
        bool hasCancelable;
        bool cancelable;
        bool random;
        const char* warning; // null for none
    } const cases[] = {
        {R"(Cancelable="True")", true, true, false, nullptr},
        {R"(Cancelable="False")", true, false, false, nullptr},
        {R"(Cancelable="true")", false, false, false, "GameplayWarning: Invalid Cancelable attribute value: true\n\n"},
        {R"(Random="True")", false, false, true, nullptr},
        {R"(Random="1")", false, false, false, "GameplayWarning: Invalid Random attribute value: 1\n\n"},
        {R"(CantTargetSelf="yes")", false, false, false,
         "GameplayWarning: Invalid CantTargetSelf attribute value: yes\n\n"},
        {R"(CantTargetParent="no")", false, false, false,
         "GameplayWarning: Invalid CantTargetParent attribute value: no\n\n"},
        {R"(Controller="Any")", false, false, false, "GameplayWarning: Invalid Controller attribute value: Any\n\n"},
    };
    for (const Case& c : cases)
    {
        const size_t before = m_Log.Lines().size();
        Read(std::string(R"(<Target Zone="Hand" Amount="1" )") + c.attributes + "/>");
        EXPECT_EQ(Step().HasCancelable(), c.hasCancelable) << c.attributes;
        EXPECT_EQ(Step().IsCancelable(), c.cancelable) << c.attributes;
        EXPECT_EQ(Step().IsRandom(), c.random) << c.attributes;
        if (c.warning)
        {
            ASSERT_EQ(m_Log.Lines().size(), before + 1) << c.attributes;
            EXPECT_EQ(m_Log.Lines().back(), c.warning);
        }
        else
            EXPECT_EQ(m_Log.Lines().size(), before) << c.attributes;
    }
}

TEST_F(CardEffectsXmlTest, AttributesAndChildrenFillTheStep)
{
    Read(R"(<Target Side="Enemy" Shape="SelfAndAdjacent" Zone="Graveyard" UseMoveRule="True" MinAmount="2"
                    Amount="3" SkipNextTargetValidation="True" SkipSubTargetValidation="True" Adjacent="True"
                    AutoTakeFirstInputs="True" CardType="Spell" EvaluateLast="True" ForceExecute="True"
                    IgnoreWard="True" InputOnExec="True" NeedActivation="True" Persistent="True"
                    ExcludeUnique="True" IncludeUnique="True">
               <BattlegroundFilter Line="Back"/>
             </Target>)");
    const TargetInfo& step = Step();
    EXPECT_EQ(step.GetTargetSide(), Targets::Side_Enemy);
    EXPECT_EQ(step.GetTargetShape(), Targets::Shape_SelfAndAdjacent);
    EXPECT_EQ(step.GetZone(), Zones::Zone_Graveyard);
    EXPECT_TRUE(step.UseMoveRule());
    EXPECT_EQ(step.GetMinTargets(), 2u);
    EXPECT_EQ(step.GetStoredNumberOfTarget(), 3);
    EXPECT_TRUE(step.HasSkipNextTargetValidation() && step.HasSkipSubTargetValidation() && step.IsAdjacent());
    EXPECT_TRUE(step.IsAutoTakeFirstInputs() && step.IsEvaluateLast() && step.IsForceExecute());
    EXPECT_TRUE(step.IsIgnoreWard() && step.AddInputOnExec() && step.NeedActivation() && step.IsPersistent());
    EXPECT_TRUE(step.IsExcludeUnique() && step.IsIncludeUnique());
    EXPECT_EQ(step.GetCardTypeFilter(), Cards::Type_Spell);
    EXPECT_EQ(step.GetLineFilter(), BattlegroundLine_Back);

    // "True"-only switches compare with case; absent values keep the defaults.
    Read(R"(<Target Adjacent="true" UseMoveRule="TRUE"><CardType Exclude="Unit"/></Target>)");
    EXPECT_FALSE(Step().IsAdjacent());
    EXPECT_FALSE(Step().UseMoveRule());
    EXPECT_EQ(Step().GetZone(), Zones::Zone_None); // not the constructor's 0xF000
    EXPECT_EQ(Step().GetTargetShape(), Targets::Shape_None);
    EXPECT_EQ(Step().GetMinTargets(), 0x7FFFFFFFu);
    EXPECT_EQ(Step().GetCardTypeFilter(), Cards::Type_All & ~Cards::Type_Creature);
    EXPECT_EQ(Step().GetLineFilter(), BattlegroundLine_Both);
}

TEST_F(CardEffectsXmlTest, AFactionAttributeIsReportedAndIgnored)
{
    Read(R"(<Target Zone="Hand" Faction="Neutral" Amount="1"/>)");
    EXPECT_EQ(Step().GetStoredNumberOfTarget(), 1);
    ASSERT_EQ(m_Asserts.Count(), 1u);
    EXPECT_EQ(m_Asserts.Records()[0].condition, "xmlChild->first_attribute(\"Faction\")==0");
    EXPECT_EQ(m_Asserts.Records()[0].message, "GameplayAssert: Invalid keyword\n");
}

TEST_F(CardEffectsXmlTest, ASecondCardFilterIsReportedAndReplacesTheFirst)
{
    Read(R"(<Target Zone="Hand"><CardFilter IncludeCardType="Unit"/><CardFilter IncludeCardType="Spell"/></Target>)");
    ASSERT_NE(Step().GetCardFilter(), nullptr);
    EXPECT_EQ(Step().GetCardFilter()->GetCardType(), Cards::Type_Spell);
    EXPECT_EQ(m_Asserts.ConditionsAndMessages(),
              std::vector<std::string>{"pTargetInfo->m_pCardFilter == 0 / GameplayAssert: TargetInfo got more than "
                                       "one card filter.  Not supported.\n"});
}

TEST_F(CardEffectsXmlTest, VariableChildrenFillTheirSlots)
{
    Read(R"(<Target Zone="Hand">
              <Variable Type="HeroHP"/><Variable2 Type="Resources"/><variable5 Type="Level"/>
              <Variable1 Type="HeroHP"/><VariableX Type="HeroHP"/>
            </Target>)");
    const TargetInfo& step = Step();
    ASSERT_NE(step.GetVariable(0), nullptr);
    EXPECT_EQ(step.GetVariable(0)->GetType(), VariableType_HeroHP);
    ASSERT_NE(step.GetVariable(1), nullptr);
    EXPECT_EQ(step.GetVariable(1)->GetType(), VariableType_Resources);
    for (U32 slot = 2; slot < TargetInfo::VariableCount; ++slot)
        EXPECT_EQ(step.GetVariable(slot), nullptr) << slot; // "variable5" does not begin with "Variable"
    EXPECT_EQ(m_Asserts.Conditions(), (std::vector<std::string>{"variableIndexSupported", "variableIndexSupported"}));

    m_Asserts.Clear();
    Read(R"(<Target><Variable2 Type="HeroHP"/><Variable2 Type="Resources"/></Target>)");
    EXPECT_EQ(Step().GetVariable(1)->GetType(), VariableType_Resources);
    EXPECT_EQ(m_Asserts.ConditionsAndMessages(),
              std::vector<std::string>{"pTargetInfo->m_pVariable[i]==0 / GameplayAssert: TargetInfo got more than one "
                                       "variable of the same name. Not supported.\n"});
}

TEST_F(CardEffectsXmlTest, OptionsGiveTheNumberAndText)
{
    Read(R"(<Target><Option Value="1" DisplayText="First"/><Option Value="2"/></Target>)");
    EXPECT_EQ(Step().GetOptionValue(), 2);
    EXPECT_STREQ(Step().GetOptionText(), "");
    EXPECT_EQ(m_Asserts.Count(), 0u);

    Read(R"(<Target><Option Value="-3" DisplayText="Bad"/></Target>)");
    EXPECT_EQ(Step().GetOptionValue(), -3);
    EXPECT_STREQ(Step().GetOptionText(), "Bad");
    EXPECT_EQ(m_Asserts.Conditions(), std::vector<std::string>{"pTargetInfo->m_iOptionValue >= 0"});
}

TEST_F(CardEffectsXmlTest, AMissingDurationComesFromTheSwitchOrTheOwnerCard)
{
    Card* const lasting = MakeSpell(Cards::Duration_UntilEndOfTurn);
    struct Case
    {
        const char* xml;
        Card* card;
        bool immediateByDefault;
        Cards::Duration expected;
    } const cases[] = {
        {R"(<Target Zone="Hand"/>)", lasting, true, Cards::Duration_Immediate},
        {R"(<Target Zone="Hand"/>)", lasting, false, Cards::Duration_UntilEndOfTurn},
        {R"(<Target Zone="Hand"/>)", nullptr, false, Cards::Duration_Immediate},
        {R"(<Target Zone="Hand"><Effect Type="Heal" Duration="Permanent"/></Target>)", lasting, true,
         Cards::Duration_Permanent},
        // The second Effect clears the first one's duration; the default completes it.
        {R"(<Target><Effect Type="Heal" Duration="Permanent"/><Effect Type="Draw"/></Target>)", lasting, false,
         Cards::Duration_UntilEndOfTurn},
    };
    for (const Case& c : cases)
    {
        Read(c.xml, c.card, c.immediateByDefault);
        EXPECT_EQ(Step().GetEffects().Duration, c.expected) << c.xml;
    }
}

TEST_F(CardEffectsXmlTest, TheExtraPositionStepsFollowTheirStep)
{
    Read(R"(<Target Zone="Battleground" Amount="1"><Option Value="4"/><Effect Type="Clone"/>
              <Effect Type="Deploy" Side="Enemy"/><Effect Type="Relocate"/></Target>)");
    ASSERT_EQ(m_Steps.Size(), 4u);
    const TargetInfo* const main = m_Steps.GetIndex(0);
    EXPECT_TRUE(main->GetEffects().Clone && main->GetEffects().Deploy && main->GetEffects().Relocate);
    struct Expected
    {
        bool CardEffects::Effect::*flag;
        Targets::Side side;
        bool moveRule;
    } const extras[] = {
        {&CardEffects::Effect::Clone, Targets::Side_Friendly, false},
        {&CardEffects::Effect::Deploy, Targets::Side_Enemy, false},
        {&CardEffects::Effect::Relocate, Targets::Side_Any, true},
    };
    for (U32 index = 0; index < 3; ++index)
    {
        const TargetInfo* const extra = m_Steps.GetIndex(index + 1);
        EXPECT_EQ(extra->GetZone(), Zones::Zone_BattlegroundPosition) << index;
        EXPECT_EQ(extra->GetTargetSide(), extras[index].side) << index;
        EXPECT_EQ(extra->GetStoredNumberOfTarget(), 1) << index;
        EXPECT_EQ(extra->GetBattlegroundPositionState(), BattlegroundPosition::NoUnit) << index;
        EXPECT_TRUE(extra->GetEffects().*(extras[index].flag)) << index;
        EXPECT_EQ(extra->GetEffects().Duration, Cards::Duration_Immediate) << index;
        EXPECT_EQ(extra->GetOptionValue(), 4) << index;
        EXPECT_EQ(extra->UseMoveRule(), extras[index].moveRule) << index;
    }
    // Deploy after Relocate would break the move rule; Relocate came last here.
    EXPECT_TRUE(main->UseMoveRule());
    EXPECT_EQ(m_Asserts.Count(), 0u);
}

TEST_F(CardEffectsXmlTest, CloneDeployAndRelocateWantOneTarget)
{
    Read(R"(<Target Zone="Battleground" Amount="2"><Effect Type="Clone"/></Target>)");
    EXPECT_EQ(m_Steps.Size(), 2u); // the extra step is made all the same
    EXPECT_EQ(m_Asserts.ConditionsAndMessages(),
              std::vector<std::string>{"pTargetInfo->m_iNumTargets==1 / GameplayAssert: Using Clone with a number of "
                                       "target different of 1 not supporter\n"});
    m_Asserts.Clear();
    Read(R"(<Target Zone="Battleground" Amount="1" UseMoveRule="True"><Effect Type="Deploy"/></Target>)");
    EXPECT_EQ(m_Asserts.Conditions(), std::vector<std::string>{"!pTargetInfo->m_bUseMoveRule"});
}

TEST_F(CardEffectsXmlTest, AnOptionAfterTheEffectIsNotCopiedToTheExtraStep)
{
    Read(R"(<Target Zone="Battleground" Amount="1"><Effect Type="Clone"/><Option Value="2"/></Target>)");
    ASSERT_EQ(m_Steps.Size(), 2u);
    EXPECT_EQ(m_Steps.GetIndex(0)->GetOptionValue(), 2);
    EXPECT_EQ(m_Steps.GetIndex(1)->GetOptionValue(), TargetInfo::NoOption);
}

TEST_F(CardEffectsXmlTest, ASubgroupIsOwnedByItsStepAndGivesTriggersToTheCard)
{
    Card* const card = MakeSpell(Cards::Duration_Immediate);
    Read(R"(<Target Zone="None"><Effect Type="ChoiceOption"/>
              <Subgroup>
                <Target Zone="Hand" Amount="1"><Option Value="0" DisplayText="Draw"/></Target>
                <Trigger Type="OnTurnBegin"><Target Zone="None"/></Trigger>
                <Target Zone="Graveyard" Amount="1"><Option Value="1" DisplayText="Raise"/></Target>
              </Subgroup>
            </Target>)",
         card);
    TargetInfo& step = Step();
    TargetInfoList* const sub = step.GetSubTargets();
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->IsSubTarget());
    EXPECT_EQ(sub->GetOwnerTargetInfo(), &step);
    ASSERT_EQ(sub->Size(), 2u);
    EXPECT_EQ(sub->GetIndex(1)->GetParentList(), sub);
    EXPECT_EQ(sub->GetIndex(1)->GetZone(), Zones::Zone_Graveyard);
    ASSERT_NE(card->GetTriggerList(), nullptr);
    EXPECT_EQ(card->GetTriggerList()->GetTriggers().Size(), 1u);

    step.PostLoad();
    EXPECT_TRUE(step.HasChoiceEffect());
    EXPECT_EQ(step.GetNumOptions(), 2u);
    EXPECT_STREQ(step.GetOptionDescription(1), "Raise");
}

TEST_F(CardEffectsXmlTest, ATemplateEffectCopiesTheStepsOfItsAbility)
{
    CardManager* const registry = CardManager::Instance();
    ParsedXml definition(R"(<TemplateEffect Name="Regenerate"/>)");
    registry->RegisterAbilityTemplate(definition.Root());
    TargetInfo* const shared = QUILL_NEW(TargetInfo);
    shared->SetTargetShape(Targets::Shape_Self);
    shared->SetZone(Zones::Zone_Battleground);
    registry->GetAbilityTemplate(Ability_Regenerate)->m_pTargets->PushBack(shared);

    Card* const card = MakeSpell(Cards::Duration_Permanent);
    ParsedXml xml(R"(<Card><Target Zone="Hand"/><TemplateEffect Name="regenerate"/><TemplateEffect Name="Nothing"/>
                       <TemplateEffect Name="Fear"/><TemplateEffect/></Card>)");
    TargetInfoList targets;
    CardTriggerList* triggers = nullptr;
    ParseCardEffects(xml.Root(), card, targets, triggers);
    ASSERT_EQ(targets.Size(), 2u);
    EXPECT_EQ(targets.GetIndex(0)->GetZone(), Zones::Zone_Hand);
    const TargetInfo* const copy = targets.GetIndex(1);
    EXPECT_NE(copy, shared);
    EXPECT_EQ(copy->GetZone(), Zones::Zone_Battleground);
    EXPECT_EQ(copy->GetCard(), card);
    EXPECT_EQ(copy->GetParentList(), &targets);
    EXPECT_EQ(copy->GetEffects().Duration, Cards::Duration_Static); // Self-shaped without variables
    EXPECT_EQ(triggers, nullptr);
    EXPECT_EQ(m_Asserts.Count(), 0u);
}

// [Effect]

TEST_F(CardEffectsXmlTest, EffectTypesMatchWithOrWithoutCaseAsTheirGroupSays)
{
    struct Case
    {
        const char* type;
        bool CardEffects::Effect::*flag; // null: unknown
    } const cases[] = {
        {"Damage", &CardEffects::Effect::Damage},
        {"damage", nullptr},
        {"Kill", &CardEffects::Effect::Kill},
        {"KILL", nullptr},
        {"draw", &CardEffects::Effect::Draw},
        {"BANISH", &CardEffects::Effect::Banish},
        {"modifycost", &CardEffects::Effect::ModifyCost},
        {"Heal", &CardEffects::Effect::Heal},
        {"PlayFree", &CardEffects::Effect::PlayFree},
        {"playfree", nullptr},
        {"ShuffleCardToLibrary", &CardEffects::Effect::ShuffleCardToLibrary},
        {"AddCounter", &CardEffects::Effect::AddCounter},
        {"RemoveCounter", &CardEffects::Effect::RemoveCounter},
        {"Explode", nullptr},
    };
    for (const Case& c : cases)
    {
        const size_t before = m_Log.Lines().size();
        m_Asserts.Clear();
        Read(std::string(R"(<Target Zone="None"><Effect Type=")") + c.type + R"("/></Target>)");
        if (c.flag)
        {
            EXPECT_TRUE(Step().GetEffects().*(c.flag)) << c.type;
            EXPECT_EQ(m_Asserts.Count(), 0u) << c.type;
        }
        else
        {
            EXPECT_EQ(
                m_Asserts.ConditionsAndMessages(),
                std::vector<std::string>{std::string(" / GameplayError: Unknown effect attribute ") + c.type + "\n"});
        }
        EXPECT_EQ(m_Log.Lines().size(), before) << c.type;
    }
}

TEST_F(CardEffectsXmlTest, AnEffectWithoutTypeStillSetsItsCommonAttributes)
{
    Read(R"(<Target Zone="None"><Effect CancelDestination="Hand" Duration="UntilEndOfTurn" OwnerAbility="evade"
                                        Value="4"/></Target>)");
    const CardEffects::Effect& effect = Step().GetEffects();
    EXPECT_EQ(effect.CancelDestination, Cards::Loc_Hand);
    EXPECT_EQ(effect.Duration, Cards::Duration_UntilEndOfTurn);
    EXPECT_EQ(effect.OwnerAbility, Ability_Evade);
    EXPECT_EQ(effect.Value.GetIntValue(), 4);
    EXPECT_EQ(effect.ValueSource, CardEffects::ValueSource_Value);
}

TEST_F(CardEffectsXmlTest, ValuesNameTheTriggerAVariableOrAnOperator)
{
    struct Case
    {
        const char* value;
        S32 source;
        S32 amount;
        const char* assertion; // null for none
    } const cases[] = {
        {"fromtrigger", CardEffects::ValueSource_Trigger, 0, nullptr},
        {"FromTrigger", CardEffects::ValueSource_Trigger, 0, nullptr},
        {"Variable", 10, 0, nullptr},
        {"Variable3", 12, 0, nullptr},
        {"Variable8", 17, 0, nullptr},
        {"variable3", CardEffects::ValueSource_Value, 0, nullptr}, // not "Variable": an operator, add 0
        {"Variable1", CardEffects::ValueSource_Value, 0, "variableIndexSupported"},
        {"Variable9", CardEffects::ValueSource_Value, 0, "variableIndexSupported"},
        {"-2", CardEffects::ValueSource_Value, -2, nullptr},
    };
    for (const Case& c : cases)
    {
        m_Asserts.Clear();
        Read(std::string(R"(<Target Zone="None"><Effect Type="Heal" Value=")") + c.value + R"("/></Target>)");
        EXPECT_EQ(Step().GetEffects().ValueSource, c.source) << c.value;
        EXPECT_EQ(Step().GetEffects().Value.GetIntValue(), c.amount) << c.value;
        if (c.assertion)
            EXPECT_EQ(m_Asserts.Conditions(), std::vector<std::string>{c.assertion}) << c.value;
        else
            EXPECT_EQ(m_Asserts.Count(), 0u) << c.value;
    }
}

TEST_F(CardEffectsXmlTest, ASecondUsefulValueIsReportedAndKept)
{
    Read(R"(<Target Zone="None"><Effect Type="Damage" Value="2"/><Effect Type="Heal" Value="3"/></Target>)");
    EXPECT_TRUE(Step().GetEffects().Damage && Step().GetEffects().Heal);
    EXPECT_EQ(Step().GetEffects().Value.GetIntValue(), 3);
    EXPECT_EQ(m_Asserts.ConditionsAndMessages(),
              std::vector<std::string>{"oldValue.IsUseful() == false || oldValue == pTargetInfo->m_effect.Value / "
                                       "GameplayAssert: Adding a second value to the same effect.\n"});
    m_Asserts.Clear();
    Read(R"(<Target Zone="None"><Effect Type="Damage" Value="2"/><Effect Type="Heal" Value="2"/></Target>)");
    EXPECT_EQ(m_Asserts.Count(), 0u);
}

TEST_F(CardEffectsXmlTest, PlayAndPlayFreeInOneStepAreReportedAndBothKept)
{
    Read(R"(<Target Zone="Hand" Amount="1"><Effect Type="Play" ForcePlay="True" PlayFakeAdditionalCost="Variable2"/>
              <Effect Type="PlayFree" RequireLevel="True"/></Target>)");
    const CardEffects::Effect& effect = Step().GetEffects();
    EXPECT_TRUE(effect.Play && effect.PlayFree && effect.ForcePlay && effect.RequireLevel);
    EXPECT_EQ(effect.PlayFakeAdditionalCostSource, 11);
    EXPECT_EQ(m_Asserts.Conditions(), std::vector<std::string>{"pTargetInfo->m_effect.Play == false"});
}

TEST_F(CardEffectsXmlTest, EffectParametersAreReadForTheirType)
{
    Read(R"(<Target Zone="None">
              <Effect Type="Damage" DamageFlags="Fire|Magic"/>
              <Effect Type="ModifyDamage" DamageExcludeFlags="Shooter" Side="Friendly" Reverse="True"/>
              <Effect Type="Kill" EpicEnrage="true"/>
              <Effect Type="Look" RevealToOther="True"/>
              <Effect Type="AdjacentMovement" Side="Enemy" MoveFromLastKnownParent="True"/>
              <Effect Type="DetachLocation" Destination="Hand"/>
              <Effect Type="Shuffle" CardHolder="Hand"/>
              <Effect Type="IncreaseLevel" LevelType="Destiny"/>
              <Effect Type="ModifySubType" SubType="Flyer|Magic"/>
              <Effect Type="ModifyAbilityValue" Ability="Fear"/>
              <Effect Type="MoveCardTo" Destination="Graveyard"/>
            </Target>)");
    const CardEffects::Effect& effect = Step().GetEffects();
    EXPECT_EQ(effect.DamageFlags, Damage::Fire | Damage::Magic);
    EXPECT_TRUE(effect.ModifyDamage && effect.Reverse);
    EXPECT_EQ(effect.DamageIncludeFlags, Damage::None); // not the record's default
    EXPECT_EQ(effect.DamageExcludeFlags, Damage::Shooter);
    EXPECT_EQ(effect.ModifyDamageSide, Targets::Side_Friendly);
    EXPECT_TRUE(effect.Kill);
    EXPECT_FALSE(effect.EpicEnrage);
    EXPECT_TRUE(effect.Look && effect.LookRevealToOther);
    EXPECT_TRUE(effect.AdjacentMovement && effect.MoveFromLastKnownParent);
    EXPECT_EQ(effect.AdjacentMovementSide, Targets::Side_Enemy);
    EXPECT_TRUE(effect.DetachLocation);
    EXPECT_EQ(effect.DetachDestination, Cards::Loc_Hand);
    EXPECT_EQ(effect.ShuffleCardHolder, Cards::Loc_Hand);
    EXPECT_TRUE(effect.IncreaseLevel);
    EXPECT_EQ(effect.LevelType, Resource_Destiny);
    EXPECT_TRUE(effect.ModifySubType);
    EXPECT_EQ(effect.SubType, Unit::Type_Flyer | Unit::Type_Magic);
    EXPECT_TRUE(effect.ModifyAbilityValue);
    EXPECT_EQ(effect.Ability, Ability_Fear);
    EXPECT_EQ(effect.MoveCardTo, Cards::Loc_Graveyard);
    EXPECT_EQ(m_Asserts.Count(), 0u);
    EXPECT_TRUE(m_Log.Lines().empty());
}

TEST_F(CardEffectsXmlTest, MissingEffectParametersAreReported)
{
    Read(R"(<Target Zone="None"><Effect Type="MoveCardTo"/><Effect Type="ModifyAbilityValue"/>
              <Effect Type="IncreaseLevel"/><Effect Type="ModifySubType"/><Effect Type="Shuffle"/></Target>)");
    const CardEffects::Effect& effect = Step().GetEffects();
    EXPECT_EQ(effect.MoveCardTo, Cards::Loc_None);
    EXPECT_EQ(effect.ShuffleCardHolder, Cards::Loc_None);
    EXPECT_EQ(effect.LevelType, Resource_None);
    EXPECT_EQ(m_Asserts.ConditionsAndMessages(),
              (std::vector<std::string>{
                  "pTargetInfo->m_effect.MoveCardTo!=Cards::Loc_None / GameplayAssert: Missing destination in "
                  "MoveCardTo\n",
                  "false / GameplayAssert: No Ability attribute for ModifyAbilityValue effect\n"}));
    EXPECT_EQ(m_Log.Lines(),
              (std::vector<std::string>{"GameplayWarning: No type attribute for IncreaseLevel effect\n",
                                        "GameplayWarning: No SubType attribute for ModifySubType effect\n"}));
}

TEST_F(CardEffectsXmlTest, ShuffleSetsOnlyTheZone)
{
    Read(R"(<Target Zone="None"><Effect Type="Shuffle" CardHolder="Hand"/></Target>)");
    const CardEffects::Effect& effect = Step().GetEffects();
    EXPECT_EQ(effect.ShuffleCardHolder, Cards::Loc_Hand);
    EXPECT_FALSE(effect.ShuffleCardToLibrary || effect.Reorder || effect.Draw);
}

TEST_F(CardEffectsXmlTest, AChoiceIsImmediate)
{
    Read(R"(<Target Zone="None"><Effect Type="ChoiceOption" Duration="Permanent"/></Target>)");
    EXPECT_TRUE(Step().GetEffects().ChoiceOption.IsChoice());
    EXPECT_EQ(Step().GetEffects().Duration, Cards::Duration_Immediate);
}

// [Trigger and position state]

TEST_F(CardEffectsXmlTest, PositionStatesAreExactKeywordsOrComeFromTheDuration)
{
    struct Case
    {
        const char* xml;
        BattlegroundPosition::E_BattlegroundPositionState expected;
        bool asserted;
    } const cases[] = {
        {R"(<Target Zone="BattlegroundPosition" BattlegroundPositionState="NoBuilding"/>)",
         BattlegroundPosition::NoBuilding, false},
        {R"(<Target Zone="BattlegroundPosition" BattlegroundPositionState="WithSpell"/>)",
         BattlegroundPosition::WithSpell, false},
        {R"(<Target Zone="BattlegroundPosition" BattlegroundPositionState="noUnit"/>)", BattlegroundPosition::DontCare,
         true},
        {R"(<Target Zone="BattlegroundPosition"><Effect Duration="Permanent"/></Target>)",
         BattlegroundPosition::NoSpell, false},
        {R"(<Target Zone="BattlegroundLine"><Effect Duration="UntilEndOfTurn"/></Target>)",
         BattlegroundPosition::NoSpell, false},
        {R"(<Target Zone="BattlegroundPosition"><Effect Duration="Immediate"/></Target>)",
         BattlegroundPosition::DontCare, false},
        {R"(<Target Zone="Battleground"><Effect Duration="Permanent"/></Target>)", BattlegroundPosition::DontCare,
         false},
    };
    for (const Case& c : cases)
    {
        m_Asserts.Clear();
        Read(c.xml);
        EXPECT_EQ(Step().GetBattlegroundPositionState(), c.expected) << c.xml;
        EXPECT_EQ(m_Asserts.Saw("false"), c.asserted) << c.xml;
    }
}

TEST_F(CardEffectsXmlTest, TriggersAreReadIntoTheirList)
{
    Card* const card = MakeSpell(Cards::Duration_Immediate);
    ParsedXml xml(R"(<Card>
        <Trigger Type="OnDamaged"><Target Zone="None"><Effect Type="Heal"/></Target></Trigger>
        <Trigger Type="OnTurnEnd" DamageIncludeFlags="Fire" DamageExcludeFlags="Magic" Side="Enemy"
                 ExecuteOncePerTurn="True" ExecuteOncePerTransaction="True" Location="Hand">
          <CardFilter IncludeCardType="Unit"/><CardFilter IncludeCardType="Spell"/>
          <Target Zone="None"/><Target Zone="Hand" Amount="1"><Effect Type="Clone"/></Target>
        </Trigger>
        <Trigger Type="OnSomething"/>
      </Card>)");
    CardTriggerList*& triggers = card->GetTriggerListRef();
    for (rapidxml::xml_node<char>* trigger = xml.Root()->first_node("Trigger"); trigger;
         trigger = trigger->next_sibling("Trigger"))
        ParseTrigger(trigger, card, triggers);
    ASSERT_NE(triggers, nullptr);
    EXPECT_EQ(triggers->GetCard(), card);
    EXPECT_EQ(triggers->GetLocation(), Cards::Loc_Hand); // the whole list listens in the hand
    ASSERT_EQ(triggers->GetTriggers().Size(), 3u);

    const CardTrigger* const first = triggers->GetTriggers()[0];
    EXPECT_EQ(first->GetType(), TriggerType_OnDamaged);
    EXPECT_EQ(first->GetIncludeFlags(), Damage::All);
    EXPECT_EQ(first->GetExcludeFlags(), Damage::None);
    EXPECT_EQ(first->GetSide(), Targets::Side_Any);
    EXPECT_EQ(first->GetCardFilter(), nullptr);
    ASSERT_EQ(first->GetTargetInfos().Size(), 1u);
    EXPECT_EQ(first->GetTargetInfos().GetIndex(0)->GetEffects().Duration, Cards::Duration_Immediate);

    const CardTrigger* const second = triggers->GetTriggers()[1];
    EXPECT_EQ(second->GetType(), TriggerType_OnTurnEnd);
    EXPECT_EQ(second->GetIncludeFlags(), Damage::Fire);
    EXPECT_EQ(second->GetExcludeFlags(), Damage::Magic);
    EXPECT_EQ(second->GetSide(), Targets::Side_Enemy);
    EXPECT_TRUE(second->IsOncePerTurn() && second->IsOncePerTransaction());
    ASSERT_NE(second->GetCardFilter(), nullptr);
    EXPECT_EQ(second->GetCardFilter()->GetCardType(), Cards::Type_Creature); // the first filter
    EXPECT_EQ(second->GetTargetInfos().Size(), 3u);                          // the Clone adds its position step

    EXPECT_EQ(triggers->GetTriggers()[2]->GetType(), TriggerType_None);
    EXPECT_EQ(m_Asserts.ConditionsAndMessages(), std::vector<std::string>{" / GameplayError: Invalid trigger type\n"});
    EXPECT_EQ(m_Log.Lines(), std::vector<std::string>{"GameplayWarning: Unknown trigger type 'OnSomething'\n"});
}

TEST_F(CardEffectsXmlTest, ATriggerWithAFactionIsReported)
{
    ParsedXml xml(R"(<Trigger Type="OnTurnBegin" Faction="Neutral"/>)");
    CardTriggerList* triggers = nullptr;
    ParseTrigger(xml.Root(), nullptr, triggers);
    ASSERT_NE(triggers, nullptr);
    EXPECT_EQ(triggers->GetTriggers().Size(), 1u);
    EXPECT_EQ(m_Asserts.Conditions(), std::vector<std::string>{"xmlChild->first_attribute(\"Faction\")==0"});
    QUILL_DELETE(triggers);
}

TEST_F(CardEffectsXmlTest, FiltersAreSharedByTheCopiesAndFreedByTheLast)
{
    ParsedXml xml(R"(<Card><Trigger Type="OnTurnEnd"><CardFilter IncludeCardType="Unit"/></Trigger>
                       <Target Zone="Hand" Amount="1"><CardFilter IncludeCardType="Spell"/>
                         <Effect Type="PlayEffect" PlayEffectType="Ward"><CardFilter IncludeCardType="Hero"/></Effect>
                       </Target></Card>)");
    CardTriggerList* triggers = nullptr;
    TargetInfoList targets;
    ParseCardEffects(xml.Root(), nullptr, targets, triggers);
    ASSERT_NE(triggers, nullptr);
    const CardFilter* const triggerFilter = triggers->GetTriggers()[0]->GetCardFilter();
    const CardFilter* const stepFilter = targets.GetIndex(0)->GetCardFilter();
    const CardFilter* const effectFilter = targets.GetIndex(0)->GetEffects().GetCardFilter();
    ASSERT_TRUE(triggerFilter && stepFilter && effectFilter);
    EXPECT_EQ(effectFilter->GetCardType(), Cards::Type_Hero);
    {
        CardTriggerList triggerCopy(*triggers);
        TargetInfoList targetCopy(targets);
        EXPECT_EQ(triggerCopy.GetTriggers()[0]->GetCardFilter(), triggerFilter);
        EXPECT_EQ(targetCopy.GetIndex(0)->GetCardFilter(), stepFilter);
        EXPECT_EQ(targetCopy.GetIndex(0)->GetEffects().GetCardFilter(), effectFilter);
        EXPECT_EQ(triggerFilter->GetRefCount(), 2);
        EXPECT_EQ(stepFilter->GetRefCount(), 2);
        EXPECT_EQ(effectFilter->GetRefCount(), 2);
    }
    EXPECT_EQ(triggerFilter->GetRefCount(), 1);
    EXPECT_EQ(stepFilter->GetRefCount(), 1);
    QUILL_DELETE(triggers); // frees the trigger's filter; the leak checker sees the rest go with the steps
}

// [Bad documents]

TEST_F(CardEffectsXmlTest, AThrownReportLeavesNothingBehind)
{
    QuillException::s_throwExceptionOnAssert = true;
    const char* const documents[] = {
        R"(<Target Zone="Hand" Faction="Neutral"><CardFilter/><Variable Type="HeroHP"/></Target>)",
        R"(<Target Zone="Battleground" Amount="2"><CardFilter/><Effect Type="Deploy"/><Effect Type="Clone"/></Target>)",
        R"(<Target><Subgroup><Target><Option Value="-1"/></Target></Subgroup></Target>)",
        R"(<Target><Trigger Type="Nothing"><CardFilter/><Target/></Trigger></Target>)",
        R"(<Target><Effect Type="Explode"/></Target>)",
    };
    for (const char* document : documents)
    {
        m_Steps.Clear();
        EXPECT_THROW(Read(document), QuillException) << document;
        // Whatever the reader had made is freed.
        EXPECT_TRUE(m_Steps.IsEmpty()) << document;
    }
}

TEST_F(CardEffectsXmlTest, NullElementsReadNothing)
{
    ParseTargetInfo(nullptr, nullptr, false, m_Steps);
    ParseEffect(nullptr, nullptr, nullptr, m_Steps);
    CardTriggerList* triggers = nullptr;
    ParseTrigger(nullptr, nullptr, triggers);
    ParseBattlegroundPositionState(nullptr, nullptr);
    TargetInfoList list;
    ParseCardEffects(nullptr, nullptr, list, triggers);
    EXPECT_EQ(m_Steps.Size(), 0u);
    EXPECT_EQ(triggers, nullptr);
    EXPECT_EQ(list.Size(), 0u);
}
} // namespace
