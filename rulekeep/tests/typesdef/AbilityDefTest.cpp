#include "rulekeep/typesdef/AbilityDef.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace
{
// The 76 names in table order.
const char* const Names[] = {
    "Invalid",
    "AreaBlast",
    "Anchored",
    "AttackAnywhere",
    "Berserk",
    "Bloodthirst",
    "CannotAttack",
    "Charge",
    "Crippling",
    "DoubleAttack",
    "Enrage",
    "Evade",
    "Fear",
    "FireBurst",
    "FocusedBlast",
    "FrozenTouch",
    "Heal",
    "Honor",
    "Hypnotize",
    "Income",
    "ImmuneToRetaliate",
    "Incorporeal",
    "Infect",
    "LifeDrain",
    "Lucky",
    "MagicChannel",
    "MagicResist",
    "MagicShield",
    "Mending",
    "Outmaneuver",
    "Phased",
    "PreemptiveStrike",
    "QuickAttack",
    "RangeReflect",
    "Regenerate",
    "Retribution",
    "Shockwave",
    "SpellResist",
    "SpellShield",
    "SweepAttack",
    "Swift",
    "Towering",
    "FlyerGuard",
    "MagicGuard",
    "MeleeGuard",
    "RangedGuard",
    "AirWard",
    "DarkWard",
    "EarthWard",
    "EnemySpellWard",
    "FireWard",
    "FortuneWard",
    "LightWard",
    "PrimeWard",
    "WaterWard",
    "AirHeal",
    "EarthHeal",
    "FireHeal",
    "WaterHeal",
    "HeroAbilities",
    "AbsorbHeroDamage",
    "Ambush",
    "AttackBackLine",
    "AttackWithRetaliate",
    "BanishOnTurnEnd",
    "BlockDeploy",
    "CannotAttackHero",
    "CannotMove",
    "DieOnDamage",
    "DieOnCombatDamage",
    "MeleeBlast",
    "KillOnTurnEnd",
    "Replaceable",
    "ShuffleOnEnterGraveyard",
    "Switch",
    "Unblockable",
};

const std::set<std::string> IntAbilities = {
    "AreaBlast",    "Bloodthirst",  "Crippling",    "Enrage",           "Fear",       "FireBurst",
    "FocusedBlast", "Heal",         "Honor",        "Income",           "Infect",     "LifeDrain",
    "Lucky",        "MagicChannel", "RangeReflect", "Regenerate",       "Shockwave",  "FlyerGuard",
    "MagicGuard",   "MeleeGuard",   "RangedGuard",  "AbsorbHeroDamage", "MeleeBlast",
};

// The internal name with a blank before each capital but the first.
std::string Spaced(const std::string& name)
{
    std::string spaced;
    for (size_t i = 0; i < name.size(); ++i)
    {
        if (i != 0 && std::isupper(static_cast<unsigned char>(name[i])))
            spaced += ' ';
        spaced += name[i];
    }
    return spaced;
}

const AbilityDef& Row(int row)
{
    return AbilityDef::GetAbilityDefinition(static_cast<EAbility>(row));
}
} // namespace

TEST(AbilityDefTest, TheTableHasSeventySixRowsWithTheirNamesAndValueKinds)
{
    static_assert(std::size(Names) == 76);
    ASSERT_EQ(Ability_Count, 76);
    ASSERT_EQ(IntAbilities.size(), 23u);
    for (int row = 0; row < Ability_Count; ++row)
    {
        SCOPED_TRACE(Names[row]);
        const AbilityDef& def = Row(row);
        EXPECT_STREQ(def.GetName(), Names[row]);
        EXPECT_EQ(def.GetType(), IntAbilities.count(Names[row]) ? AT_Int : AT_Flag);
    }
}

