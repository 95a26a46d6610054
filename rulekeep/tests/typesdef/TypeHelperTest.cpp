#include "rulekeep/typesdef/TypeHelper.h"

#include "rulekeep/log/GameplayLogger.h"

#include "support/ParsedXml.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingLog.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>
#include <rapidxml.hpp>

#include <string>
#include <vector>

using Vimble::S32;
using Vimble::U32;
using Lines = std::vector<std::string>;

namespace
{
using Node = rapidxml::xml_node<char>;

using XmlElement = RulekeepTest::ParsedXml;

// The reports as the recorders show them.
std::string Warning(const std::string& message)
{
    return "GameplayWarning: " + message + "\n";
}

std::string Error(const std::string& message)
{
    return " / GameplayError: " + message + "\n";
}

std::string Assertion(const std::string& condition, const std::string& message)
{
    return condition + " / GameplayAssert: " + message + "\n";
}

template <auto Lookup> U32 AsNumber(const char* keyword)
{
    return static_cast<U32>(Lookup(keyword));
}

// A keyword lookup with the value and reports it must give.
struct KeywordCase
{
    const char* name;
    U32 (*lookup)(const char*);
    const char* keyword;
    U32 expected;
    Lines warnings;
    Lines asserts;
};

// An attribute reader applied to one element.
struct ReaderCase
{
    const char* xml;
    U32 (*read)(Node*);
    U32 expected;
    Lines warnings;
    Lines asserts;
};

// The rules library with a host log that records the warnings.
class TypeHelperTest : public ::testing::Test
{
protected:
    void SetUp() override { GameplayLogger::Instance()->RegisterLogImplementation(&m_Log); }

    // The log lines written since the first count lines.
    Lines LinesFrom(size_t count) const { return Lines(m_Log.Lines().begin() + count, m_Log.Lines().end()); }

    void Check(const KeywordCase& c) const;
    void Check(const ReaderCase& c) const;

    RulekeepTest::RecordingLog m_Log;
    RulekeepTest::RulesLibraryScope m_Rules;
};

void TypeHelperTest::Check(const KeywordCase& c) const
{
    SCOPED_TRACE(std::string(c.name) + "(" + (c.keyword ? c.keyword : "null") + ")");
    const size_t logged = m_Log.Lines().size();
    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_EQ(c.lookup(c.keyword), c.expected);
    EXPECT_EQ(LinesFrom(logged), c.warnings);
    EXPECT_EQ(asserts.ConditionsAndMessages(), c.asserts);
}

void TypeHelperTest::Check(const ReaderCase& c) const
{
    SCOPED_TRACE(c.xml);
    const XmlElement element(c.xml);
    const size_t logged = m_Log.Lines().size();
    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_EQ(c.read(element.Root()), c.expected);
    EXPECT_EQ(LinesFrom(logged), c.warnings);
    EXPECT_EQ(asserts.ConditionsAndMessages(), c.asserts);
}

const std::string LongWord(40, 'W');
} // namespace

TEST_F(TypeHelperTest, KeywordsMatchWithoutRegardToCase)
{
    const KeywordCase cases[] = {
        {"School", AsNumber<TypeHelper::GetSchoolFromString>, "Water", 4, {}, {}},
        {"School", AsNumber<TypeHelper::GetSchoolFromString>, "WATER", 4, {}, {}},
        {"School", AsNumber<TypeHelper::GetSchoolFromString>, "wAtEr", 4, {}, {}},
        {"School", AsNumber<TypeHelper::GetSchoolFromString>, "Prime", 64, {}, {}},
        {"Side", AsNumber<TypeHelper::GetSideFromString>, "enemy", 2, {}, {}},
        {"Side", AsNumber<TypeHelper::GetSideFromString>, "Context", 3, {}, {}},
        {"Shape", AsNumber<TypeHelper::GetShapeFromString>, "SELFANDADJACENT", 1, {}, {}},
        {"Shape", AsNumber<TypeHelper::GetShapeFromString>, "Self", 0, {}, {}},
        {"Zone", AsNumber<TypeHelper::GetZoneFromString>, "battlegroundline", 8, {}, {}},
        {"Zone", AsNumber<TypeHelper::GetZoneFromString>, "Library", 512, {}, {}},
        {"Operator", AsNumber<TypeHelper::GetOperatorFromString>, "lesserorequal", 2, {}, {}},
        {"Rarity", AsNumber<TypeHelper::GetRarityFromString>, "notplayable", 5, {}, {}},
        {"Rarity", AsNumber<TypeHelper::GetRarityFromString>, "Common", 0, {}, {}},
        {"Resource", AsNumber<TypeHelper::GetResourceTypeFromString>, "DESTINY", 2, {}, {}},
        {"Status", AsNumber<TypeHelper::GetStatusFromString>, "noadjacent", 8, {}, {}},
        {"Line", AsNumber<TypeHelper::GetBattlegroundLineFromString>, "back", 2, {}, {}},
        {"CardType", AsNumber<TypeHelper::GetCardTypeFromString>, "unit", 2, {}, {}},
        {"CardType", AsNumber<TypeHelper::GetCardTypeFromString>, "ALL", 63, {}, {}},
        {"CardType", AsNumber<TypeHelper::GetCardTypeFromString>, "None", 0, {}, {}},
    };
    for (const KeywordCase& c : cases)
        Check(c);
}

