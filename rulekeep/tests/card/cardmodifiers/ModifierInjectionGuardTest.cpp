// ModifierInjectionGuard: the process-wide pairs of running injections.
#include "rulekeep/card/cardmodifiers/ModifierInjectionGuard.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Only the addresses count: the guard never looks at what they point at.
const TargetInfo* const Step = reinterpret_cast<const TargetInfo*>(0x10);
const TargetInfo* const OtherStep = reinterpret_cast<const TargetInfo*>(0x20);
const Card* const Card1 = reinterpret_cast<const Card*>(0x30);
const Card* const Card2 = reinterpret_cast<const Card*>(0x40);
} // namespace

TEST(ModifierInjectionGuardTest, APairIsPresentFromItsAddingToItsRemoval)
{
    ModifierInjectionGuard::Add(Step, Card1);
    ModifierInjectionGuard::Add(Step, Card2);
    EXPECT_TRUE(ModifierInjectionGuard::Find(Step, Card1));
    EXPECT_TRUE(ModifierInjectionGuard::Find(Step, Card2));
    EXPECT_FALSE(ModifierInjectionGuard::Find(OtherStep, Card1));
    ModifierInjectionGuard::Remove(Step, Card1);
    EXPECT_FALSE(ModifierInjectionGuard::Find(Step, Card1));
    EXPECT_TRUE(ModifierInjectionGuard::Find(Step, Card2));
    ModifierInjectionGuard::Remove(Step, Card2);
    EXPECT_FALSE(ModifierInjectionGuard::Find(Step, Card2));
}

TEST(ModifierInjectionGuardTest, AddingAPresentPairOrRemovingAnAbsentOneIsReportedAndChangesNothing)
{
    VimbleTest::RecordingAssertHandler recorder;
    ModifierInjectionGuard::Add(Step, Card1);
    ModifierInjectionGuard::Add(Step, Card1);
    ModifierInjectionGuard::Remove(Step, Card1);
    EXPECT_FALSE(ModifierInjectionGuard::Find(Step, Card1)) << "one removal takes the pair out";
    ModifierInjectionGuard::Remove(Step, Card1);
    EXPECT_EQ(recorder.Conditions(), (std::vector<std::string>{"!Find(pTI, pCardToTest)", "Find(pTI, pCardToTest)"}));
    for (const VimbleTest::AssertRecord& record : recorder.Records())
        EXPECT_EQ(record.file, "card/cardmodifiers/cardmodifier");
}
