#include "rulekeep/staticdata/StaticDataManager.h"

#include "rulekeep/staticdata/StaticDataTexts.h"

#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using RulekeepTest::RulesLibraryScope;
using Vimble::VimbleStringA;
using VimbleTest::RecordingAssertHandler;
using VimbleTest::RecordingMemoryHook;

namespace
{
// The 83 names of the built-in texts in registration order, built from the
// naming rules of each group.
std::vector<std::string> ExpectedNames()
{
    std::vector<std::string> names;
    for (int mission = 1; mission <= 5; ++mission)
    {
        for (int encounter = 1; encounter <= (mission == 5 ? 6 : 4); ++encounter)
            names.push_back("C1M" + std::to_string(mission) + "E" + std::to_string(encounter) + "_Opponent.txt");
    }
    names.push_back("cards_b01.xml");
    for (const char* suffix : {"b01_1", "b01_2", "b01_3", "npl", "rew"})
        names.push_back(std::string("cards_") + suffix + ".xml");
    for (int set = 1; set <= 4; ++set)
    {
        const std::string prefix = "cards_s0" + std::to_string(set);
        names.push_back(prefix + ".xml");
        for (int part = 1; part <= 3; ++part)
            names.push_back(prefix + "_" + std::to_string(part) + ".xml");
    }
    names.push_back("cards_set.txt");
    for (int encounter = 1; encounter <= 6; ++encounter)
    {
        names.push_back("deckC1M0E" + std::to_string(encounter) + ".txt");
        names.push_back("deckC1M0E" + std::to_string(encounter) + "AI.txt");
    }
    for (const char* script : {"C1M0E1_Script.txt", "C1M0E2_Script.txt", "C1M0E4_Script.txt"})
        names.push_back(script);
    for (const char* deck : {"deckMission1.txt", "deckMission1AI.txt", "deckMission2.txt", "deckMission2AI.txt",
                             "missionlist.xml", "MissionZero_deck1.txt", "MissionZero_deck2.txt", "rules.xml"})
        names.push_back(deck);
    for (int starter = 1; starter <= 6; ++starter)
        names.push_back("starter" + std::to_string(starter) + ".txt");
    for (const char* name : {"tutorials.xml", "tutorials_1.xml", "english.txt", "equivalence.txt", "french.txt",
                             "german.txt", "italian.txt", "polish.txt", "spanish.txt"})
        names.push_back(name);
    return names;
}

const char* GetData(const char* name)
{
    return StaticDataManager::GetInstance()->GetData(VimbleStringA(name));
}
} // namespace

TEST(StaticDataManagerTest, TheBuiltInTextsAreTheEightyThreeNamesInTableOrder)
{
    std::vector<std::string> names;
    for (Vimble::U32 index = 0; index < g_StaticDataTextCount; ++index)
        names.emplace_back(g_StaticDataTexts[index].m_pName);
    EXPECT_EQ(names.size(), 83u);
    EXPECT_EQ(names, ExpectedNames());
}

TEST(StaticDataManagerTest, EachBuiltInNameGivesItsTextAndAnyOtherNameNull)
{
    RulesLibraryScope rules;
    StaticDataManager::CreateInstance();
    for (const std::string& name : ExpectedNames())
    {
        const char* const text = GetData(name.c_str());
        ASSERT_NE(text, nullptr) << name;
        EXPECT_GT(std::string(text).size(), 0u) << name;
    }
    for (Vimble::U32 index = 0; index < g_StaticDataTextCount; ++index)
        EXPECT_EQ(GetData(g_StaticDataTexts[index].m_pName), g_StaticDataTexts[index].m_pText);

    for (const char* other : {"", "Rules.xml", "rules.xml ", "cards_s05.xml", "cards_set", "DevData/rules.xml"})
        EXPECT_EQ(GetData(other), nullptr) << other;
}

TEST(StaticDataManagerTest, TheCardSetListIsItsSevenLines)
{
    RulesLibraryScope rules;
    StaticDataManager::CreateInstance();
    EXPECT_STREQ(GetData("cards_set.txt"), "npl\n"
                                           "b01,b01_1,b01_2,b01_3\n"
                                           "rew\n"
                                           "s01,s01_1,s01_2,s01_3\n"
                                           "s02,s02_1,s02_2,s02_3\n"
                                           "s03,s03_1,s03_2,s03_3\n"
                                           "s04,s04_1,s04_2,s04_3\n");
}