TEST_F(TypeHelperTest, UnknownKeywordsGiveTheFallbackAfterTheirReport)
{
    const std::string longWord = LongWord;
    const KeywordCase cases[] = {
        {"School",
         AsNumber<TypeHelper::GetSchoolFromString>,
         "Steam",
         0,
         {Warning("Unknown spell school string Steam")},
         {}},
        {"School",
         AsNumber<TypeHelper::GetSchoolFromString>,
         "Water ",
         0,
         {Warning("Unknown spell school string Water ")},
         {}},
        {"Side", AsNumber<TypeHelper::GetSideFromString>, "Up", 4, {}, {Error("Unknown Target Sides string Up")}},
        {"Shape",
         AsNumber<TypeHelper::GetShapeFromString>,
         "Ring",
         4,
         {},
         {Error("Unknown Target Shapes string Ring")}},
        {"Zone", AsNumber<TypeHelper::GetZoneFromString>, "Deck", 0xF000, {}, {Error("Unknown zone string Deck")}},
        {"Operator",
         AsNumber<TypeHelper::GetOperatorFromString>,
         "Xor",
         0,
         {},
         {Error("Unknown OperatorTypes string Xor")}},
        {"Rarity", AsNumber<TypeHelper::GetRarityFromString>, "Mythic", 5, {}, {Error("Unknown Rarity: Mythic")}},
        {"Resource",
         AsNumber<TypeHelper::GetResourceTypeFromString>,
         "Gold",
         3,
         {},
         {Error("Unknown Resource Type string Gold")}},
        {"Status",
         AsNumber<TypeHelper::GetStatusFromString>,
         "Sleeping",
         0,
         {},
         {Error("Unknown status string Sleeping")}},
        {"Line",
         AsNumber<TypeHelper::GetBattlegroundLineFromString>,
         "Middle",
         3,
         {},
         {Error("Unknown BattlegroundLine string Middle")}},
        {"CardType",
         AsNumber<TypeHelper::GetCardTypeFromString>,
         "Artifact",
         0xF000,
         {},
         {Error("Unknown card type string Artifact")}},
        {"Zone",
         AsNumber<TypeHelper::GetZoneFromString>,
         longWord.c_str(),
         0xF000,
         {},
         {Error("Unknown zone string " + longWord)}},
    };
    for (const KeywordCase& c : cases)
        Check(c);
}

TEST_F(TypeHelperTest, NullKeywordsGiveTheirDefaultsAndNeverCrash)
{
    const KeywordCase cases[] = {
        {"Status", AsNumber<TypeHelper::GetStatusFromString>, nullptr, 0, {}, {}},
        {"Line", AsNumber<TypeHelper::GetBattlegroundLineFromString>, nullptr, 3, {}, {}},
        {"CardType", AsNumber<TypeHelper::GetCardTypeFromString>, nullptr, 0, {}, {}},
        {"UnitType", AsNumber<TypeHelper::GetUnitTypeFromString>, nullptr, 0xF000, {}, {}},
        // Where null has no meaning of its own it is an unknown keyword.
        {"School",
         AsNumber<TypeHelper::GetSchoolFromString>,
         nullptr,
         0,
         {Warning("Unknown spell school string ")},
         {}},
        {"Side", AsNumber<TypeHelper::GetSideFromString>, nullptr, 4, {}, {Error("Unknown Target Sides string ")}},
        {"Rarity", AsNumber<TypeHelper::GetRarityFromString>, nullptr, 5, {}, {Error("Unknown Rarity: ")}},
        {"Faction",
         AsNumber<TypeHelper::GetFactionFromString>,
         nullptr,
         0,
         {},
         {Assertion("eFaction!=Faction_None", "Unknown faction string ")}},
    };
    for (const KeywordCase& c : cases)
        Check(c);
}

