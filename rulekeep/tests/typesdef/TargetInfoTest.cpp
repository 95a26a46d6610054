#include "rulekeep/typesdef/TargetInfo.h"

#include "rulekeep/card/CardEffectsXml.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardTriggerList.h"
#include "rulekeep/card/EffectVariable.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/typesdef/TargetInfoList.h"

#include "support/ParsedXml.h"
#include "support/RecordingAssertHandler.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

using RulekeepTest::ParsedXml;
using RulekeepTest::RulesLibraryScope;
using Vimble::U32;

namespace
{
class TargetInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Card = QUILL_NEW(CardSpell, GP_CARD_ID(6), "Spell");
        m_Card->SetController(Player_2);
    }
    void TearDown() override { QUILL_DELETE(m_Card); }

    // The steps of one element read for the card, appended to list.
    void Read(const char* xml, TargetInfoList& list)
    {
        ParsedXml parsed(xml);
        TargetInfoPtrList steps;
        ParseTargetInfo(parsed.Root(), m_Card, false, steps);
        list.TakeAll(steps);
    }

    RulesLibraryScope m_Rules;
    Card* m_Card = nullptr;
};

TEST_F(TargetInfoTest, ADefaultStepTakesTheDefaultsOfEveryField)
{
    const TargetInfo step;
    EXPECT_EQ(step.GetZone(), Zones::Zone_Unknown);
    EXPECT_EQ(step.GetTargetSide(), Targets::Side_Any);
    EXPECT_EQ(step.GetTargetShape(), Targets::Shape_None);
    EXPECT_EQ(step.GetStoredNumberOfTarget(), 0);
    EXPECT_EQ(step.GetStoredNumberOfVisibleTarget(), 256);
    EXPECT_EQ(step.GetMinTargets(), 0x7FFFFFFFu);
    EXPECT_EQ(step.GetCardTypeFilter(), Cards::Type_All);
    EXPECT_EQ(step.GetLineFilter(), BattlegroundLine_Both);
    EXPECT_EQ(step.GetOptionValue(), -1);
    EXPECT_EQ(step.GetCurrentOption(), -1);
    EXPECT_EQ(step.GetCardCountPlayer(), Player_Invalid);
    EXPECT_TRUE(step.IsTransactionDirty());
    EXPECT_EQ(step.GetBattlegroundPositionState(), BattlegroundPosition::DontCare);
    EXPECT_EQ(step.GetInputController(), Targets::Side_Any);
    EXPECT_EQ(step.GetCard(), nullptr);
    EXPECT_EQ(step.GetController(), Player_Invalid);
    EXPECT_FALSE(step.HasCondition());
    EXPECT_FALSE(step.HasVariable());
    EXPECT_EQ(step.GetEffects().GetTargetInfo(), &step);
    EXPECT_EQ(step.GetEffects().Duration, Cards::Duration_None);
    EXPECT_EQ(step.GetEffects().DamageIncludeFlags, Damage::All);
    EXPECT_EQ(step.GetEffects().LevelType, Resource_None);
    EXPECT_EQ(step.GetEffects().Value.GetIntValue(), 0);
    for (U32 index = 0; index < TargetInfo::VariableCount + 1; ++index)
        EXPECT_EQ(step.GetVariable(index), nullptr);
    EXPECT_EQ(TargetInfo::Target_Variable[7], 0x4FFFF7);
}

