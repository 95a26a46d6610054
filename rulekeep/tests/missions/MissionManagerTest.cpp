#include "rulekeep/missions/MissionManager.h"

#include "rulekeep/achievement/Condition.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/rules/Rule.h"
#include "rulekeep/rules/RuleManager.h"
#include "rulekeep/rules/modifiers/RuleModifier.h"
#include "rulekeep/staticdata/StaticDataManager.h"
#include "rulekeep/tutorials/TutorialManager.h"

#include "support/DataTextScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::DataTextScope;
using Vimble::U32;

namespace
{
constexpr const char* TwoMissions = R"(<Campaigns>
  <Campaign Name="C">
    <Missions>
      <Mission Name="M1"><Encounters>
        <Encounter Name="E1" DeckOpponent="x"><Rules><Rule Ref="Life"/><Rule Ref="Production"/></Rules></Encounter>
        <Encounter Name="E2" DeckOpponent="x"/>
      </Encounters></Mission>
      <Mission Name="M2"><Encounters>
        <Encounter Name="E3" DeckOpponent="x"><Rules><Rule Ref="Other"/></Rules></Encounter>
        <Encounter Name="E4" DeckOpponent="x"/>
      </Encounters></Mission>
    </Missions>
  </Campaign>
</Campaigns>)";

constexpr const char* ThreeRules = R"(<Rules>
  <Rule Name="Life"><RuleModifier Type="StartingLife" Player="0" Value="7"/></Rule>
  <Rule Name="Production"><RuleModifier Type="IncreaseResources" Player="1" Amount="3"/></Rule>
  <Rule Name="Other"><RuleModifier Type="IncreaseResources" Player="0" Amount="5"/></Rule>
</Rules>)";

class MissionManagerTest : public ::testing::Test
{
protected:
    void Load(const char* rules, const char* missions)
    {
        DataTextScope::Register("rules.xml", rules);
        DataTextScope::Register("missionlist.xml", missions);
        ASSERT_TRUE(Missions().Init());
    }

    static MissionManager& Missions() { return *MissionManager::Instance(); }
    static Mission* Element(const char* name) { return Missions().GetMissionElementByName(name); }
    static bool RuleIsOn(const char* name)
    {
        return RuleManager::Instance()->GetRule(name)->GetModifiers()[0]->IsActive();
    }

    DataTextScope m_Data;
};

size_t ConditionCount(const Vector<Mission*>& elements)
{
    size_t count = 0;
    for (U32 index = 0; index < elements.Size(); ++index)
        count += elements[index]->GetConditions().Size();
    return count;
}
} // namespace

TEST_F(MissionManagerTest, TheBuiltInCampaignsAreThoseOfTheTextAndEveryEncounterNamesDecksOfTheTable)
{
    // As the persistent managers start: the tutorial steps that encounters
    // name are read first, with the cards that the steps name.
    CardManager::Instance()->Init("");
    ASSERT_TRUE(TutorialManager::Instance()->Init(false));
    ASSERT_TRUE(Missions().Init());
    const std::string text = DataTextScope::BuiltIn("missionlist.xml");
    EXPECT_EQ(Missions().GetCampaigns().Size(), DataTextScope::CountMatches(text, R"(<Campaign\s)"));
    EXPECT_EQ(Missions().GetMissions().Size(), DataTextScope::CountMatches(text, R"(<Mission\s)"));
    EXPECT_EQ(Missions().GetEncounters().Size(), DataTextScope::CountMatches(text, R"(<Encounter\s)"));
    EXPECT_EQ(ConditionCount(Missions().GetCampaigns()) + ConditionCount(Missions().GetMissions()) +
                  ConditionCount(Missions().GetEncounters()),
              DataTextScope::CountMatches(text, R"(<Condition\s)"));
    EXPECT_GT(Missions().GetEncounters().Size(), 0u);

    std::vector<bool> typesUsed(6, false);
    for (const Vector<Mission*>* list :
         {&Missions().GetCampaigns(), &Missions().GetMissions(), &Missions().GetEncounters()})
    {
        for (U32 index = 0; index < list->Size(); ++index)
            for (U32 condition = 0; condition < (*list)[index]->GetConditions().Size(); ++condition)
                typesUsed[static_cast<size_t>((*list)[index]->GetConditions()[condition]->GetType())] = true;
    }
    const auto inTable = [](const char* name)
    { return StaticDataManager::GetInstance()->GetData(Vimble::VimbleStringA(name)) != nullptr; };
    const Vector<Mission*>& encounters = Missions().GetEncounters();
    for (U32 index = 0; index < encounters.Size(); ++index)
    {
        const Mission* const encounter = encounters[index];
        SCOPED_TRACE(encounter->GetName());
        EXPECT_TRUE(inTable(encounter->GetDeckOpponent()));
        EXPECT_TRUE(!encounter->IsDeckPlayerForced() || inTable(encounter->GetDeckPlayer()));
    }
    EXPECT_EQ(typesUsed, (std::vector<bool>{false, true, true, true, true, true}));
    for (const std::string& line : m_Data.LogLines())
        EXPECT_EQ(line.find("XML Parsing"), std::string::npos) << line;
}

