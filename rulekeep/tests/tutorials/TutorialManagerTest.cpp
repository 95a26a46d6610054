#include "rulekeep/tutorials/TutorialManager.h"

#include "rulekeep/quill/Quill.h"
#include "rulekeep/rules/Rule.h"
#include "rulekeep/rules/RuleManager.h"
#include "rulekeep/rules/modifiers/RuleModifier.h"

#include "support/DataTextScope.h"

#include <gtest/gtest.h>

TEST(TutorialManagerTest, LeavingTheScriptedModeAppliesTheFirstActiveEndGameCondition)
{
    RulekeepTest::DataTextScope data;
    RulekeepTest::DataTextScope::Register("rules.xml", R"(<Rules>
        <Rule Name="Lesson"><RuleModifier Type="EndGameCondition" Value="OnTutorialHelpersDone"/></Rule>
    </Rules>)");
    ASSERT_TRUE(RuleManager::Instance()->Init());
    TutorialManager* const tutorials = TutorialManager::Instance();
    tutorials->SetScriptedMode(false);
    EXPECT_FALSE(Quill::Instance()->IsEnded()); // the rule is off

    RuleManager::Instance()->GetRule("Lesson")->SetActive(true);
    tutorials->SetScriptedMode(true);
    EXPECT_TRUE(tutorials->GetScriptedMode());
    EXPECT_FALSE(Quill::Instance()->IsEnded());
    tutorials->SetScriptedMode(false);
    EXPECT_TRUE(Quill::Instance()->IsEnded());
    EXPECT_EQ(Quill::Instance()->GetWinner(), Player_1);
    EXPECT_FALSE(RuleManager::Instance()->GetRule("Lesson")->GetModifiers()[0]->IsActive());
}