TEST_F(TypeHelperTest, ErrorsNameTheirSourceUnit)
{
    VimbleTest::RecordingAssertHandler asserts;
    TypeHelper::GetZoneFromString("Deck");
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].file, "typesdef/typehelper");
}

TEST_F(TypeHelperTest, ListsOrTheirWordsAndGoOnPastUnknownOnes)
{
    const std::string longWordList = "Melee|" + LongWord + "|Flyer";
    const KeywordCase cases[] = {
        {"UnitType", AsNumber<TypeHelper::GetUnitTypeFromString>, "Magic|Shooter", 10, {}, {}},
        {"UnitType", AsNumber<TypeHelper::GetUnitTypeFromString>, "magic|SHOOTER", 10, {}, {}},
        {"UnitType", AsNumber<TypeHelper::GetUnitTypeFromString>, "Melee||Flyer", 5, {}, {}},
        {"UnitType", AsNumber<TypeHelper::GetUnitTypeFromString>, "Melee|", 1, {}, {}},
        {"UnitType", AsNumber<TypeHelper::GetUnitTypeFromString>, "|Melee", 0, {}, {}},
        {"UnitType", AsNumber<TypeHelper::GetUnitTypeFromString>, "", 0, {}, {}},
        {"UnitType",
         AsNumber<TypeHelper::GetUnitTypeFromString>,
         "Melee|Bogus|Flyer",
         5,
         {},
         {Assertion("i!=iNbType", "Unknown unit type string Bogus")}},
        {"UnitType",
         AsNumber<TypeHelper::GetUnitTypeFromString>,
         "Melee| Flyer",
         1,
         {},
         {Assertion("i!=iNbType", "Unknown unit type string  Flyer")}},
        {"UnitType",
         AsNumber<TypeHelper::GetUnitTypeFromString>,
         longWordList.c_str(),
         5,
         {},
         {Assertion("i!=iNbType", "Unknown unit type string " + LongWord)}},
        {"Faction", AsNumber<TypeHelper::GetFactionFromString>, "Quorin|NEUTRAL", 6, {}, {}},
        {"Faction", AsNumber<TypeHelper::GetFactionFromString>, "Fenwyr|Ishven", 1536, {}, {}},
        {"Faction", AsNumber<TypeHelper::GetFactionFromString>, "Neutral|Bogus", 2, {}, {}},
        {"Faction",
         AsNumber<TypeHelper::GetFactionFromString>,
         "Bogus",
         0,
         {},
         {Assertion("eFaction!=Faction_None", "Unknown faction string Bogus")}},
        {"Faction",
         AsNumber<TypeHelper::GetFactionFromString>,
         "Bogus|Other",
         0,
         {},
         {Assertion("eFaction!=Faction_None", "Unknown faction string Bogus|Other")}},
    };
    for (const KeywordCase& c : cases)
        Check(c);
}

TEST_F(TypeHelperTest, ValuesGiveBackTheirKeywords)
{
    EXPECT_STREQ(TypeHelper::GetSchoolName(Cards::School_Water), "Water");
    EXPECT_STREQ(TypeHelper::GetUnitTypeName(Unit::Type_None), "None");
    EXPECT_STREQ(TypeHelper::GetUnitTypeName(Unit::Type_Flyer), "Flyer");
    EXPECT_STREQ(TypeHelper::GetRarityString(Cards::Rarity_NotPlayable), "NotPlayable");
    EXPECT_STREQ(TypeHelper::GetFactionName(Cards::Faction_Fenwyr), "Fenwyr");
    EXPECT_STREQ(TypeHelper::GetCardTypeName(Cards::Type_Creature), "Unit");
    EXPECT_STREQ(TypeHelper::GetCardTypeName(Cards::Type_All), "All");
}