TEST_F(MissionManagerTest, InitReadsTheDocumentOnceHoweverOftenItIsCalledOrReset)
{
    Load(ThreeRules, TwoMissions);
    const U32 rules = RuleManager::Instance()->GetRuleCount();
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_TRUE(Missions().Init());
        Missions().Reset();
        EXPECT_TRUE(Missions().Init());
        EXPECT_TRUE(RuleManager::Instance()->Init());
        EXPECT_EQ(Missions().GetCampaigns().Size(), 1u);
        EXPECT_EQ(Missions().GetMissions().Size(), 2u);
        EXPECT_EQ(Missions().GetEncounters().Size(), 4u);
        EXPECT_EQ(Element("C")->GetSubMissionsCount(), 2u);
        EXPECT_EQ(RuleManager::Instance()->GetRuleCount(), rules);
    }
    Missions().Shutdown();
    EXPECT_FALSE(Missions().IsLoaded());
    EXPECT_EQ(Element("E1"), nullptr);
    EXPECT_TRUE(Missions().Init());
    EXPECT_EQ(Missions().GetEncounters().Size(), 4u);
}

TEST_F(MissionManagerTest, AMissingCampaignsElementGivesNoElement)
{
    Load("<Rules/>", "<Other><Campaign Name=\"C\"/></Other>");
    EXPECT_TRUE(Missions().IsLoaded());
    EXPECT_TRUE(Missions().GetCampaigns().IsEmpty());
    EXPECT_EQ(Missions().GetFirstCampaign(), nullptr);
}

TEST_F(MissionManagerTest, LookupsByTypeOnlySeeTheirOwnMap)
{
    Load(ThreeRules, TwoMissions);
    const U32 m1 = Mission::GetIDFromName("M1");
    EXPECT_EQ(Missions().GetMissionElement(m1, Mission::MissionType_Encounter), nullptr);
    EXPECT_EQ(Missions().GetMissionElement(m1, Mission::MissionType_Mission), Element("M1"));
    EXPECT_EQ(Missions().GetMissionElement(m1, static_cast<Mission::MissionType>(9)), Element("M1"));
    EXPECT_NE(Missions().GetMissionElement(Mission::GetIDFromName("C")), nullptr);
    EXPECT_NE(Missions().GetMissionElement(Mission::GetIDFromName("E4")), nullptr);
    EXPECT_EQ(Missions().GetMissionElement(12345), nullptr);
    EXPECT_EQ(Missions().GetFirstCampaign(), Element("C"));
}

TEST_F(MissionManagerTest, TheFirstEncounterSearchNeverLooksAtTheLastEncounter)
{
    Load(ThreeRules, TwoMissions);
    Element("E2")->SetState(Mission::MissionState_Unlocked);
    Element("E4")->SetState(Mission::MissionState_Unlocked);
    EXPECT_EQ(Missions().GetFirstEncounter(Mission::MissionState_Unlocked), Element("E2"));
    Element("E2")->SetState(Mission::MissionState_Locked);
    EXPECT_EQ(Missions().GetFirstEncounter(Mission::MissionState_Unlocked), nullptr);
    EXPECT_EQ(Missions().GetFirstEncounter(Mission::MissionState_Locked), Element("E2"));
}