TEST_F(TargetInfoTest, ACopyOwnsItsSubTargetsAndVariablesAndSharesItsFilter)
{
    TargetInfoList list;
    Read(R"(<Target Zone="Hand" Amount="1"><CardFilter IncludeCardType="Unit"/><Variable Type="HeroHP"/>
              <Condition Operator="EqualTo" ValueA="1" ValueB="1"/>
              <Subgroup><Target Zone="Graveyard" Amount="1"/></Subgroup>
              <Trigger Type="OnTurnBegin"/></Target>)",
         list);
    ASSERT_EQ(list.Size(), 1u);
    const TargetInfo& source = *list.GetIndex(0);
    EXPECT_EQ(source.GetCardFilter()->GetRefCount(), 1);

    TargetInfo copy(source);
    EXPECT_EQ(copy.GetParentList(), nullptr); // the list is not copied
    EXPECT_EQ(copy.GetCard(), m_Card);
    EXPECT_TRUE(copy.HasCondition());
    EXPECT_EQ(copy.GetEffects().GetTargetInfo(), &copy);
    ASSERT_NE(copy.GetSubTargets(), nullptr);
    EXPECT_NE(copy.GetSubTargets(), source.GetSubTargets());
    EXPECT_EQ(copy.GetSubTargets()->GetOwnerTargetInfo(), &copy);
    EXPECT_EQ(source.GetSubTargets()->GetOwnerTargetInfo(), &source);
    EXPECT_EQ(copy.GetSubTargets()->GetIndex(0)->GetParentList(), copy.GetSubTargets());
    EXPECT_NE(copy.GetVariable(0), source.GetVariable(0));
    EXPECT_NE(copy.GetTriggerList(), source.GetTriggerList());
    EXPECT_EQ(copy.GetCardFilter(), source.GetCardFilter());
    EXPECT_EQ(source.GetCardFilter()->GetRefCount(), 2);

    copy.SetVariable(0, QUILL_NEW(EffectVariable));
    EXPECT_EQ(source.GetVariable(0)->GetType(), VariableType_HeroHP);
    EXPECT_EQ(copy.GetVariable(0)->GetType(), VariableType_None);

    // A step assigned from its own sub-target keeps a sound copy of it.
    TargetInfo nested(source);
    nested = *nested.GetSubTargets()->GetIndex(0);
    EXPECT_EQ(nested.GetZone(), Zones::Zone_Graveyard);
    EXPECT_EQ(nested.GetSubTargets(), nullptr);
}

TEST_F(TargetInfoTest, BindingReachesTheOwnedParts)
{
    TargetInfoList list;
    Read(R"(<Target><Variable Type="HeroHP"/><Subgroup><Target/></Subgroup><Trigger Type="OnTurnEnd"/></Target>)",
         list);
    TargetInfo& step = *list.GetIndex(0);
    CardSpell other(GP_CARD_ID(7), "Other");
    list.SetCard(&other);
    EXPECT_EQ(step.GetCard(), &other);
    EXPECT_EQ(step.GetVariable(0)->GetCard(), &other);
    EXPECT_EQ(step.GetSubTargets()->GetIndex(0)->GetCard(), &other);
    EXPECT_EQ(step.GetTriggerList()->GetCard(), &other);
    EXPECT_EQ(step.GetEffects().Modifiers.GetCard(), &other);

    Player player;
    player.SetPlayer(Player_2);
    PlayerTransaction transaction(player, PlayerTransaction::Transaction_Play, &other, nullptr, false);
    list.SetExecutionStarted();
    list.SetPlayerTransaction(&transaction);
    EXPECT_FALSE(list.IsExecutionStarted());
    EXPECT_EQ(step.GetSubTargets()->GetIndex(0)->GetPlayerTransaction(), &transaction);
    list.SetPlayerTransaction(nullptr);
}

TEST_F(TargetInfoTest, TheControllerComesFromTheCountTheTransactionOrTheCard)
{
    TargetInfo step(m_Card);
    EXPECT_EQ(step.GetController(), Player_2);
    EXPECT_EQ(step.GetPlayerFromTargetSide(Targets::Side_Any), Player_Both);
    EXPECT_EQ(step.GetPlayerFromTargetSide(Targets::Side_Friendly), Player_2);
    EXPECT_EQ(step.GetPlayerFromTargetSide(Targets::Side_Enemy), Player_1);
    EXPECT_EQ(step.GetPlayerFromTargetSide(Targets::Side_Context), Player_1);

    // A card played for the other player.
    Player player;
    player.SetPlayer(Player_1);
    PlayerTransaction transaction(player, PlayerTransaction::Transaction_Play, m_Card, nullptr, false);
    EXPECT_EQ(transaction.GetController(), Player_2);
    transaction.SetController(Player_1);
    step.SetPlayerTransaction(&transaction);
    EXPECT_EQ(step.GetController(), Player_1);

    step.SetIsCardCount(true, false);
    step.SetCardCountPlayer(Player_2);
    EXPECT_EQ(step.GetController(), Player_2);
}

