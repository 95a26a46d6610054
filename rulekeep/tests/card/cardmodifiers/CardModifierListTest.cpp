#include "rulekeep/card/cardmodifiers/CardModifierList.h"

#include "rulekeep/card/CardSpell.h"

#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

TEST(CardModifierListTest, ACopyIsANewEntityOfTheSameCard)
{
    RulekeepTest::RulesLibraryScope rules;
    CardSpell card(GP_CARD_ID(1), "Spe_001");
    CardModifierList list;
    list.SetCard(&card);
    list.SetExpireOnEvents(false);

    const CardModifierList copy(list);
    EXPECT_NE(copy.GetUniqueID(), list.GetUniqueID());
    EXPECT_EQ(copy.GetCard(), &card);
    EXPECT_EQ(copy.GetParent(), &card);
    EXPECT_FALSE(copy.GetExpireOnEvents());
    EXPECT_TRUE(copy == list);

    CardModifierList assigned;
    const Vimble::U32 id = assigned.GetUniqueID();
    EXPECT_TRUE(assigned != list);
    assigned = list;
    EXPECT_TRUE(assigned == list);
    EXPECT_EQ(assigned.GetUniqueID(), id);
    EXPECT_EQ(assigned.GetParent(), &card);
}

TEST(CardModifierListTest, AbilitiesAndPlayEffectsThatTheModifiersGive)
{
    RulekeepTest::RulesLibraryScope rules;
    CardModifierList list;
    list.AddAbilityModifier(Ability_Switch, Cards::Duration_Static, false);
    list.AddAbilityModifier(Ability_Phased, Cards::Duration_UntilEndOfTurn, false);
    list.AddAbilityModifier(Ability_Anchored, Cards::Duration_Permanent, false);
    list.AddAbilityModifier(Ability_Anchored, Cards::Duration_UntilEndOfTurn, true);
    list.AddPlayEffectModifier(CardModifier_PlayEffect::Decoy, Cards::Duration_Static);
    struct Case
    {
        EAbility ability;
        bool skipStatic;
        bool expected;
    } const cases[] = {
        {Ability_Switch, false, true},    {Ability_Switch, true, false},       {Ability_Phased, true, true},
        {Ability_Anchored, false, false}, {Ability_Unblockable, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.HasAbility(c.ability, c.skipStatic), c.expected) << c.ability << " " << c.skipStatic;
    EXPECT_TRUE(list.HasPlayEffect(CardModifier_PlayEffect::Decoy, false));
    EXPECT_FALSE(list.HasPlayEffect(CardModifier_PlayEffect::Decoy, true));
    EXPECT_FALSE(list.HasPlayEffect(CardModifier_PlayEffect::Ward, false));

    // Copies carry them: the effective list starts from the card's own.
    CardModifierList effective;
    effective = list;
    EXPECT_TRUE(effective.HasAbility(Ability_Phased, false));
    EXPECT_TRUE(CardModifierList(list).HasPlayEffect(CardModifier_PlayEffect::Decoy, false));
}