TEST_F(MissionManagerTest, TheLatestEncounterCanSkipTheFirstEncounterOfEachMission)
{
    Load(ThreeRules, TwoMissions);
    Element("E3")->SetState(Mission::MissionState_Completed);
    EXPECT_EQ(Missions().GetLatestEncounter(Mission::MissionState_Completed, false), Element("E3"));
    EXPECT_EQ(Missions().GetLatestEncounter(Mission::MissionState_Completed, true), nullptr);
    Element("E2")->SetState(Mission::MissionState_Completed);
    EXPECT_EQ(Missions().GetLatestEncounter(Mission::MissionState_Completed, true), Element("E2"));
    EXPECT_EQ(Missions().GetLatestEncounter(Mission::MissionStateMask_Acknowledged, false), Element("E3"));

    Vector<Mission*> completed;
    Missions().GetEncountersInState(completed, Mission::MissionState_Completed);
    ASSERT_EQ(completed.Size(), 2u);
    EXPECT_LT(completed[0]->GetID(), completed[1]->GetID());
}

TEST_F(MissionManagerTest, SelectingAnEncounterSwitchesOnlyItsRulesOnAndMakesItActive)
{
    Load(ThreeRules, TwoMissions);
    RuleManager::Instance()->GetRule("Other")->SetActive(true);
    ASSERT_TRUE(Missions().SelectMissionElementByName("E1"));
    EXPECT_TRUE(RuleIsOn("Life"));
    EXPECT_TRUE(RuleIsOn("Production"));
    EXPECT_FALSE(RuleIsOn("Other"));
    EXPECT_EQ(Missions().GetActiveEncounter(), Element("E1"));
    EXPECT_EQ(Missions().GetRulesElement(), Element("E1"));

    Missions().ApplyMissionRules();
    EXPECT_EQ(Quill::Instance()->GetPlayer(Player_2)->GetResourcesProduction(), 3);
    EXPECT_EQ(Quill::Instance()->GetPlayer(Player_1)->GetResourcesProduction(), 0);

    EXPECT_FALSE(Missions().SelectMissionElement(12345));
    EXPECT_TRUE(RuleIsOn("Life"));
    EXPECT_EQ(Missions().GetRulesElement(), nullptr);
    Missions().ApplyMissionRules();
    EXPECT_EQ(Quill::Instance()->GetPlayer(Player_2)->GetResourcesProduction(), 3);

    ASSERT_TRUE(Missions().SelectMissionElementByName("M2"));
    EXPECT_FALSE(RuleIsOn("Life"));
    EXPECT_EQ(Missions().GetActiveMission(), Element("M2"));
    EXPECT_EQ(Missions().GetActiveEncounter(), Element("E1"));
}

TEST_F(MissionManagerTest, TheEndOfADuelForgetsTheSelectedAndActiveElements)
{
    Load(ThreeRules, TwoMissions);
    ASSERT_TRUE(Missions().SelectMissionElementByName("E3"));
    Missions().SetActiveMissionElement(Mission::GetIDFromName("C"));
    Missions().SetActiveMission(Mission::GetIDFromName("M2"));
    Quill::ShutDown();
    EXPECT_EQ(Missions().GetRulesElement(), nullptr);
    EXPECT_EQ(Missions().GetActiveCampaign(), nullptr);
    EXPECT_EQ(Missions().GetActiveMission(), nullptr);
    EXPECT_EQ(Missions().GetActiveEncounter(), nullptr);
    EXPECT_TRUE(Missions().IsLoaded());
    EXPECT_FALSE(RuleIsOn("Other")); // the entity registry's end switched every modifier off
}

TEST_F(MissionManagerTest, ADocumentThatIsNotWellFormedIsReportedAndReadAgainLater)
{
    DataTextScope::Register("rules.xml", "<Rules/>");
    DataTextScope::Register("missionlist.xml", "<Campaigns><Campaign Name=\"C\"></Campaigns>");
    {
        VimbleTest::RecordingAssertHandler asserts;
        EXPECT_FALSE(Missions().Init());
        EXPECT_EQ(asserts.Count(), 1u);
    }
    EXPECT_FALSE(Missions().IsLoaded());
    EXPECT_TRUE(Missions().GetCampaigns().IsEmpty());
    DataTextScope::Register("missionlist.xml", "<Campaigns><Campaign Name=\"C\"/></Campaigns>");
    EXPECT_TRUE(Missions().Init());
    EXPECT_EQ(Missions().GetCampaigns().Size(), 1u);
}