TEST_F(TargetInfoTest, KindsOfSteps)
{
    struct Case
    {
        const char* xml;
        bool global;
        bool ongoing;
        bool cardAndPosition;
        bool subTransaction;
    } const cases[] = {
        {R"(<Target Zone="Battleground" Amount="all"><Effect Duration="Immediate"/></Target>)", true, false, false,
         false},
        {R"(<Target Zone="Battleground" Amount="allother"/>)", true, false, false, false},
        {R"(<Target Zone="Hero"/>)", true, false, false, false},
        {R"(<Target Zone="BattlegroundLine"/>)", true, false, false, false},
        {R"(<Target Zone="BattlegroundColumn"><Effect Duration="Permanent"/></Target>)", true, true, false, false},
        {R"(<Target Zone="Hand" Amount="1"><Effect Type="Play"/></Target>)", false, false, false, true},
        {R"(<Target Zone="Hand" Amount="1"><Effect Type="PlayFree"/></Target>)", false, false, false, true},
        {R"(<Target Zone="None"><Subgroup/></Target>)", false, false, false, true},
    };
    for (const Case& c : cases)
    {
        TargetInfoList list;
        Read(c.xml, list);
        const TargetInfo& step = *list.GetIndex(list.Size() - 1);
        EXPECT_EQ(step.IsGlobalTarget(), c.global) << c.xml;
        EXPECT_EQ(step.IsOngoing(), c.ongoing) << c.xml;
        EXPECT_EQ(step.IsCardAndPositionTransaction(), c.cardAndPosition) << c.xml;
        EXPECT_EQ(step.HasSubTransaction(), c.subTransaction) << c.xml;
        EXPECT_EQ(list.HasSubTransaction(), c.subTransaction) << c.xml;
        EXPECT_EQ(list.HasGlobalEffect(), c.global) << c.xml;
    }
    TargetInfoList nested;
    Read(R"(<Target Zone="None"><Subgroup><Target Zone="Hero"/></Subgroup></Target>)", nested);
    EXPECT_FALSE(nested.GetIndex(0)->IsGlobalTarget());
    EXPECT_TRUE(nested.GetIndex(0)->HasGlobalEffect()); // through its sub-targets
    EXPECT_TRUE(nested.HasGlobalEffect());

    TargetInfoList deploy;
    Read(R"(<Target Zone="Hand" Amount="1"><Effect Type="Deploy"/></Target>)", deploy);
    EXPECT_TRUE(deploy.GetIndex(0)->IsCardAndPositionTransaction());
    EXPECT_TRUE(deploy.GetIndex(1)->IsCardAndPositionTransaction());
}

TEST_F(TargetInfoTest, TheAmountOfAVariableIsItsValue)
{
    m_Card->SetCost(4);
    TargetInfoList list;
    Read(
        R"(<Target Zone="Hand" Amount="Variable3" AmountVisible="Variable3"><Variable3 Type="BaseCardCost"/></Target>)",
        list);
    const TargetInfo& step = *list.GetIndex(0);
    EXPECT_EQ(step.GetStoredNumberOfTarget(), TargetInfo::Target_Variable[2]);
    EXPECT_EQ(step.GetNumberOfTarget(), 4);
    EXPECT_EQ(step.GetNumberOfVisibleTarget(), 4u);
    EXPECT_TRUE(step.HasNumberOfTarget());

    VimbleTest::RecordingAssertHandler asserts;
    TargetInfo missing(m_Card);
    missing.SetNumberOfTarget(TargetInfo::Target_Variable[5]);
    EXPECT_EQ(missing.GetNumberOfTarget(), TargetInfo::Target_Variable[5]);
    EXPECT_EQ(asserts.ConditionsAndMessages(),
              std::vector<std::string>{"false / GameplayAssert: Invalid variable for target info. (Amount)\n"});
}