TEST_F(TypeHelperTest, ValuesInNoRowGiveEmptyOrNullNames)
{
    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_STREQ(TypeHelper::GetSchoolName(Cards::School_Fire | Cards::School_Air), "");
    EXPECT_STREQ(TypeHelper::GetUnitTypeName(Unit::Type_Melee | Unit::Type_Shooter), "");
    EXPECT_STREQ(TypeHelper::GetRarityString(static_cast<Cards::Rarity>(9)), "");
    EXPECT_EQ(TypeHelper::GetFactionName(Cards::Faction_Factionless | Cards::Faction_Neutral), nullptr);
    EXPECT_STREQ(TypeHelper::GetCardTypeName(Cards::Type_Hero | Cards::Type_Creature), "");
    EXPECT_EQ(asserts.ConditionsAndMessages(), (Lines{Error("Unknown school type"), Error("Unknown unit type"),
                                                      Error("Unknown faction enum 3"), Error("Unknown card type")}));
}

TEST_F(TypeHelperTest, CardTypeRowsKeepTheirOrder)
{
    const U32 rows[] = {0, 1, 2, 8, 32, 16, 4, 63};
    for (S32 row = 0; row < Cards::CardTypeRowCount; ++row)
    {
        SCOPED_TRACE(row);
        const Cards::Type type = TypeHelper::GetCardTypeByIndex(row);
        EXPECT_EQ(static_cast<U32>(type), rows[row]);
        EXPECT_EQ(TypeHelper::GetCardTypeIndex(type), row);
    }

    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_EQ(TypeHelper::GetCardTypeIndex(Cards::Type_Hero | Cards::Type_Creature), 7);
    EXPECT_EQ(TypeHelper::GetCardTypeByIndex(8), Cards::Type_None);
    EXPECT_EQ(TypeHelper::GetCardTypeByIndex(-1), Cards::Type_None);
    EXPECT_EQ(asserts.ConditionsAndMessages(),
              (Lines{Error("Unknown card type 3"), "row >= 0 && row < Cards::CardTypeRowCount / ",
                     "row >= 0 && row < Cards::CardTypeRowCount / "}));
}

TEST_F(TypeHelperTest, ZonesGiveTheLocationOfTheirCards)
{
    struct Case
    {
        Zones::Zone zone;
        Cards::Location location;
    };
    const Case cases[] = {
        {Zones::Zone_Battleground, Cards::Loc_InPlay},
        {Zones::Zone_BattlegroundPosition, Cards::Loc_InPlay},
        {Zones::Zone_BattlegroundColumn, Cards::Loc_InPlay},
        {Zones::Zone_BattlegroundLine, Cards::Loc_InPlay},
        {Zones::Zone_Hero, Cards::Loc_InPlay},
        {Zones::Zone_Events, Cards::Loc_Events},
        {Zones::Zone_Graveyard, Cards::Loc_Graveyard},
        {Zones::Zone_Hand, Cards::Loc_Hand},
        {Zones::Zone_Library, Cards::Loc_Library},
        {Zones::Zone_None, Cards::Loc_None},
        {Zones::Zone_Battleground | Zones::Zone_BattlegroundPosition, Cards::Loc_None},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<U32>(c.zone));
        EXPECT_EQ(TypeHelper::GetLocationFromZone(c.zone), c.location);
    }
}

TEST_F(TypeHelperTest, DurationsAndTriggerTypesMatchExactly)
{
    const auto duration = [](Node* node) { return static_cast<U32>(TypeHelper::ReadDuration(node)); };
    const auto trigger = [](Node* node) { return static_cast<U32>(TypeHelper::ReadTriggerType(node)); };
    const ReaderCase cases[] = {
        {"<E Duration='Permanent'/>", duration, 4, {}, {}},
        {"<E Duration='UntilDamagedAbsorbedAtEndOfTurn'/>", duration, 12, {}, {}},
        {"<E Duration='Repeatable'/>", duration, 15, {}, {}},
        {"<E Duration='permanent'/>", duration, 0, {Warning("Unknown duration type 'permanent'")}, {}},
        {"<E Duration=''/>", duration, 0, {Warning("Unknown duration type ''")}, {}},
        {"<E/>", duration, 0, {}, {}},
        {"<E Type='OnActionPhaseBegin'/>", trigger, 1, {}, {}},
        {"<E Type='OnThisKillUnit'/>", trigger, 44, {}, {}},
        {"<E Type='OnThisPostAttack'/>", trigger, 45, {}, {}},
        {"<E Type='OnThisPostAttacked'/>", trigger, 46, {}, {}},
        {"<E Type='OnThisCardDeathDuringSupplyPhase'/>", trigger, 35, {}, {}},
        {"<E Type='OnThisPostMove'/>", trigger, 50, {}, {}},
        {"<E Type='onturnbegin'/>", trigger, 0, {Warning("Unknown trigger type 'onturnbegin'")}, {}},
        {"<E/>", trigger, 0, {Warning("Unknown trigger type ''")}, {}},
    };
    for (const ReaderCase& c : cases)
        Check(c);
}