TEST(AbilityDefTest, DisplayFormatsSpellTheNameAndMarkTheValue)
{
    EXPECT_STREQ(Row(Ability_Invalid).GetDisplayFormat(), "Invalid");
    for (int row = 1; row <= 58; ++row)
    {
        SCOPED_TRACE(Names[row]);
        if (row == Ability_ImmuneToRetaliate)
            continue;
        const std::string expected = Spaced(Names[row]) + (IntAbilities.count(Names[row]) ? " %i" : "");
        EXPECT_EQ(Row(row).GetDisplayFormat(), expected);
        EXPECT_STRNE(Row(row).GetRulesText(), "");
    }
    EXPECT_STREQ(Row(Ability_ImmuneToRetaliate).GetDisplayFormat(), "Immune to Retaliate");
    for (int row = 59; row < Ability_Count; ++row)
    {
        SCOPED_TRACE(Names[row]);
        EXPECT_STREQ(Row(row).GetDisplayFormat(), "");
        EXPECT_STREQ(Row(row).GetRulesText(), "");
    }
    EXPECT_EQ(Row(Ability_AbsorbHeroDamage).GetType(), AT_Int);
    EXPECT_EQ(Row(Ability_MeleeBlast).GetType(), AT_Int);
}

TEST(AbilityDefTest, RulesTextsKeepTheirWording)
{
    struct Case
    {
        EAbility ability;
        const char* text;
    };
    const Case cases[] = {
        {Ability_Invalid, "Invalid. DO NOT USE"},
        {Ability_AreaBlast,
         "Do [X1] damages to all units adjacent to the attacked creature.  Also affect friendly creature."},
        {Ability_AttackAnywhere, "This creature can attack any other enemy creature, regardless of its position.  "
                                 "[THIS] can attack the enemy hero only if there's no creature in front of it."},
        {Ability_Bloodthirst, "When an enemy creature dies, this creature gains\xA0[X1] Enrage counter(s) giving "
                              "+[1:ATK] and\xA0+[1:RET]. After this creature attacks, remove all Enrage counters "
                              "from it."},
        {Ability_Enrage, "When a friendly creature dies, put [X1] enrage counter on this creature.  [THIS] gain "
                         "+1[SPACE][ATK] and +1[SPACE][RET] for each enrage counter on it."},
        {Ability_Honor, "Adjacent friendly creature gains +X [ATK] and +1 [RET]."},
        {Ability_Income, "At the beginning of your supply phase, you gain [[X1]:RESOURCES]."},
        {Ability_RangedGuard, "Remove [X1] damage from combat damage dealt by ranged creatures to this creature and "
                              "to each adjacent friendly creature."},
        {Ability_PrimeWard, "This creature cannot be the target of Prime spells and is immune to the damage and "
                            "effect of Prime spells."},
        {Ability_EarthHeal, "When earth damage is dealt to this creature, heal it by the same amount instead."},
        {Ability_FireHeal, "When fire damage is dealt to this creature, heal it of the same amount instead."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Names[c.ability]);
        EXPECT_STREQ(Row(c.ability).GetRulesText(), c.text);
    }
}

TEST(AbilityDefTest, NamesLookUpWithoutRegardToCase)
{
    struct Case
    {
        const char* name;
        EAbility ability;
    };
    const Case cases[] = {
        {"AreaBlast", Ability_AreaBlast}, {"areablast", Ability_AreaBlast},
        {"AREABLAST", Ability_AreaBlast}, {"Unblockable", Ability_Unblockable},
        {"waterward", Ability_WaterWard}, {"Invalid", Ability_Invalid},
        {"Flying", Ability_Invalid},      {"", Ability_Invalid},
        {"Area Blast", Ability_Invalid},  {nullptr, Ability_Invalid},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name ? c.name : "null");
        EXPECT_EQ(AbilityDef::GetAbilityFromString(c.name), c.ability);
    }
    for (int row = 0; row < Ability_Count; ++row)
        EXPECT_EQ(AbilityDef::GetAbilityFromString(Names[row]), row);
}

TEST(AbilityDefTest, AnAbilityOutsideTheTableGivesTheInvalidRow)
{
    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_EQ(&AbilityDef::GetAbilityDefinition(Ability_Count), &Row(Ability_Invalid));
    EXPECT_EQ(&AbilityDef::GetAbilityDefinition(static_cast<EAbility>(-1)), &Row(Ability_Invalid));
    EXPECT_EQ(asserts.Count(), 2u);
    EXPECT_TRUE(asserts.Saw("ability >= 0 && ability < Ability_Count"));
}
