// The vocabulary of the rules: one enumeration per concept of the card data
// (card types, factions, schools, unit types, zones, locations, sides, shapes,
// durations, trigger and variable kinds...). TypeHelper turns their keywords
// into these values and back. Bit enumerations combine with |, &, ~, |=, &=.
// Every one is 32-bit with the underlying type S32, as the host interface
// declares those it names (QuillForward.h).
#pragma once

#include "rulekeep/typesdef/BitEnumOperators.h"
#include "vimble/core/Types.h"

namespace Cards
{
// Card types (bits). The keyword of Type_Creature is "Unit".
enum Type : Vimble::S32
{
    Type_None = 0,
    Type_Hero = 1,
    Type_Creature = 2,
    Type_Spell = 4,
    Type_Fortune = 8,
    Type_Event = 16,
    Type_Building = 32,
    Type_All = 63,
    Type_Unknown = 0xF000, // an unknown keyword
};
QUILL_BIT_ENUM_OPERATORS(Type)

// Number of rows of the card-type table (TypeHelper::GetCardTypeByIndex).
constexpr Vimble::S32 CardTypeRowCount = 8;

enum Faction : Vimble::S32
{
    Faction_None = 0,
    Faction_Factionless = 1,
    Faction_Neutral = 2,
    Faction_Quorin = 4,
    Faction_Umbrack = 8,
    Faction_Dravelt = 16,
    Faction_Belmire = 32,
    Faction_Skorra = 64,
    Faction_Mortane = 128,
    Faction_Grakkor = 256,
    Faction_Ishven = 512,
    Faction_Fenwyr = 1024,
    Faction_All = 2047,
};
QUILL_BIT_ENUM_OPERATORS(Faction)

// Spell schools (bits).
enum School : Vimble::S32
{
    School_None = 0,
    School_Fire = 1,
    School_Air = 2,
    School_Water = 4,
    School_Earth = 8,
    School_Dark = 16,
    School_Light = 32,
    School_Prime = 64,
};
QUILL_BIT_ENUM_OPERATORS(School)

// Where a card lies (bits).
enum Location : Vimble::S32
{
    Loc_None = 0,
    Loc_Library = 1,
    Loc_Hand = 2,
    Loc_Graveyard = 4,
    Loc_Properties = 8,
    Loc_Events = 16,
    Loc_InPlay = 32,
    Loc_Banish = 64,
};
QUILL_BIT_ENUM_OPERATORS(Location)

enum Rarity : Vimble::S32
{
    Rarity_Common = 0,
    Rarity_Uncommon = 1,
    Rarity_Rare = 2,
    Rarity_Epic = 3,
    Rarity_Heroic = 4,
    Rarity_NotPlayable = 5,
};

// The states a card filter can ask for (bits).
enum Status : Vimble::S32
{
    Status_None = 0,
    Status_AttackedThisTurn = 1,
    Status_InHolderSinceYourLastTurn = 2,
    Status_InHolderThisTurn = 4,
    Status_NoAdjacent = 8,
    Status_NoFriendlyAdjacent = 16,
};
QUILL_BIT_ENUM_OPERATORS(Status)

// How long an effect or modifier lasts.
enum Duration : Vimble::S32
{
    Duration_None = 0,
    Duration_FromCondition = 1,
    Duration_Immediate = 2,
    Duration_Static = 3,
    Duration_Permanent = 4,
    Duration_UntilEndOfTurn = 5,
    Duration_UntilYourEndOfTurn = 6,
    Duration_UntilEnemyEndOfTurn = 7,
    Duration_UntilYourNextTurn = 8,
    Duration_UntilEnemyNextTurn = 9,
    Duration_UntilDamaged = 10,
    Duration_UntilDamagedAbsorbed = 11,
    Duration_UntilDamagedAbsorbedAtEndOfTurn = 12,
    Duration_UntilPlaySpellThisTurn = 13,
    Duration_UntilDeployThisTurn = 14,
    Duration_Repeatable = 15,
    // No keyword: the tick's check of the durations that a condition or turn
    // counters end.
    Duration_EndedByConditionOrCounters = 16,
};

// When a card planned for removal goes.
enum RemovalCondition : Vimble::S32
{
    RemovalCondition_None = 0,
    RemovalCondition_NextTick = 1,
    RemovalCondition_AfterRetaliation = 2, // a dying creature whose retaliation is still due
    RemovalCondition_EndOfTurn = 3,
};

// The duration kind a filter asks for.
enum DurationType : Vimble::S32
{
    DurationType_Any = 0,
    DurationType_Immediate = 1,
    DurationType_Ongoing = 2,
};
} // namespace Cards

namespace Unit
{
// Unit types (bits); a unit may carry several.
enum Type : Vimble::S32
{
    Type_None = 0,
    Type_Melee = 1,
    Type_Shooter = 2,
    Type_Flyer = 4,
    Type_Magic = 8,
    Type_NotGiven = 0xF000,
    Type_Any = 0xFFFF, // the include mask of a filter that names no unit type
};
QUILL_BIT_ENUM_OPERATORS(Type)
} // namespace Unit