TEST_F(TypeHelperTest, AttributeReadersGiveTheirDefaultsAndValues)
{
    using namespace TypeHelper;
    const auto school = [](Node* n) { return static_cast<U32>(ReadIncludeSchool(n)); };
    const auto side = [](Node* n) { return static_cast<U32>(ReadSide(n, "Side")); };
    const auto shape = [](Node* n) { return static_cast<U32>(ReadShape(n)); };
    const auto op = [](Node* n) { return static_cast<U32>(ReadOperator(n)); };
    const auto level = [](Node* n) { return static_cast<U32>(ReadResourceType(n, "LevelType")); };
    const auto location = [](Node* n) { return static_cast<U32>(ReadLocation(n, "Destination")); };
    const auto locations = [](Node* n) { return static_cast<U32>(ReadLocations(n, "CardHolder")); };
    const auto status = [](Node* n) { return static_cast<U32>(ReadStatusList(n, "IncludeStatus")); };
    const auto variable = [](Node* n) { return static_cast<U32>(ReadVariableType(n)); };
    const auto includeFaction = [](Node* n) { return static_cast<U32>(ReadFactionFilter(n, false)); };
    const auto excludeFaction = [](Node* n) { return static_cast<U32>(ReadFactionFilter(n, true)); };
    const auto cardTypes = [](Node* n) { return static_cast<U32>(ReadIncludeCardType(n)); };
    const auto ongoing = [](Node* n) { return static_cast<U32>(ReadIncludeOngoingType(n)); };

    const ReaderCase cases[] = {
        {"<E/>", school, 0, {}, {}},
        {"<E IncludeSchool='Fire|water'/>", school, 5, {}, {}},
        {"<E IncludeSchool='Fire|Steam'/>", school, 1, {Warning("Unknown spell school string Steam")}, {}},
        {"<E/>", side, 0, {}, {}},
        {"<E Side='Enemy'/>", side, 2, {}, {}},
        {"<E/>", shape, 4, {}, {}},
        {"<E Shape='Ring'/>", shape, 4, {}, {Error("Unknown Target Shapes string Ring")}},
        {"<E Operator='GreaterThan'/>", op, 3, {}, {}},
        {"<E/>", op, 0, {}, {Error("Unknown Condition Operator Type : ")}},
        {"<E LevelType='Magic'/>", level, 1, {}, {}},
        {"<E/>", level, 3, {}, {Error("Unknown XML Level Type : LevelType")}},
        {"<E Destination='Target'/>", location, 32, {}, {}},
        {"<E Destination='InPlay'/>", location, 32, {}, {}},
        {"<E Destination='graveyard'/>", location, 4, {}, {}},
        {"<E/>", location, 0, {}, {}},
        {"<E Destination='Deck'/>", location, 0, {}, {Error("Unknown Location : Deck")}},
        {"<E><CardHolder Location='Hand'/><Other Location='Banish'/><CardHolder Location='Graveyard'/></E>",
         locations,
         6,
         {},
         {}},
        {"<E/>", locations, 0, {}, {}},
        {"<E IncludeStatus='NoAdjacent|AttackedThisTurn'/>", status, 9, {}, {}},
        {"<E/>", status, 0, {}, {}},
        {"<E IncludeStatus='NoAdjacent|Asleep'/>", status, 8, {}, {Error("Unknown status string Asleep")}},
        {"<E Type='cardcost'/>", variable, 7, {}, {}},
        {"<E Type='UnitAttackHeroCount'/>", variable, 25, {}, {}},
        {"<E/>", variable, 0, {}, {}},
        {"<E Type='Bogus'/>", variable, 0, {}, {Error("Unknown VariableType string Bogus")}},
        {"<E/>", includeFaction, 2047, {}, {}},
        {"<E/>", excludeFaction, 0, {}, {}},
        {"<E IncludeFaction='Quorin|Umbrack'/>", includeFaction, 12, {}, {}},
        {"<E ExcludeFaction='Skorra'/>", excludeFaction, 64, {}, {}},
        {"<E IncludeFaction='Quorin|Bogus'/>",
         includeFaction,
         4,
         {},
         {Assertion("eFaction!=Faction_None", "Unknown faction string Bogus")}},
        {"<E IncludeCardType='Fortune|Spell|Unit|Building'/>", cardTypes, 46, {}, {}},
        {"<E/>", cardTypes, 63, {}, {}},
        {"<E IncludeCardType='Artifact'/>", cardTypes, 0xF000, {}, {Error("Unknown card type string Artifact")}},
        {"<E IncludeOngoingType='Bogus|Ongoing'/>", ongoing, 2, {}, {Error("Unknown duration type string Bogus")}},
        {"<E IncludeOngoingType='immediate|Ongoing'/>", ongoing, 1, {}, {}},
        {"<E/>", ongoing, 0, {}, {}},
    };
    for (const ReaderCase& c : cases)
        Check(c);
}