TEST_F(TargetInfoTest, WhatAStepHasToChoose)
{
    struct Case
    {
        const char* xml;
        bool hasNumber;
        bool noTarget;
        bool toChoose;
    } const cases[] = {
        {R"(<Target Zone="Hand" Amount="1"/>)", true, false, true},
        {R"(<Target Zone="Hand" Amount="255"/>)", true, false, true},
        {R"(<Target Zone="Hand" Amount="256"/>)", false, false, false},
        {R"(<Target Zone="Hand" Amount="0"/>)", false, false, false},
        {R"(<Target Zone="Hand" Amount="1" Random="True"/>)", true, false, false},
        {R"(<Target Zone="Hand" Amount="1" AutoTakeFirstInputs="True"/>)", true, false, false},
        {R"(<Target Zone="Hero" Side="Enemy" Amount="1"/>)", true, false, false},
        {R"(<Target Zone="Hero" Amount="1"/>)", true, false, true},
        {R"(<Target Zone="None"/>)", false, true, false},
        {R"(<Target Zone="None" Amount="self"/>)", false, false, false},
        {R"(<Target Zone="None" Amount="same"/>)", false, false, false},
        {R"(<Target Zone="None"><Effect Type="Look"/></Target>)", false, true, true},
    };
    for (const Case& c : cases)
    {
        TargetInfoList list;
        Read(c.xml, list);
        const TargetInfo& step = *list.GetIndex(0);
        EXPECT_EQ(step.HasNumberOfTarget(), c.hasNumber) << c.xml;
        EXPECT_EQ(step.HasNoTarget(), c.noTarget) << c.xml;
        EXPECT_EQ(step.HasTargetToChoose(), c.toChoose) << c.xml;
        EXPECT_EQ(step.MustSpecifyTarget(), c.toChoose) << c.xml;
    }
}

// [Lists]

TEST_F(TargetInfoTest, TemplateTargetsOfSelfLastStatic)
{
    TargetInfoList source;
    Read(R"(<Target Shape="Self" Zone="Battleground"/>)", source);
    Read(R"(<Target Shape="Self" Zone="Battleground"><Variable Type="HeroHP"/></Target>)", source);
    Read(R"(<Target Shape="AdjacentOnly" Zone="Battleground"/>)", source);
    TargetInfoList copy;
    copy.AddTemplateTargets(source);
    ASSERT_EQ(copy.Size(), 3u);
    EXPECT_EQ(copy.GetIndex(0)->GetEffects().Duration, Cards::Duration_Static);
    EXPECT_EQ(copy.GetIndex(1)->GetEffects().Duration, source.GetIndex(1)->GetEffects().Duration);
    EXPECT_EQ(copy.GetIndex(2)->GetEffects().Duration, source.GetIndex(2)->GetEffects().Duration);
    EXPECT_EQ(copy.GetIndex(2)->GetParentList(), &copy);
}

TEST_F(TargetInfoTest, ListWalks)
{
    TargetInfoList list;
    EXPECT_EQ(list.GetFirstVisibleTargetInfo(), nullptr);
    Read(R"(<Target Zone="Hand"/>)", list);
    Read(R"(<Target Zone="Hand"/>)", list);
    EXPECT_EQ(list.GetFirstVisibleTargetInfo(), list.GetIndex(0)); // all in the hand: the first
    Read(R"(<Target Zone="Graveyard"/>)", list);
    EXPECT_EQ(list.GetFirstVisibleTargetInfo(), list.GetIndex(2));

    EXPECT_EQ(list.GetNextTargetInfo(list.GetIndex(0)), list.GetIndex(1));
    EXPECT_EQ(list.GetNextTargetInfo(list.GetIndex(2)), nullptr);
    EXPECT_EQ(list.GetPreviousTargetInfo(list.GetIndex(0)), nullptr);
    EXPECT_EQ(list.GetPreviousTargetInfo(list.GetIndex(2)), list.GetIndex(1));
    const TargetInfo stranger;
    EXPECT_EQ(list.GetNextTargetInfo(&stranger), nullptr);
    EXPECT_EQ(list.GetPreviousTargetInfo(&stranger), nullptr);

    EXPECT_FALSE(list.HaveInputDone());
    EXPECT_EQ(list.GetFirstTarget(), nullptr);
    CardVector cards;
    cards.AddCard(m_Card);
    list.GetIndex(0)->AddInputList(&cards);
    EXPECT_TRUE(list.HaveInputDone());
    EXPECT_EQ(list.GetFirstTarget(), m_Card);
    EXPECT_TRUE(list.GetIndex(0)->HasInput(m_Card));
    list.ClearInput();
    EXPECT_FALSE(list.HaveInputDone());
    list.GetIndex(2)->SetCurrentOption(1);
    EXPECT_TRUE(list.HaveInputDone());
}
} // namespace
