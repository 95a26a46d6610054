// TypeHelper: the keyword tables of the card data and the functions that turn
// a keyword, a "|" list of keywords or an XML attribute into a rules value,
// and a value back into its keyword for the host and the logs. Keywords match
// without regard to case, except durations and trigger types. An unknown word
// is reported and gives the table's fallback value. Stateless; rules thread.
#pragma once

#include "rulekeep/card/GP_CARD_ID.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/core/Types.h"

namespace rapidxml
{
template <class Ch> class xml_node;
} // namespace rapidxml

namespace TypeHelper
{
using XmlNode = rapidxml::xml_node<char>;

// Single keywords. A null keyword is an unknown one unless told otherwise.
// Beside each: the report of an unknown keyword and the value it then gives.
Cards::School GetSchoolFromString(const char* keyword);              // warning, School_None
Targets::Side GetSideFromString(const char* keyword);                // error, Side_Unknown
Targets::Shape GetShapeFromString(const char* keyword);              // error, Shape_None
Zones::Zone GetZoneFromString(const char* keyword);                  // error, Zone_Unknown
OperatorType GetOperatorFromString(const char* keyword);             // error, Operator_None
Cards::Rarity GetRarityFromString(const char* keyword);              // error, Rarity_NotPlayable
ResourceType GetResourceTypeFromString(const char* keyword);         // error, Resource_None
Cards::Status GetStatusFromString(const char* keyword);              // null: Status_None; error, Status_None
BattlegroundLine GetBattlegroundLineFromString(const char* keyword); // null: Both; error, Both
Cards::Type GetCardTypeFromString(const char* keyword);              // null: Type_None; error, Type_Unknown
// The slot 0-7 of "variable", "variable2" ... "variable8" (any case); -1,
// silently, for any other name.
Vimble::S32 GetVariableIndexFromString(const char* name);

// Lists. Unit types: null gives Type_NotGiven, an unknown word is asserted and
// skipped. Factions: unknown words add nothing; a list that gives no faction
// is asserted and gives Faction_None.
Unit::Type GetUnitTypeFromString(const char* list);
Cards::Faction GetFactionFromString(const char* list);

// Values to keywords. The texts are the tables' own; a value in no row (a
// combination of bits among them) gives "" or null as noted.
const char* GetSchoolName(Cards::School school);    // error, ""
const char* GetUnitTypeName(Unit::Type unitType);   // error, ""
const char* GetRarityString(Cards::Rarity rarity);  // "", no message
const char* GetFactionName(Cards::Faction faction); // error, null
const char* GetCardTypeName(Cards::Type type);      // error, ""

// Rows of the card-type table: 0 "None", 1 "Hero", 2 "Unit", 3 "Fortune",
// 4 "Building", 5 "Event", 6 "Spell", 7 "All". A row outside 0 to 7 is
// reported and gives Type_None; a value in no row is an error and gives 7.
Cards::Type GetCardTypeByIndex(Vimble::S32 row);
Vimble::S32 GetCardTypeIndex(Cards::Type type);

// Battleground, its position, column and line, and Hero: InPlay; Events,
// Graveyard, Hand, Library: their own location; anything else Loc_None.
Cards::Location GetLocationFromZone(Zones::Zone zone);

// Attribute readers of card data elements. A null node reads as an element
// without attributes or children.
Cards::School ReadIncludeSchool(XmlNode* node);
void ReadUnitTypeFilter(XmlNode* node, Unit::Type& include, Unit::Type& exclude);
Targets::Side ReadSide(XmlNode* node, const char* name);
Targets::Shape ReadShape(XmlNode* node);
OperatorType ReadOperator(XmlNode* node);
ResourceType ReadResourceType(XmlNode* node, const char* name);
Cards::Location ReadLocation(XmlNode* node, const char* name);
Cards::Location ReadLocations(XmlNode* node, const char* elementName);
Cards::Duration ReadDuration(XmlNode* node);
TriggerType ReadTriggerType(XmlNode* node);
Cards::Type ReadCardTypeFilter(XmlNode* node);
Cards::Faction ReadFactionFilter(XmlNode* node, bool exclude);
Cards::Status ReadStatusList(XmlNode* node, const char* name);
VariableType ReadVariableType(XmlNode* node);
BattlegroundLine ReadBattlegroundLineFilter(XmlNode* node);
Cards::Type ReadIncludeCardType(XmlNode* node);
Cards::DurationType ReadIncludeOngoingType(XmlNode* node);
// The gameplay id of the card named by "IncludeCardID"; an unknown name is
// asserted and gives the low bits of the invalid id; absent: the invalid id.
GP_CARD_ID ReadIncludeCardID(XmlNode* node);
} // namespace TypeHelper