TEST(StaticDataManagerTest, ARegisteredTextIsACopyThatHidesTheBuiltInOneOfThatNameOnly)
{
    RulesLibraryScope rules;
    StaticDataManager::CreateInstance();
    const char* const builtIn = GetData("cards_b01.xml");
    {
        const auto text = std::make_unique<std::string>("<Cards><Card/></Cards>");
        StaticDataManager::GetInstance()->RegisterDynamicData("cards_b01.xml", text->c_str());
        EXPECT_NE(GetData("cards_b01.xml"), text->c_str());
    } // the caller's text may go right after the call
    EXPECT_STREQ(GetData("cards_b01.xml"), "<Cards><Card/></Cards>");
    EXPECT_EQ(GetData("Cards_b01.xml"), nullptr);
    EXPECT_EQ(GetData("cards_b01_1.xml"), g_StaticDataTexts[23].m_pText);
    EXPECT_NE(builtIn, nullptr);
}

TEST(StaticDataManagerTest, ASecondRegistrationReplacesTheFirstAndReleasesItsCopy)
{
    RulesLibraryScope rules;
    StaticDataManager::CreateInstance();
    StaticDataManager::GetInstance()->RegisterDynamicData("rules.xml", "first");
    const void* const firstCopy = GetData("rules.xml");
    // Only the second registration's frees: a block freed before it may hold its copy now.
    RecordingMemoryHook hook;
    StaticDataManager::GetInstance()->RegisterDynamicData("rules.xml", "second");
    EXPECT_STREQ(GetData("rules.xml"), "second");

    std::vector<const void*> freed;
    for (const VimbleTest::HookCall& call : hook.Calls())
    {
        if (call.slot == "Free")
            freed.push_back(call.pointer);
    }
    EXPECT_EQ(std::count(freed.begin(), freed.end(), firstCopy), 1);
    EXPECT_EQ(std::count(freed.begin(), freed.end(), GetData("rules.xml")), 0);
}

TEST(StaticDataManagerTest, CopiesAreTaggedWithTheTableAndFreedWithIt)
{
    RulesLibraryScope rules;
    StaticDataManager::CreateInstance();
    RecordingMemoryHook hook;
    StaticDataManager::GetInstance()->RegisterDynamicData("english.txt", "word\n");
    const void* const copy = GetData("english.txt");
    ASSERT_FALSE(hook.Calls().empty());
    EXPECT_EQ(hook.Calls()[0].tag, "QUILL::StaticDataManager");
    EXPECT_EQ(hook.Calls()[0].size, 6u);

    StaticDataManager::DestroyInstance();
    EXPECT_EQ(StaticDataManager::GetInstance(), nullptr);
    bool copyFreed = false;
    for (const VimbleTest::HookCall& call : hook.Calls())
        copyFreed = copyFreed || (call.slot == "Free" && call.pointer == copy);
    EXPECT_TRUE(copyFreed);
}

TEST(StaticDataManagerTest, TheEmptyNameHoldsATextOnlyWhenOneWasRegisteredUnderIt)
{
    RulesLibraryScope rules;
    StaticDataManager::CreateInstance();
    EXPECT_EQ(GetData(""), nullptr);
    StaticDataManager::GetInstance()->RegisterDynamicData("", "");
    EXPECT_STREQ(GetData(""), "");
}

TEST(StaticDataManagerTest, ANullNameOrTextIsReportedAndChangesNothing)
{
    RulesLibraryScope rules;
    StaticDataManager::CreateInstance();
    RecordingAssertHandler recorder;
    StaticDataManager::GetInstance()->RegisterDynamicData(nullptr, "text");
    StaticDataManager::GetInstance()->RegisterDynamicData("rules.xml", nullptr);
    EXPECT_EQ(recorder.Conditions(), (std::vector<std::string>{"name != nullptr", "text != nullptr"}));
    EXPECT_EQ(GetData("rules.xml"), g_StaticDataTexts[67].m_pText);
}

TEST(StaticDataManagerTest, ASecondCreationIsReportedAndKeepsTheFirstTable)
{
    RulesLibraryScope rules;
    StaticDataManager::CreateInstance();
    StaticDataManager* const first = StaticDataManager::GetInstance();
    first->RegisterDynamicData("rules.xml", "kept");
    RecordingAssertHandler recorder;
    StaticDataManager::CreateInstance();
    EXPECT_EQ(recorder.Conditions(), (std::vector<std::string>{"ms_pInstance == nullptr"}));
    EXPECT_EQ(StaticDataManager::GetInstance(), first);
    EXPECT_STREQ(GetData("rules.xml"), "kept");
}
