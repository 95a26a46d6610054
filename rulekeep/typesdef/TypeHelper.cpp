// Index
//   [Tables]     the keyword tables, in row order
//   [Words]      lookups of one word with their reports
//   [Keywords]   single keywords and lists
//   [Names]      values to keywords
//   [Readers]    attribute readers of card data elements
#include "rulekeep/typesdef/TypeHelper.h"

#include "rulekeep/card/CardManager.h"
#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/typesdef/KeywordList.h"
#include "rulekeep/typesdef/KeywordRow.h"
#include "vimble/core/Assert.h"
#include "vimble/string/Zar.h"

#include <rapidxml.hpp>

#include <iterator>

namespace TypeHelper
{
namespace
{
constexpr const char* SourceUnit = "typesdef/typehelper";

// ---------------------------------------------------------------------------
// [Tables]
// ---------------------------------------------------------------------------

// Row order is fixed: GetCardTypeByIndex and the players' played-card
// counters work by row.
const KeywordRow<Cards::Type> CardTypeTable[] = {
    {Cards::Type_None, "None"},       {Cards::Type_Hero, "Hero"},         {Cards::Type_Creature, "Unit"},
    {Cards::Type_Fortune, "Fortune"}, {Cards::Type_Building, "Building"}, {Cards::Type_Event, "Event"},
    {Cards::Type_Spell, "Spell"},     {Cards::Type_All, "All"},
};
static_assert(std::size(CardTypeTable) == Cards::CardTypeRowCount);

// The last two rows are in this order: 1024 before 512.
const KeywordRow<Cards::Faction> FactionTable[] = {
    {Cards::Faction_Factionless, "Factionless"}, {Cards::Faction_Neutral, "Neutral"},
    {Cards::Faction_Quorin, "Quorin"},           {Cards::Faction_Umbrack, "Umbrack"},
    {Cards::Faction_Dravelt, "Dravelt"},         {Cards::Faction_Belmire, "Belmire"},
    {Cards::Faction_Skorra, "Skorra"},           {Cards::Faction_Mortane, "Mortane"},
    {Cards::Faction_Grakkor, "Grakkor"},         {Cards::Faction_Fenwyr, "Fenwyr"},
    {Cards::Faction_Ishven, "Ishven"},
};

const KeywordRow<Cards::School> SchoolTable[] = {
    {Cards::School_Fire, "Fire"},   {Cards::School_Air, "Air"},   {Cards::School_Water, "Water"},
    {Cards::School_Earth, "Earth"}, {Cards::School_Dark, "Dark"}, {Cards::School_Light, "Light"},
    {Cards::School_Prime, "Prime"},
};

const KeywordRow<Unit::Type> UnitTypeTable[] = {
    {Unit::Type_None, "None"},   {Unit::Type_Melee, "Melee"}, {Unit::Type_Shooter, "Shooter"},
    {Unit::Type_Flyer, "Flyer"}, {Unit::Type_Magic, "Magic"},
};

const KeywordRow<Zones::Zone> ZoneTable[] = {
    {Zones::Zone_None, "None"},
    {Zones::Zone_Battleground, "Battleground"},
    {Zones::Zone_BattlegroundPosition, "BattlegroundPosition"},
    {Zones::Zone_BattlegroundColumn, "BattlegroundColumn"},
    {Zones::Zone_BattlegroundLine, "BattlegroundLine"},
    {Zones::Zone_Events, "Events"},
    {Zones::Zone_Graveyard, "Graveyard"},
    {Zones::Zone_Hand, "Hand"},
    {Zones::Zone_Hero, "Hero"},
    {Zones::Zone_Library, "Library"},
};

// "Target" is read as InPlay.
const KeywordRow<Cards::Location> LocationTable[] = {
    {Cards::Loc_Library, "Library"}, {Cards::Loc_Hand, "Hand"},     {Cards::Loc_Graveyard, "Graveyard"},
    {Cards::Loc_Events, "Events"},   {Cards::Loc_InPlay, "InPlay"}, {Cards::Loc_InPlay, "Target"},
    {Cards::Loc_Banish, "Banish"},
};

const KeywordRow<Targets::Side> SideTable[] = {
    {Targets::Side_Any, "Any"},
    {Targets::Side_Friendly, "Friendly"},
    {Targets::Side_Enemy, "Enemy"},
    {Targets::Side_Context, "Context"},
};

const KeywordRow<Targets::Shape> ShapeTable[] = {
    {Targets::Shape_Self, "Self"},
    {Targets::Shape_SelfAndAdjacent, "SelfAndAdjacent"},
    {Targets::Shape_AdjacentOnly, "AdjacentOnly"},
    {Targets::Shape_OccupantAndAdjacent, "OccupantAndAdjacent"},
};

const KeywordRow<OperatorType> OperatorTable[] = {
    {Operator_None, "None"},
    {Operator_LesserThan, "LesserThan"},
    {Operator_LesserOrEqual, "LesserOrEqual"},
    {Operator_GreaterThan, "GreaterThan"},
    {Operator_EqualTo, "EqualTo"},
    {Operator_And, "And"},
    {Operator_Or, "Or"},
};

const KeywordRow<Cards::Rarity> RarityTable[] = {
    {Cards::Rarity_Common, "Common"}, {Cards::Rarity_Uncommon, "Uncommon"}, {Cards::Rarity_Rare, "Rare"},
    {Cards::Rarity_Epic, "Epic"},     {Cards::Rarity_Heroic, "Heroic"},     {Cards::Rarity_NotPlayable, "NotPlayable"},
};

const KeywordRow<ResourceType> ResourceTable[] = {
    {Resource_Might, "Might"},
    {Resource_Magic, "Magic"},
    {Resource_Destiny, "Destiny"},
};

const KeywordRow<Cards::Status> StatusTable[] = {
    {Cards::Status_AttackedThisTurn, "AttackedThisTurn"},
    {Cards::Status_InHolderSinceYourLastTurn, "InHolderSinceYourLastTurn"},
    {Cards::Status_InHolderThisTurn, "InHolderThisTurn"},
    {Cards::Status_NoAdjacent, "NoAdjacent"},
    {Cards::Status_NoFriendlyAdjacent, "NoFriendlyAdjacent"},
};

const KeywordRow<BattlegroundLine> LineTable[] = {
    {BattlegroundLine_Front, "Front"},
    {BattlegroundLine_Back, "Back"},
};

const KeywordRow<Cards::DurationType> DurationTypeTable[] = {
    {Cards::DurationType_Immediate, "Immediate"},
    {Cards::DurationType_Ongoing, "Ongoing"},
};

// The names of the eight effect variables of a step or card, in slot order.
const KeywordRow<Vimble::S32> VariableNameTable[] = {
    {0, "variable"},  {1, "variable2"}, {2, "variable3"}, {3, "variable4"},
    {4, "variable5"}, {5, "variable6"}, {6, "variable7"}, {7, "variable8"},
};

const KeywordRow<VariableType> VariableTypeTable[] = {
    {VariableType_AbilityValue, "AbilityValue"},
    {VariableType_AttackerCount, "AttackerCount"},
    {VariableType_AttackerCountPerLine, "AttackerCountPerLine"},
    {VariableType_BaseCardCost, "BaseCardCost"},
    {VariableType_CardAttack, "CardAttack"},
    {VariableType_CardChildrenCount, "CardChildrenCount"},
    {VariableType_CardCost, "CardCost"},
    {VariableType_CardDamage, "CardDamage"},
    {VariableType_CardHealth, "CardHealth"},
    {VariableType_CardInGraveyardThisTurnCount, "CardInGraveyardThisTurnCount"},
    {VariableType_CardInHandCount, "CardInHandCount"},
    {VariableType_CardLevel, "CardLevel"},
    {VariableType_CardPlayedCount, "CardPlayedCount"},
    {VariableType_CardRetaliation, "CardRetaliation"},
    {VariableType_CardUnmodifiedAttack, "CardUnmodifiedAttack"},
    {VariableType_CounterCount, "CounterCount"},
    {VariableType_HeroHP, "HeroHP"},
    {VariableType_InPlayCounterCount, "InPlayCounterCount"},
    {VariableType_Level, "Level"},
    {VariableType_LibraryTopCard, "LibraryTopCard"},
    {VariableType_OccupantCount, "OccupantCount"},
    {VariableType_Resources, "Resources"},
    {VariableType_TargetCount, "TargetCount"},
    {VariableType_UnitAttackCount, "UnitAttackCount"},
    {VariableType_UnitAttackHeroCount, "UnitAttackHeroCount"},
};

// Matched exactly, case included.
const KeywordRow<Cards::Duration> DurationTable[] = {
    {Cards::Duration_FromCondition, "FromCondition"},
    {Cards::Duration_Immediate, "Immediate"},
    {Cards::Duration_Static, "Static"},
    {Cards::Duration_Permanent, "Permanent"},
    {Cards::Duration_UntilEndOfTurn, "UntilEndOfTurn"},
    {Cards::Duration_UntilYourEndOfTurn, "UntilYourEndOfTurn"},
    {Cards::Duration_UntilEnemyEndOfTurn, "UntilEnemyEndOfTurn"},
    {Cards::Duration_UntilYourNextTurn, "UntilYourNextTurn"},
    {Cards::Duration_UntilEnemyNextTurn, "UntilEnemyNextTurn"},
    {Cards::Duration_UntilDamaged, "UntilDamaged"},
    {Cards::Duration_UntilDamagedAbsorbed, "UntilDamagedAbsorbed"},
    {Cards::Duration_UntilDamagedAbsorbedAtEndOfTurn, "UntilDamagedAbsorbedAtEndOfTurn"},
    {Cards::Duration_UntilPlaySpellThisTurn, "UntilPlaySpellThisTurn"},
    {Cards::Duration_UntilDeployThisTurn, "UntilDeployThisTurn"},
    {Cards::Duration_Repeatable, "Repeatable"},
};

// Matched exactly, case included.
const KeywordRow<TriggerType> TriggerTypeTable[] = {
    {TriggerType_OnActionPhaseBegin, "OnActionPhaseBegin"},
    {TriggerType_OnActionPhaseEnd, "OnActionPhaseEnd"},
    {TriggerType_OnAmbush, "OnAmbush"},
    {TriggerType_OnCardAttach, "OnCardAttach"},
    {TriggerType_OnCardDiscard, "OnCardDiscard"},
    {TriggerType_OnCardInGraveyard, "OnCardInGraveyard"},
    {TriggerType_OnCardMill, "OnCardMill"},
    {TriggerType_OnCardPlay, "OnCardPlay"},
    {TriggerType_OnCardReturnToHandFromPlay, "OnCardReturnToHandFromPlay"},
    {TriggerType_OnDamaged, "OnDamaged"},
    {TriggerType_OnDamageHero, "OnDamageHero"},
    {TriggerType_OnDeploy, "OnDeploy"},
    {TriggerType_OnDeployThisLine, "OnDeployThisLine"},
    {TriggerType_OnDeployThisRow, "OnDeployThisRow"},
    {TriggerType_OnEnchantedCardDeath, "OnEnchantedCardDeath"},
    {TriggerType_OnEnchantedDamaged, "OnEnchantedDamaged"},
    {TriggerType_OnEnchantedTurnBegin, "OnEnchantedTurnBegin"},
    {TriggerType_OnMoveThisRow, "OnMoveThisRow"},
    {TriggerType_OnOccupantCardDeath, "OnOccupantCardDeath"},
    {TriggerType_OnOccupantCardDeathByDamage, "OnOccupantCardDeathByDamage"},
    {TriggerType_OnPostAttack, "OnPostAttack"},
    {TriggerType_OnPostAttackHero, "OnPostAttackHero"},
    {TriggerType_OnPostAttackUnit, "OnPostAttackUnit"},
    {TriggerType_OnPostAttackThisRow, "OnPostAttackThisRow"},
    {TriggerType_OnPreAttack, "OnPreAttack"},
    {TriggerType_OnPreAttackUnit, "OnPreAttackUnit"},
    {TriggerType_OnPreAttackThisRow, "OnPreAttackThisRow"},
    {TriggerType_OnRelocateThisRow, "OnRelocateThisRow"},
    {TriggerType_OnSupplyPhaseBegin, "OnSupplyPhaseBegin"},
    {TriggerType_OnSupplyPhaseEnd, "OnSupplyPhaseEnd"},
    {TriggerType_OnThisAttack, "OnThisAttack"},
    {TriggerType_OnThisAttackUnit, "OnThisAttackUnit"},
    {TriggerType_OnThisAttackHero, "OnThisAttackHero"},
    {TriggerType_OnThisCardDeath, "OnThisCardDeath"},
    {TriggerType_OnThisCardDeathDuringSupplyPhase, "OnThisCardDeathDuringSupplyPhase"},
    {TriggerType_OnThisCardDeploy, "OnThisCardDeploy"},
    {TriggerType_OnThisCardDiscarded, "OnThisCardDiscarded"},
    {TriggerType_OnThisCardMill, "OnThisCardMill"},
    {TriggerType_OnThisCardLeavePlay, "OnThisCardLeavePlay"},
    {TriggerType_OnThisCardPlay, "OnThisCardPlay"},
    {TriggerType_OnThisDamageAnything, "OnThisDamageAnything"},
    {TriggerType_OnThisDamageHero, "OnThisDamageHero"},
    {TriggerType_OnThisDamageUnit, "OnThisDamageUnit"},
    {TriggerType_OnThisKillUnit, "OnThisKillUnit"},
    {TriggerType_OnThisPostAttack, "OnThisPostAttack"},
    {TriggerType_OnThisPostAttacked, "OnThisPostAttacked"},
    {TriggerType_OnTurnBegin, "OnTurnBegin"},
    {TriggerType_OnTurnEnd, "OnTurnEnd"},
    {TriggerType_OnUnitDeath, "OnUnitDeath"},
    {TriggerType_OnThisPostMove, "OnThisPostMove"},
};

// ---------------------------------------------------------------------------
// [Words]
// ---------------------------------------------------------------------------

// A word to look up: a whole keyword text or one word of a list. Messages
// print it with "%.*s".
struct Word
{
    const char* m_pText;
    int m_iLength;
    bool m_bTooLong;
};

// A null text reads as the empty word.
Word WholeText(const char* text)
{
    if (!text)
        return {"", 0, false};
    return {text, static_cast<int>(Vimble::Zar::StringLength(text)), false};
}

Word CurrentWord(const KeywordList& list)
{
    return {list.GetWord(), list.GetWordLength(), list.IsWordTooLong()};
}

template <class Value, std::size_t N>
const KeywordRow<Value>* Find(const KeywordRow<Value> (&table)[N], const Word& word,
                              KeywordCase match = KeywordCase::Ignore)
{
    if (word.m_bTooLong)
        return nullptr;
    return FindKeywordRow(table, word.m_pText, static_cast<Vimble::U32>(word.m_iLength), match);
}

Cards::School SchoolOf(const Word& word)
{
    if (const auto* row = Find(SchoolTable, word))
        return row->m_eValue;
    GameplayReport::Warning("Unknown spell school string %.*s", word.m_iLength, word.m_pText);
    return Cards::School_None;
}

Targets::Side SideOf(const Word& word)
{
    if (const auto* row = Find(SideTable, word))
        return row->m_eValue;
    QUILL_ERROR(SourceUnit, "Unknown Target Sides string %.*s", word.m_iLength, word.m_pText);
    return Targets::Side_Unknown;
}

Targets::Shape ShapeOf(const Word& word)
{
    if (const auto* row = Find(ShapeTable, word))
        return row->m_eValue;
    QUILL_ERROR(SourceUnit, "Unknown Target Shapes string %.*s", word.m_iLength, word.m_pText);
    return Targets::Shape_None;
}

Zones::Zone ZoneOf(const Word& word)
{
    if (const auto* row = Find(ZoneTable, word))
        return row->m_eValue;
    QUILL_ERROR(SourceUnit, "Unknown zone string %.*s", word.m_iLength, word.m_pText);
    return Zones::Zone_Unknown;
}

OperatorType OperatorOf(const Word& word)
{
    if (const auto* row = Find(OperatorTable, word))
        return row->m_eValue;
    QUILL_ERROR(SourceUnit, "Unknown OperatorTypes string %.*s", word.m_iLength, word.m_pText);
    return Operator_None;
}

Cards::Rarity RarityOf(const Word& word)
{
    if (const auto* row = Find(RarityTable, word))
        return row->m_eValue;
    QUILL_ERROR(SourceUnit, "Unknown Rarity: %.*s", word.m_iLength, word.m_pText);
    return Cards::Rarity_NotPlayable;
}

ResourceType ResourceTypeOf(const Word& word)
{
    if (const auto* row = Find(ResourceTable, word))
        return row->m_eValue;
    QUILL_ERROR(SourceUnit, "Unknown Resource Type string %.*s", word.m_iLength, word.m_pText);
    return Resource_None;
}

Cards::Status StatusOf(const Word& word)
{
    if (const auto* row = Find(StatusTable, word))
        return row->m_eValue;
    QUILL_ERROR(SourceUnit, "Unknown status string %.*s", word.m_iLength, word.m_pText);
    return Cards::Status_None;
}

BattlegroundLine LineOf(const Word& word)
{
    if (const auto* row = Find(LineTable, word))
        return row->m_eValue;
    QUILL_ERROR(SourceUnit, "Unknown BattlegroundLine string %.*s", word.m_iLength, word.m_pText);
    return BattlegroundLine_Both;
}

Cards::Type CardTypeOf(const Word& word)
{
    if (const auto* row = Find(CardTypeTable, word))
        return row->m_eValue;
    QUILL_ERROR(SourceUnit, "Unknown card type string %.*s", word.m_iLength, word.m_pText);
    return Cards::Type_Unknown;
}

// Every row that matches adds its bit; nothing is reported.
Cards::Faction FactionBitsOf(const Word& word)
{
    Cards::Faction faction = Cards::Faction_None;
    if (word.m_bTooLong)
        return faction;
    for (const auto& row : FactionTable)
    {
        if (KeywordEquals(row.m_pKeyword, word.m_pText, static_cast<Vimble::U32>(word.m_iLength), KeywordCase::Ignore))
            faction |= row.m_eValue;
    }
    return faction;
}

// A list that gave no faction is asserted, naming the text it came from.
Cards::Faction CheckFactionFound(Cards::Faction faction, const Word& source)
{
    if (faction == Cards::Faction_None)
        GameplayReport::AssertFailed("eFaction!=Faction_None", SourceUnit, __LINE__, "Unknown faction string %.*s",
                                     source.m_iLength, source.m_pText);
    return faction;
}

// ORs the value of every word of list.
template <class Value, class WordToValue> Value CombineList(const char* list, Value start, WordToValue valueOf)
{
    Value value = start;
    KeywordList words(list);
    while (words.Next())
        value |= valueOf(CurrentWord(words));
    return value;
}

const char* AttributeOf(XmlNode* node, const char* name)
{
    return RapidXMLUtility::GetAttribute(node, name);
}
} // namespace

// ---------------------------------------------------------------------------
// [Keywords]
// ---------------------------------------------------------------------------

Cards::School GetSchoolFromString(const char* keyword)
{
    return SchoolOf(WholeText(keyword));
}

Targets::Side GetSideFromString(const char* keyword)
{
    return SideOf(WholeText(keyword));
}

Targets::Shape GetShapeFromString(const char* keyword)
{
    return ShapeOf(WholeText(keyword));
}

Zones::Zone GetZoneFromString(const char* keyword)
{
    return ZoneOf(WholeText(keyword));
}

OperatorType GetOperatorFromString(const char* keyword)
{
    return OperatorOf(WholeText(keyword));
}

Cards::Rarity GetRarityFromString(const char* keyword)
{
    return RarityOf(WholeText(keyword));
}

ResourceType GetResourceTypeFromString(const char* keyword)
{
    return ResourceTypeOf(WholeText(keyword));
}

Cards::Status GetStatusFromString(const char* keyword)
{
    return keyword ? StatusOf(WholeText(keyword)) : Cards::Status_None;
}

BattlegroundLine GetBattlegroundLineFromString(const char* keyword)
{
    return keyword ? LineOf(WholeText(keyword)) : BattlegroundLine_Both;
}

Cards::Type GetCardTypeFromString(const char* keyword)
{
    return keyword ? CardTypeOf(WholeText(keyword)) : Cards::Type_None;
}

Vimble::S32 GetVariableIndexFromString(const char* name)
{
    const auto* row = Find(VariableNameTable, WholeText(name));
    return row ? row->m_eValue : -1;
}

Unit::Type GetUnitTypeFromString(const char* list)
{
    if (!list)
        return Unit::Type_NotGiven;
    return CombineList(list, Unit::Type_None,
                       [](const Word& word)
                       {
                           if (const auto* row = Find(UnitTypeTable, word))
                               return row->m_eValue;
                           GameplayReport::AssertFailed("i!=iNbType", SourceUnit, __LINE__,
                                                        "Unknown unit type string %.*s", word.m_iLength, word.m_pText);
                           return Unit::Type_None;
                       });
}

Cards::Faction GetFactionFromString(const char* list)
{
    return CheckFactionFound(CombineList(list, Cards::Faction_None, FactionBitsOf), WholeText(list));
}

// ---------------------------------------------------------------------------
// [Names]
// ---------------------------------------------------------------------------

const char* GetSchoolName(Cards::School school)
{
    if (const char* keyword = FindKeyword(SchoolTable, school))
        return keyword;
    QUILL_ERROR(SourceUnit, "Unknown school type");
    return "";
}

const char* GetUnitTypeName(Unit::Type unitType)
{
    if (const char* keyword = FindKeyword(UnitTypeTable, unitType))
        return keyword;
    QUILL_ERROR(SourceUnit, "Unknown unit type");
    return "";
}

const char* GetRarityString(Cards::Rarity rarity)
{
    const char* const keyword = FindKeyword(RarityTable, rarity);
    return keyword ? keyword : "";
}

const char* GetFactionName(Cards::Faction faction)
{
    if (const char* keyword = FindKeyword(FactionTable, faction))
        return keyword;
    QUILL_ERROR(SourceUnit, "Unknown faction enum %i", static_cast<int>(faction));
    return nullptr;
}

const char* GetCardTypeName(Cards::Type type)
{
    if (const char* keyword = FindKeyword(CardTypeTable, type))
        return keyword;
    QUILL_ERROR(SourceUnit, "Unknown card type");
    return "";
}

Cards::Type GetCardTypeByIndex(Vimble::S32 row)
{
    if (row < 0 || row >= Cards::CardTypeRowCount)
    {
        Vimble::ReportAssert("row >= 0 && row < Cards::CardTypeRowCount", "", SourceUnit,
                             static_cast<Vimble::U32>(__LINE__), 0);
        return Cards::Type_None;
    }
    return CardTypeTable[row].m_eValue;
}

Vimble::S32 GetCardTypeIndex(Cards::Type type)
{
    for (Vimble::S32 row = 0; row < Cards::CardTypeRowCount; ++row)
    {
        if (CardTypeTable[row].m_eValue == type)
            return row;
    }
    QUILL_ERROR(SourceUnit, "Unknown card type %d", static_cast<int>(type));
    return Cards::CardTypeRowCount - 1;
}

Cards::Location GetLocationFromZone(Zones::Zone zone)
{
    switch (zone)
    {
    case Zones::Zone_Battleground:
    case Zones::Zone_BattlegroundPosition:
    case Zones::Zone_BattlegroundColumn:
    case Zones::Zone_BattlegroundLine:
    case Zones::Zone_Hero:
        return Cards::Loc_InPlay;
    case Zones::Zone_Events:
        return Cards::Loc_Events;
    case Zones::Zone_Graveyard:
        return Cards::Loc_Graveyard;
    case Zones::Zone_Hand:
        return Cards::Loc_Hand;
    case Zones::Zone_Library:
        return Cards::Loc_Library;
    default:
        return Cards::Loc_None;
    }
}

// ---------------------------------------------------------------------------
// [Readers]
// ---------------------------------------------------------------------------

Cards::School ReadIncludeSchool(XmlNode* node)
{
    return CombineList(AttributeOf(node, "IncludeSchool"), Cards::School_None, SchoolOf);
}

void ReadUnitTypeFilter(XmlNode* node, Unit::Type& include, Unit::Type& exclude)
{
    include = Unit::Type_Any;
    exclude = Unit::Type_None;
    if (const char* const list = AttributeOf(node, "IncludeUnitType"))
        include = GetUnitTypeFromString(list);
    if (const char* const list = AttributeOf(node, "ExcludeUnitType"))
        exclude = GetUnitTypeFromString(list);
}

Targets::Side ReadSide(XmlNode* node, const char* name)
{
    const char* const keyword = AttributeOf(node, name);
    return keyword ? GetSideFromString(keyword) : Targets::Side_Any;
}

Targets::Shape ReadShape(XmlNode* node)
{
    const char* const keyword = AttributeOf(node, "Shape");
    return keyword ? GetShapeFromString(keyword) : Targets::Shape_None;
}

OperatorType ReadOperator(XmlNode* node)
{
    const char* const keyword = AttributeOf(node, "Operator");
    if (keyword)
        return GetOperatorFromString(keyword);
    QUILL_ERROR(SourceUnit, "Unknown Condition Operator Type : %s", "");
    return Operator_None;
}

ResourceType ReadResourceType(XmlNode* node, const char* name)
{
    const char* const keyword = AttributeOf(node, name);
    if (keyword)
        return GetResourceTypeFromString(keyword);
    QUILL_ERROR(SourceUnit, "Unknown XML Level Type : %s", name ? name : "");
    return Resource_None;
}

Cards::Location ReadLocation(XmlNode* node, const char* name)
{
    const char* const keyword = AttributeOf(node, name);
    if (!keyword)
        return Cards::Loc_None;
    const Word word = WholeText(keyword);
    if (const auto* row = Find(LocationTable, word))
        return row->m_eValue;
    QUILL_ERROR(SourceUnit, "Unknown Location : %s", keyword);
    return Cards::Loc_None;
}

Cards::Location ReadLocations(XmlNode* node, const char* elementName)
{
    Cards::Location locations = Cards::Loc_None;
    if (!node)
        return locations;
    for (XmlNode* child = node->first_node(elementName); child; child = child->next_sibling(elementName))
        locations |= ReadLocation(child, "Location");
    return locations;
}

Cards::Duration ReadDuration(XmlNode* node)
{
    const char* const keyword = AttributeOf(node, "Duration");
    if (!keyword)
        return Cards::Duration_None;
    if (const auto* row = Find(DurationTable, WholeText(keyword), KeywordCase::Match))
        return row->m_eValue;
    GameplayReport::Warning("Unknown duration type '%s'", keyword);
    return Cards::Duration_None;
}

TriggerType ReadTriggerType(XmlNode* node)
{
    const char* const keyword = AttributeOf(node, "Type");
    if (keyword)
    {
        if (const auto* row = Find(TriggerTypeTable, WholeText(keyword), KeywordCase::Match))
            return row->m_eValue;
    }
    GameplayReport::Warning("Unknown trigger type '%s'", keyword ? keyword : "");
    return TriggerType_None;
}

Cards::Type ReadCardTypeFilter(XmlNode* node)
{
    enum class Mode
    {
        None,
        Include,
        Exclude
    };
    Mode mode = Mode::None;
    Cards::Type result = Cards::Type_All;
    if (!node)
        return result;

    for (XmlNode* element = node->first_node("CardType"); element; element = element->next_sibling("Filter"))
    {
        Cards::Type value = Cards::Type_All;
        const char* const include = AttributeOf(element, "Include");
        const char* const exclude = AttributeOf(element, "Exclude");
        if (include)
        {
            if (mode == Mode::Exclude)
            {
                QUILL_ERROR(SourceUnit,
                            "Filter must use either only CardType Include or CardType Exclude but not both at "
                            "the same times");
                return result;
            }
            if (mode == Mode::None)
            {
                mode = Mode::Include;
                result = Cards::Type_None;
            }
            value = GetCardTypeFromString(include);
        }
        if (exclude)
        {
            if (mode == Mode::Include)
            {
                QUILL_ERROR(SourceUnit,
                            "Filter must use either only CardType Include or CardType Exclude but not both at "
                            "the same times");
                return result;
            }
            if (mode == Mode::None)
            {
                mode = Mode::Exclude;
                result = Cards::Type_All;
            }
            value = GetCardTypeFromString(exclude);
        }
        if (include || exclude)
        {
            if (mode == Mode::Include)
                result |= value;
            else
                result &= ~value;
        }
    }
    return result;
}

Cards::Faction ReadFactionFilter(XmlNode* node, bool exclude)
{
    const char* const list = AttributeOf(node, exclude ? "ExcludeFaction" : "IncludeFaction");
    if (!list)
        return exclude ? Cards::Faction_None : Cards::Faction_All;
    return CombineList(list, Cards::Faction_None,
                       [](const Word& word) { return CheckFactionFound(FactionBitsOf(word), word); });
}

Cards::Status ReadStatusList(XmlNode* node, const char* name)
{
    return CombineList(AttributeOf(node, name), Cards::Status_None, StatusOf);
}

VariableType ReadVariableType(XmlNode* node)
{
    const char* const keyword = AttributeOf(node, "Type");
    if (!keyword)
        return VariableType_None;
    if (const auto* row = Find(VariableTypeTable, WholeText(keyword)))
        return row->m_eValue;
    QUILL_ERROR(SourceUnit, "Unknown VariableType string %s", keyword);
    return VariableType_None;
}

BattlegroundLine ReadBattlegroundLineFilter(XmlNode* node)
{
    if (!node)
        return BattlegroundLine_Both;
    for (XmlNode* element = node->first_node("BattlegroundFilter"); element; element = element->next_sibling("Filter"))
    {
        if (const char* const keyword = AttributeOf(element, "Line"))
            return GetBattlegroundLineFromString(keyword);
    }
    return BattlegroundLine_Both;
}

Cards::Type ReadIncludeCardType(XmlNode* node)
{
    const char* const list = AttributeOf(node, "IncludeCardType");
    return list ? CombineList(list, Cards::Type_None, CardTypeOf) : Cards::Type_All;
}

Cards::DurationType ReadIncludeOngoingType(XmlNode* node)
{
    KeywordList words(AttributeOf(node, "IncludeOngoingType"));
    while (words.Next())
    {
        if (const auto* row = words.FindRow(DurationTypeTable))
            return row->m_eValue;
        QUILL_ERROR(SourceUnit, "Unknown duration type string %.*s", words.GetWordLength(), words.GetWord());
    }
    return Cards::DurationType_Any;
}
GP_CARD_ID ReadIncludeCardID(XmlNode* node)
{
    const char* const name = AttributeOf(node, "IncludeCardID");
    if (!name)
        return GP_CARD_ID();
    const DB_CARD_ID dbID = CardManager::Instance()->GetIDFromName(name);
    QUILL_ASSERT_TEXT(dbID != DB_CARD_ID(CARD_ID_Invalid), "dbID!=CARD_ID_Invalid", SourceUnit, "Invalid card ID");
    return CardManager::GetGameplayIDFromDatabaseID(dbID);
}
} // namespace TypeHelper
