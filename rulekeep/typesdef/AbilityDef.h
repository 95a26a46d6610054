// The ability table: the 76 abilities of creatures, heroes and buildings
// (EAbility, in table order) with their internal names (the words of the card
// data), English display formats and rules texts, and whether each carries an
// integer value. Constant after load; the host reads rows through
// Quill_Game_GetAbilityDef, so the row layout is part of the interface.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "vimble/core/Types.h"

enum EAbility : Vimble::S32
{
    Ability_Invalid = 0,
    Ability_AreaBlast,
    Ability_Anchored,
    Ability_AttackAnywhere,
    Ability_Berserk,
    Ability_Bloodthirst,
    Ability_CannotAttack,
    Ability_Charge,
    Ability_Crippling,
    Ability_DoubleAttack,
    Ability_Enrage,
    Ability_Evade,
    Ability_Fear,
    Ability_FireBurst,
    Ability_FocusedBlast,
    Ability_FrozenTouch,
    Ability_Heal,
    Ability_Honor,
    Ability_Hypnotize,
    Ability_Income,
    Ability_ImmuneToRetaliate,
    Ability_Incorporeal,
    Ability_Infect,
    Ability_LifeDrain,
    Ability_Lucky,
    Ability_MagicChannel,
    Ability_MagicResist,
    Ability_MagicShield,
    Ability_Mending,
    Ability_Outmaneuver,
    Ability_Phased,
    Ability_PreemptiveStrike,
    Ability_QuickAttack,
    Ability_RangeReflect,
    Ability_Regenerate,
    Ability_Retribution,
    Ability_Shockwave,
    Ability_SpellResist,
    Ability_SpellShield,
    Ability_SweepAttack,
    Ability_Swift,
    Ability_Towering,
    Ability_FlyerGuard,
    Ability_MagicGuard,
    Ability_MeleeGuard,
    Ability_RangedGuard,
    Ability_AirWard, // the nine wards run from AirWard to WaterWard
    Ability_DarkWard,
    Ability_EarthWard,
    Ability_EnemySpellWard,
    Ability_FireWard,
    Ability_FortuneWard,
    Ability_LightWard,
    Ability_PrimeWard,
    Ability_WaterWard,
    Ability_AirHeal,
    Ability_EarthHeal,
    Ability_FireHeal,
    Ability_WaterHeal,
    Ability_HeroAbilities,
    Ability_AbsorbHeroDamage,
    Ability_Ambush,
    Ability_AttackBackLine,
    Ability_AttackWithRetaliate,
    Ability_BanishOnTurnEnd,
    Ability_BlockDeploy,
    Ability_CannotAttackHero,
    Ability_CannotMove,
    Ability_DieOnDamage,
    Ability_DieOnCombatDamage,
    Ability_MeleeBlast,
    Ability_KillOnTurnEnd,
    Ability_Replaceable,
    Ability_ShuffleOnEnterGraveyard,
    Ability_Switch,
    Ability_Unblockable,
    Ability_Count, // 76
};

enum AbilityType : Vimble::S32
{
    AT_Flag = 1, // no value
    AT_Int = 2,  // carries an integer value
};

// One row of the table. The texts are constants of the library.
struct QUILL_API AbilityDef
{
    const char* m_pName;          // unique; the keyword of the card data
    const char* m_pDisplayFormat; // "%i" marks where an AT_Int value goes
    const char* m_pRulesText;
    AbilityType m_eType;

    const char* GetName() const { return m_pName; }
    const char* GetDisplayFormat() const { return m_pDisplayFormat; }
    const char* GetRulesText() const { return m_pRulesText; }
    AbilityType GetType() const { return m_eType; }

    // The row of ability; a value outside the table is reported and gives the
    // row of Ability_Invalid.
    static const AbilityDef& GetAbilityDefinition(EAbility ability);

    // The ability whose name equals name without regard to case, searching the
    // rows in order; an unknown or null name gives Ability_Invalid, silently.
    static EAbility GetAbilityFromString(const char* name);
};
