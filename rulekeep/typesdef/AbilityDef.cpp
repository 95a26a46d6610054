#include "rulekeep/typesdef/AbilityDef.h"

#include "vimble/core/Assert.h"
#include "vimble/string/Zar.h"

#include <iterator>

namespace
{
// One row per EAbility, in order. Bloodthirst's text holds two no-break
// spaces (Latin-1 0xA0), after "gains" and after "and".
constexpr AbilityDef AbilityTable[] = {
    {"Invalid", "Invalid", "Invalid. DO NOT USE", AT_Flag},
    {"AreaBlast", "Area Blast %i",
     "Do [X1] damages to all units adjacent to the attacked creature.  Also affect friendly creature.", AT_Int},
    {"Anchored", "Anchored", "This creature cannot move, change controller, be relocated or returned to hand.",
     AT_Flag},
    {"AttackAnywhere", "Attack Anywhere",
     "This creature can attack any other enemy creature, regardless of its position.  [THIS] can attack the enemy "
     "hero only if there's no creature in front of it.",
     AT_Flag},
    {"Berserk", "Berserk", "[THIS] must attack each turn if it is able to.", AT_Flag},
    {"Bloodthirst", "Bloodthirst %i",
     "When an enemy creature dies, this creature gains\xA0[X1] Enrage counter(s) giving +[1:ATK] and\xA0+[1:RET]. "
     "After this creature attacks, remove all Enrage counters from it.",
     AT_Int},
    {"CannotAttack", "Cannot Attack", "This creature cannot attack.", AT_Flag},
    {"Charge", "Charge", "When [THIS] attacks a creature, it also attacks the creature behind it.", AT_Flag},
    {"Crippling", "Crippling %i", "A creature damaged by [THIS] gets -[X1] [ATK] until the end of the turn.", AT_Int},
    {"DoubleAttack", "Double Attack", "This creature can attack twice each turn.", AT_Flag},
    {"Enrage", "Enrage %i",
     "When a friendly creature dies, put [X1] enrage counter on this creature.  [THIS] gain +1[SPACE][ATK] and "
     "+1[SPACE][RET] for each enrage counter on it.",
     AT_Int},
    {"Evade", "Evade", "When [THIS] is attacked, it moves to an adjacent empty space instead, if there is one.",
     AT_Flag},
    {"Fear", "Fear %i", "This creature cannot be attacked by a creature of [MIGHT] [X1] or less.", AT_Int},
    {"FireBurst", "Fire Burst %i", "When [THIS] attacks, it deals [X1] Fire damage to the attacked creature.", AT_Int},
    {"FocusedBlast", "Focused Blast %i", "When [THIS] attacks, it deals [X1] more damage to the attacked creature.",
     AT_Int},
    {"FrozenTouch", "Frozen Touch", "A creature damaged by [THIS] cannot attack during its controller's next turn.",
     AT_Flag},
    {"Heal", "Heal %i", "At the beginning of your turn, heal [X1] damage from each adjacent friendly creature.",
     AT_Int},
    {"Honor", "Honor %i", "Adjacent friendly creature gains +X [ATK] and +1 [RET].", AT_Int},
    {"Hypnotize", "Hypnotize", "A creature damaged by [THIS] cannot retaliate until the end of the turn.", AT_Flag},
    {"Income", "Income %i", "At the beginning of your supply phase, you gain [[X1]:RESOURCES].", AT_Int},
    {"ImmuneToRetaliate", "Immune to Retaliate", "No retaliate damage is dealt to [THIS].", AT_Flag},
    {"Incorporeal", "Incorporeal", "Combat damage dealt to [THIS] is reduced to 1.", AT_Flag},
    {"Infect", "Infect %i", "When [THIS] damages a creature, put [X1] infection counter(s) on it.", AT_Int},
    {"LifeDrain", "Life Drain %i", "When [THIS] deals damage, heal [X1] damage from it.", AT_Int},
    {"Lucky", "Lucky %i", "As long as [THIS] is in play, you have [X1] more [DESTINY] level.", AT_Int},
    {"MagicChannel", "Magic Channel %i", "As long as [THIS] is in play, you have [X1] more [MAGIC] level.", AT_Int},
    {"MagicResist", "Magic Resist", "Damage dealt to [THIS] by spells is halved, rounded down.", AT_Flag},
    {"MagicShield", "Magic Shield", "The first spell damage dealt to [THIS] each turn is prevented.", AT_Flag},
    {"Mending", "Mending", "At the end of your turn, heal all damage from [THIS].", AT_Flag},
    {"Outmaneuver", "Outmaneuver",
     "[THIS] can attack a creature of the back line even when a creature stands in front "
     "of it.",
     AT_Flag},
    {"Phased", "Phased", "[THIS] cannot be attacked or targeted until the beginning of your next turn.", AT_Flag},
    {"PreemptiveStrike", "Preemptive Strike",
     "When [THIS] is attacked, it retaliates before the attacker deals its "
     "damage.",
     AT_Flag},
    {"QuickAttack", "Quick Attack", "[THIS] can attack during the turn it is deployed.", AT_Flag},
    {"RangeReflect", "Range Reflect %i",
     "When a shooter deals damage to [THIS], [X1] of that damage is dealt back to the shooter.", AT_Int},
    {"Regenerate", "Regenerate %i", "At the beginning of your turn, heal [X1] damage from [THIS].", AT_Int},
    {"Retribution", "Retribution", "[THIS] retaliates even when the attack destroys it.", AT_Flag},
    {"Shockwave", "Shockwave %i",
     "When [THIS] attacks, it deals [X1] damage to each enemy creature in the line of the attacked creature.", AT_Int},
    {"SpellResist", "Spell Resist", "Damage dealt to [THIS] by each spell is reduced by 1.", AT_Flag},
    {"SpellShield", "Spell Shield", "[THIS] cannot be the target of spells.", AT_Flag},
    {"SweepAttack", "Sweep Attack", "When [THIS] attacks a creature, it also attacks the creatures on each side of it.",
     AT_Flag},
    {"Swift", "Swift", "[THIS] can move and attack during the same turn.", AT_Flag},
    {"Towering", "Towering", "[THIS] can only be attacked by flyers and shooters.", AT_Flag},
    {"FlyerGuard", "Flyer Guard %i",
     "Remove [X1] damage from combat damage dealt by flyer creatures to this creature and to each adjacent friendly "
     "creature.",
     AT_Int},
    {"MagicGuard", "Magic Guard %i",
     "Remove [X1] damage from combat damage dealt by magic creatures to this creature and to each adjacent friendly "
     "creature.",
     AT_Int},
    {"MeleeGuard", "Melee Guard %i",
     "Remove [X1] damage from combat damage dealt by melee creatures to this creature and to each adjacent friendly "
     "creature.",
     AT_Int},
    {"RangedGuard", "Ranged Guard %i",
     "Remove [X1] damage from combat damage dealt by ranged creatures to this creature and to each adjacent friendly "
     "creature.",
     AT_Int},
    {"AirWard", "Air Ward",
     "This creature cannot be the target of Air spells and is immune to the damage and effect of Air spells.", AT_Flag},
    {"DarkWard", "Dark Ward",
     "This creature cannot be the target of Dark spells and is immune to the damage and effect of Dark spells.",
     AT_Flag},
    {"EarthWard", "Earth Ward",
     "This creature cannot be the target of Earth spells and is immune to the damage and effect of Earth spells.",
     AT_Flag},
    {"EnemySpellWard", "Enemy Spell Ward",
     "This creature cannot be the target of spells your opponent controls and is immune to the damage and effect of "
     "spell that your opponent controls.",
     AT_Flag},
    {"FireWard", "Fire Ward",
     "This creature cannot be the target of Fire spells and is immune to the damage and effect of Fire spells.",
     AT_Flag},
    {"FortuneWard", "Fortune Ward",
     "This creature cannot be the target of fortune and is immune to the damage and effect of fortune.", AT_Flag},
    {"LightWard", "Light Ward",
     "This creature cannot be the target of Light spells and is immune to the damage and effect of Light spells.",
     AT_Flag},
    {"PrimeWard", "Prime Ward",
     "This creature cannot be the target of Prime spells and is immune to the damage and effect of Prime spells.",
     AT_Flag},
    {"WaterWard", "Water Ward",
     "This creature cannot be the target of Water spells and is immune to the damage and effect of Water spells.",
     AT_Flag},
    {"AirHeal", "Air Heal", "When air damage is dealt to this creature, heal it of the same amount instead.", AT_Flag},
    {"EarthHeal", "Earth Heal", "When earth damage is dealt to this creature, heal it by the same amount instead.",
     AT_Flag},
    {"FireHeal", "Fire Heal", "When fire damage is dealt to this creature, heal it of the same amount instead.",
     AT_Flag},
    {"WaterHeal", "Water Heal", "When water damage is dealt to this creature, heal it of the same amount instead.",
     AT_Flag},
    {"HeroAbilities", "", "", AT_Flag},
    {"AbsorbHeroDamage", "", "", AT_Int},
    {"Ambush", "", "", AT_Flag},
    {"AttackBackLine", "", "", AT_Flag},
    {"AttackWithRetaliate", "", "", AT_Flag},
    {"BanishOnTurnEnd", "", "", AT_Flag},
    {"BlockDeploy", "", "", AT_Flag},
    {"CannotAttackHero", "", "", AT_Flag},
    {"CannotMove", "", "", AT_Flag},
    {"DieOnDamage", "", "", AT_Flag},
    {"DieOnCombatDamage", "", "", AT_Flag},
    {"MeleeBlast", "", "", AT_Int},
    {"KillOnTurnEnd", "", "", AT_Flag},
    {"Replaceable", "", "", AT_Flag},
    {"ShuffleOnEnterGraveyard", "", "", AT_Flag},
    {"Switch", "", "", AT_Flag},
    {"Unblockable", "", "", AT_Flag},
};
static_assert(std::size(AbilityTable) == Ability_Count, "one row per ability");
} // namespace

const AbilityDef& AbilityDef::GetAbilityDefinition(EAbility ability)
{
    if (ability < 0 || ability >= Ability_Count)
    {
        Vimble::ReportAssert("ability >= 0 && ability < Ability_Count", "", "typesdef/abilitydef",
                             static_cast<Vimble::U32>(__LINE__), 0);
        return AbilityTable[Ability_Invalid];
    }
    return AbilityTable[ability];
}

EAbility AbilityDef::GetAbilityFromString(const char* name)
{
    if (!name)
        return Ability_Invalid;
    for (Vimble::S32 row = 0; row < Ability_Count; ++row)
    {
        if (Vimble::Zar::StringCompare(AbilityTable[row].m_pName, name, Vimble::Zar::CaseInsensitivePolicy{}) == 0)
            return static_cast<EAbility>(row);
    }
    return Ability_Invalid;
}