namespace Zones
{
// The zone an effect looks into (bits). 16 has no keyword.
enum Zone : Vimble::S32
{
    Zone_None = 0,
    Zone_Battleground = 1,
    Zone_BattlegroundPosition = 2,
    Zone_BattlegroundColumn = 4,
    Zone_BattlegroundLine = 8,
    Zone_Events = 32,
    Zone_Graveyard = 64,
    Zone_Hand = 128,
    Zone_Hero = 256,
    Zone_Library = 512,
    Zone_Unknown = 0xF000,
};
QUILL_BIT_ENUM_OPERATORS(Zone)
} // namespace Zones

namespace Targets
{
enum Side : Vimble::S32
{
    Side_Any = 0,
    Side_Friendly = 1,
    Side_Enemy = 2,
    Side_Context = 3,
    Side_Unknown = 4,
};

enum Shape : Vimble::S32
{
    Shape_Self = 0,
    Shape_SelfAndAdjacent = 1,
    Shape_AdjacentOnly = 2,
    Shape_OccupantAndAdjacent = 3,
    Shape_None = 4, // attribute absent or keyword unknown
};
} // namespace Targets

// The operator of a card condition.
enum OperatorType : Vimble::S32
{
    Operator_None = 0,
    Operator_LesserThan = 1,
    Operator_LesserOrEqual = 2,
    Operator_GreaterThan = 3,
    Operator_EqualTo = 4,
    Operator_And = 5,
    Operator_Or = 6,
};

// The three resources and hero levels; indexes a Cards::Level.
enum ResourceType : Vimble::S32
{
    Resource_Might = 0,
    Resource_Magic = 1,
    Resource_Destiny = 2,
    Resource_None = 3,
};

// The line filter of a target.
enum BattlegroundLine : Vimble::S32
{
    BattlegroundLine_Front = 1,
    BattlegroundLine_Back = 2,
    BattlegroundLine_Both = 3, // no filter
};

// The kind of an effect variable.
enum VariableType : Vimble::S32
{
    VariableType_None = 0,
    VariableType_AbilityValue,
    VariableType_AttackerCount,
    VariableType_AttackerCountPerLine,
    VariableType_BaseCardCost,
    VariableType_CardAttack,
    VariableType_CardChildrenCount,
    VariableType_CardCost,
    VariableType_CardDamage,
    VariableType_CardHealth,
    VariableType_CardInGraveyardThisTurnCount,
    VariableType_CardInHandCount,
    VariableType_CardLevel,
    VariableType_CardPlayedCount,
    VariableType_CardRetaliation,
    VariableType_CardUnmodifiedAttack,
    VariableType_CounterCount,
    VariableType_HeroHP,
    VariableType_InPlayCounterCount,
    VariableType_Level,
    VariableType_LibraryTopCard,
    VariableType_OccupantCount,
    VariableType_Resources,
    VariableType_TargetCount,
    VariableType_UnitAttackCount,
    VariableType_UnitAttackHeroCount,
};

// The event a trigger listens for.
enum TriggerType : Vimble::S32
{
    TriggerType_None = 0,
    TriggerType_OnActionPhaseBegin,
    TriggerType_OnActionPhaseEnd,
    TriggerType_OnAmbush,
    TriggerType_OnCardAttach,
    TriggerType_OnCardDiscard,
    TriggerType_OnCardInGraveyard,
    TriggerType_OnCardMill,
    TriggerType_OnCardPlay,
    TriggerType_OnCardReturnToHandFromPlay,
    TriggerType_OnDamaged,
    TriggerType_OnDamageHero,
    TriggerType_OnDeploy,
    TriggerType_OnDeployThisLine,
    TriggerType_OnDeployThisRow,
    TriggerType_OnEnchantedCardDeath,
    TriggerType_OnEnchantedDamaged,
    TriggerType_OnEnchantedTurnBegin,
    TriggerType_OnMoveThisRow,
    TriggerType_OnOccupantCardDeath,
    TriggerType_OnOccupantCardDeathByDamage,
    TriggerType_OnPostAttack,
    TriggerType_OnPostAttackHero,
    TriggerType_OnPostAttackUnit,
    TriggerType_OnPostAttackThisRow,
    TriggerType_OnPreAttack,
    TriggerType_OnPreAttackUnit,
    TriggerType_OnPreAttackThisRow,
    TriggerType_OnRelocateThisRow,
    TriggerType_OnSupplyPhaseBegin,
    TriggerType_OnSupplyPhaseEnd,
    TriggerType_OnThisAttack,
    TriggerType_OnThisAttackUnit,
    TriggerType_OnThisAttackHero,
    TriggerType_OnThisCardDeath,
    TriggerType_OnThisCardDeathDuringSupplyPhase,
    TriggerType_OnThisCardDeploy,
    TriggerType_OnThisCardDiscarded,
    TriggerType_OnThisCardMill,
    TriggerType_OnThisCardLeavePlay,
    TriggerType_OnThisCardPlay,
    TriggerType_OnThisDamageAnything,
    TriggerType_OnThisDamageHero,
    TriggerType_OnThisDamageUnit,
    TriggerType_OnThisKillUnit,
    TriggerType_OnThisPostAttack,
    TriggerType_OnThisPostAttacked,
    TriggerType_OnTurnBegin,
    TriggerType_OnTurnEnd,
    TriggerType_OnUnitDeath,
    TriggerType_OnThisPostMove,
};