TEST_F(TypeHelperTest, UnitTypeFilterReadsBothLists)
{
    struct Case
    {
        const char* xml;
        U32 include;
        U32 exclude;
    };
    const Case cases[] = {
        {"<E/>", 0xFFFF, 0},
        {"<E IncludeUnitType='Melee|Flyer' ExcludeUnitType='Flyer'/>", 5, 4},
        {"<E ExcludeUnitType='Magic'/>", 0xFFFF, 8},
        {"<E IncludeUnitType=''/>", 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        const XmlElement element(c.xml);
        Unit::Type include = Unit::Type_None;
        Unit::Type exclude = Unit::Type_Any;
        TypeHelper::ReadUnitTypeFilter(element.Root(), include, exclude);
        EXPECT_EQ(static_cast<U32>(include), c.include);
        EXPECT_EQ(static_cast<U32>(exclude), c.exclude);
    }
}

TEST_F(TypeHelperTest, CardTypeAndLineFiltersReadTheirElements)
{
    const std::string both = "Filter must use either only CardType Include or CardType Exclude but not both at the "
                             "same times";
    const auto cardType = [](Node* n) { return static_cast<U32>(TypeHelper::ReadCardTypeFilter(n)); };
    const auto line = [](Node* n) { return static_cast<U32>(TypeHelper::ReadBattlegroundLineFilter(n)); };
    const ReaderCase cases[] = {
        {"<T><CardType Include='Unit'/></T>", cardType, 2, {}, {}},
        {"<T><CardType Exclude='Hero'/></T>", cardType, 62, {}, {}},
        {"<T/>", cardType, 63, {}, {}},
        {"<T><CardType/></T>", cardType, 63, {}, {}},
        {"<T><CardType Include='Unit'/><Filter Include='Spell'/></T>", cardType, 6, {}, {}},
        {"<T><CardType Exclude='Hero'/><Filter Exclude='event'/></T>", cardType, 46, {}, {}},
        {"<T><CardType Include='Unit' Exclude='Hero'/></T>", cardType, 0, {}, {Error(both)}},
        {"<T><CardType Exclude='Hero'/><Filter Include='Unit'/></T>", cardType, 62, {}, {Error(both)}},
        {"<T><BattlegroundFilter Line='Front'/></T>", line, 1, {}, {}},
        {"<T><BattlegroundFilter/><Filter Line='back'/></T>", line, 2, {}, {}},
        {"<T/>", line, 3, {}, {}},
        {"<T><BattlegroundFilter Line='Middle'/></T>", line, 3, {}, {Error("Unknown BattlegroundLine string Middle")}},
    };
    for (const ReaderCase& c : cases)
        Check(c);
}

TEST_F(TypeHelperTest, ANullElementReadsAsAnElementWithoutAttributes)
{
    Unit::Type include = Unit::Type_None;
    Unit::Type exclude = Unit::Type_Any;
    TypeHelper::ReadUnitTypeFilter(nullptr, include, exclude);
    EXPECT_EQ(include, Unit::Type_Any);
    EXPECT_EQ(exclude, Unit::Type_None);
    EXPECT_EQ(TypeHelper::ReadShape(nullptr), Targets::Shape_None);
    EXPECT_EQ(TypeHelper::ReadLocations(nullptr, "CardHolder"), Cards::Loc_None);
    EXPECT_EQ(TypeHelper::ReadCardTypeFilter(nullptr), Cards::Type_All);
    EXPECT_EQ(TypeHelper::ReadBattlegroundLineFilter(nullptr), BattlegroundLine_Both);
    EXPECT_EQ(TypeHelper::ReadFactionFilter(nullptr, false), Cards::Faction_All);
    EXPECT_EQ(TypeHelper::ReadIncludeCardType(nullptr), Cards::Type_All);
}
