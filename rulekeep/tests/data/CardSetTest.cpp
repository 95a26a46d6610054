// The built-in card set (rulekeep/data/cards_*.xml): every document of the
// set list, parsed as the card registry parses it. Every element and
// attribute is one the card readers know, every keyword maps through the rules'
// tables without a report, and together the cards use every trigger, effect,
// ability, target form, variable, global and play effect and duration. Then
// the registry loads the whole set with reports set to throw.
//
// Index: [Documents] [Keywords] [Walk] [Tests]
#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/cardmodifiers/CardModifierKeywords.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/log/QuillException.h"
#include "rulekeep/staticdata/StaticDataManager.h"
#include "rulekeep/typesdef/AbilityDef.h"
#include "rulekeep/typesdef/Damage.h"
#include "rulekeep/typesdef/TypeHelper.h"

#include "support/RecordingLog.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <rapidxml.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using Vimble::S32;
using Vimble::U32;

namespace
{
// ---------------------------------------------------------------------------
// [Documents]
// ---------------------------------------------------------------------------

using XmlNode = rapidxml::xml_node<char>;

// The card documents of the built-in set list and the set of their cards.
const std::vector<std::pair<std::string, S32>> ExpectedDocuments = {
    {"cards_npl.xml", -1},  {"cards_b01.xml", 0},   {"cards_b01_1.xml", 0}, {"cards_b01_2.xml", 0},
    {"cards_b01_3.xml", 0}, {"cards_rew.xml", 1},   {"cards_s01.xml", 2},   {"cards_s01_1.xml", 2},
    {"cards_s01_2.xml", 2}, {"cards_s01_3.xml", 2}, {"cards_s02.xml", 3},   {"cards_s02_1.xml", 3},
    {"cards_s02_2.xml", 3}, {"cards_s02_3.xml", 3}, {"cards_s03.xml", 4},   {"cards_s03_1.xml", 4},
    {"cards_s03_2.xml", 4}, {"cards_s03_3.xml", 4}, {"cards_s04.xml", 5},   {"cards_s04_1.xml", 5},
    {"cards_s04_2.xml", 5}, {"cards_s04_3.xml", 5},
};

// Cards the rules and the game name themselves.
const char* const NamedCards[] = {
    "HeroCard",    "CreatureCard", "SpellCard",   "FortuneCard", "EventCard",   "BuildingCard",
    "Cre_Neu_004", "For_Grk_008",  "Spe_Wat_001", "Spe_Dar_003", "Cre_Qrn_036", "For_Neu_044",
};

struct CardDocument
{
    std::string m_Name;
    S32 m_Set;
    std::string m_Text; // parsed in place: the nodes point into it
    rapidxml::xml_document<char> m_Document;
};

// Every built-in card document of the set list, parsed with the registry's flags.
std::vector<std::unique_ptr<CardDocument>> ReadBuiltInDocuments()
{
    std::vector<std::unique_ptr<CardDocument>> documents;
    const StaticDataManager* const table = StaticDataManager::GetInstance();
    const char* const setList = table->GetData(Vimble::VimbleStringA("cards_set.txt"));
    std::istringstream lines(setList ? setList : "");
    std::string line;
    for (S32 setIndex = 0; std::getline(lines, line); ++setIndex)
    {
        std::istringstream tokens(line);
        std::string token;
        while (std::getline(tokens, token, ','))
        {
            auto document = std::make_unique<CardDocument>();
            document->m_Name = "cards_" + token + ".xml";
            document->m_Set = setIndex - 1;
            const char* const text = table->GetData(Vimble::VimbleStringA(document->m_Name.c_str()));
            document->m_Text = text ? text : "";
            document->m_Document.parse<0>(document->m_Text.data());
            documents.push_back(std::move(document));
        }
    }
    return documents;
}

// ---------------------------------------------------------------------------
// [Keywords]
// ---------------------------------------------------------------------------

// The words of an Effect element's Type: matched exactly, then without regard to case.
const char* const ExactEffectTypes[] = {
    "AddCounter", "RemoveCounter",  "AdjacentMovement", "ChoiceOption",       "Clone",      "Deploy",
    "Build",      "DetachLocation", "GlobalEffect",     "IncreaseLevel",      "Kill",       "Look",
    "Modifier",   "Damage",         "ModifyDamage",     "MoveCardTo",         "PlayEffect", "Play",
    "PlayFree",   "Relocate",       "ModifySubType",    "ModifyAbilityValue", "Shuffle",    "SwapWithLastTarget",
};
const char* const CaseFreeEffectTypes[] = {
    "AutoAttack",
    "Banish",
    "CancelAttack",
    "Cleanse",
    "ExtraTurn",
    "GiveControl",
    "MoveCardToBottomLibrary",
    "ShuffleCardToLibrary",
    "Reorder",
    "RestoreAttack",
    "RestoreMove",
    "Draw",
    "GainResources",
    "GainResourcesProd",
    "Heal",
    "MaxHp",
    "ModifyAttack",
    "ModifyRetaliate",
    "ModifyCost",
};
// The keywords of a target's Amount, besides numbers and variable names.
const char* const AmountKeywords[] = {"all",      "allother",   "fromeffect", "fromtrigger", "parent",
                                      "occupant", "parenthero", "same",       "self"};
const char* const PositionStates[] = {"DontCare", "WithUnit", "WithSpell", "WithBuilding",
                                      "NoUnit",   "NoSpell",  "NoBuilding"};

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

template <std::size_t N> const char* FindWord(const char* const (&words)[N], const std::string& word, bool ignoreCase)
{
    for (const char* candidate : words)
    {
        if (ignoreCase ? Lower(candidate) == Lower(word) : word == candidate)
            return candidate;
    }
    return nullptr;
}

// "variable" (index 0) to "variable8" (index 7), case ignored as the readers
// compare them; -1 otherwise.
int VariableIndex(const std::string& text)
{
    const std::string lower = Lower(text);
    if (lower == "variable")
        return 0;
    for (int index = 2; index <= 8; ++index)
    {
        if (lower == "variable" + std::to_string(index))
            return index - 1;
    }
    return -1;
}

bool IsDecimal(const std::string& text, bool allowSign)
{
    size_t start = allowSign && !text.empty() && text[0] == '-' ? 1 : 0;
    return text.size() > start && text.find_first_not_of("0123456789", start) == std::string::npos;
}

// A number with the suffixes of an integer operator ("2", "-1", "0.5xd", "3ma") or INFINITE.
bool IsIntOperatorText(const std::string& text)
{
    if (Lower(text) == "infinite")
        return true;
    static const char* const suffixes[] = {"", "x", "xd", "xu", "d", "u", "ma", "mi"};
    for (const char* suffix : suffixes)
    {
        const std::string end(suffix);
        if (text.size() <= end.size() || text.compare(text.size() - end.size(), end.size(), end) != 0)
            continue;
        const std::string number = text.substr(0, text.size() - end.size());
        const size_t point = number.find('.');
        if (point == std::string::npos
                ? IsDecimal(number, true)
                : IsDecimal(number.substr(0, point), true) && IsDecimal(number.substr(point + 1), false))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// [Walk]
// ---------------------------------------------------------------------------

enum class Kind
{
    Text,
    Number,
    SignedNumber,
    True,      // "True" only
    TrueFalse, // "True" or "False"
    CardType,
    CardTypeList,
    Rarity,
    FactionList,
    School,
    SchoolList,
    UnitTypeList,
    Zone,
    Location,
    Side,
    Shape,
    Duration,
    TriggerType,
    EffectType,
    Ability,
    AbilityList,
    VariableType,
    LevelType,
    Operator,
    StatusList,
    Line,
    OngoingType,
    DamageFlags,
    CounterType,
    PlayEffect,
    GlobalEffect,
    Amount,
    EffectValue,
    AbilityValue,
    OperatorValue,
    ConditionValue,
    CardName,
    PositionState,
    Controller,
};

using AttributeKinds = std::map<std::string, Kind>;

const AttributeKinds& CardAttributes()
{
    static const AttributeKinds kinds = {
        {"Type", Kind::CardType},     {"Name", Kind::Text},           {"ID", Kind::Number},
        {"DisplayName", Kind::Text},  {"ResourceName", Kind::Text},   {"MightLevel", Kind::Number},
        {"MagicLevel", Kind::Number}, {"DestinyLevel", Kind::Number}, {"Cost", Kind::Number},
        {"Rarity", Kind::Rarity},     {"Zone", Kind::Zone},           {"Faction", Kind::FactionList},
        {"Unique", Kind::True},       {"NotLocalized", Kind::True},   {"HP", Kind::Number},
        {"Attack", Kind::Number},     {"Retaliate", Kind::Number},    {"SubType", Kind::UnitTypeList},
        {"School", Kind::School},
    };
    return kinds;
}

const AttributeKinds& TargetAttributes()
{
    static const AttributeKinds kinds = {
        {"Side", Kind::Side},
        {"Shape", Kind::Shape},
        {"Zone", Kind::Zone},
        {"UseMoveRule", Kind::True},
        {"MinAmount", Kind::Number},
        {"AmountVisible", Kind::Amount},
        {"Amount", Kind::Amount},
        {"AllowDuplicate", Kind::True},
        {"Cancelable", Kind::TrueFalse},
        {"CantTargetPrevious", Kind::True},
        {"RevealToOther", Kind::True},
        {"CantTargetSelf", Kind::TrueFalse},
        {"CantTargetParent", Kind::TrueFalse},
        {"Controller", Kind::Controller},
        {"ExceptFromTrigger", Kind::True},
        {"Random", Kind::TrueFalse},
        {"SkipNextTargetValidation", Kind::True},
        {"SkipSubTargetValidation", Kind::True},
        {"Adjacent", Kind::True},
        {"AutoTakeFirstInputs", Kind::True},
        {"CardType", Kind::CardType},
        {"EvaluateLast", Kind::True},
        {"ForceExecute", Kind::True},
        {"IgnoreWard", Kind::True},
        {"InputOnExec", Kind::True},
        {"NeedActivation", Kind::True},
        {"Persistent", Kind::True},
        {"ExcludeUnique", Kind::True},
        {"IncludeUnique", Kind::True},
        {"BattlegroundPositionState", Kind::PositionState},
    };
    return kinds;
}

const AttributeKinds& EffectAttributes()
{
    static const AttributeKinds kinds = {
        {"Type", Kind::EffectType},
        {"CancelDestination", Kind::Location},
        {"Duration", Kind::Duration},
        {"OwnerAbility", Kind::Ability},
        {"Value", Kind::EffectValue},
        {"CounterType", Kind::CounterType},
        {"Side", Kind::Side},
        {"MoveFromLastKnownParent", Kind::True},
        {"RequireLevel", Kind::True},
        {"Destination", Kind::Location},
        {"GlobalEffectType", Kind::GlobalEffect},
        {"LevelType", Kind::LevelType},
        {"EpicEnrage", Kind::True},
        {"RevealToOther", Kind::True},
        {"DamageFlags", Kind::DamageFlags},
        {"DamageIncludeFlags", Kind::DamageFlags},
        {"DamageExcludeFlags", Kind::DamageFlags},
        {"Reverse", Kind::True},
        {"PlayEffectType", Kind::PlayEffect},
        {"ForcePlay", Kind::True},
        {"PlayFakeAdditionalCost", Kind::EffectValue},
        {"SubType", Kind::UnitTypeList},
        {"Ability", Kind::Ability},
        {"CardHolder", Kind::Location},
    };
    return kinds;
}

const AttributeKinds& FilterAttributes()
{
    static const AttributeKinds kinds = {
        {"IncludeUnitType", Kind::UnitTypeList},
        {"ExcludeUnitType", Kind::UnitTypeList},
        {"IncludeCardType", Kind::CardTypeList},
        {"IncludeAbility", Kind::AbilityList},
        {"ExcludeAbility", Kind::AbilityList},
        {"IncludeStatus", Kind::StatusList},
        {"ExcludeStatus", Kind::StatusList},
        {"IncludeCardID", Kind::CardName},
        {"IncludeCounter", Kind::CounterType},
        {"IncludeFaction", Kind::FactionList},
        {"IncludeSchool", Kind::SchoolList},
        {"Side", Kind::Side},
        {"IncludeOngoingType", Kind::OngoingType},
        {"IncludeUnique", Kind::True},
        {"ExcludeUnique", Kind::True},
        {"ExcludeEnchanted", Kind::True},
        {"IncludeEnchanted", Kind::True},
        {"IncludeEnchantUnit", Kind::True},
        {"SameGPID", Kind::True},
        {"SameCardType", Kind::True},
        {"StaticOnly", Kind::True},
        {"LowestCost", Kind::True},
        {"AttackHeroLastTurn", Kind::True},
        {"MinCost", Kind::SignedNumber},
        {"MaxCost", Kind::SignedNumber},
    };
    return kinds;
}

const AttributeKinds& VariableAttributes()
{
    static const AttributeKinds kinds = {
        {"Type", Kind::VariableType},
        {"Side", Kind::Side},
        {"UnitType", Kind::UnitTypeList},
        {"ValueModifier", Kind::OperatorValue},
        {"UseCurrentTarget", Kind::True},
        {"UseLastTarget", Kind::True},
        {"FromTrigger", Kind::True},
        {"UseParent", Kind::True},
        {"Ability", Kind::Ability},
        {"IncludeSchool", Kind::SchoolList},
        {"IncludeFaction", Kind::FactionList},
        {"ExcludeFaction", Kind::FactionList},
        {"LevelType", Kind::LevelType},
        {"CounterType", Kind::CounterType},
        {"MustBeTargetable", Kind::True},
    };
    return kinds;
}

const AttributeKinds& ElementAttributes(const std::string& element)
{
    static const AttributeKinds none;
    static const std::map<std::string, AttributeKinds> kinds = {
        {"TemplateEffect", {{"Name", Kind::Ability}}},
        {"Ability", {{"Type", Kind::Ability}, {"Remove", Kind::True}, {"Value", Kind::AbilityValue}}},
        {"Ongoing", {{"Duration", Kind::Duration}, {"Turn", Kind::Number}, {"SuicideParent", Kind::True}}},
        {"Condition",
         {{"Operator", Kind::Operator}, {"ValueA", Kind::ConditionValue}, {"ValueB", Kind::ConditionValue}}},
        {"School", {{"Name", Kind::School}}},
        {"Trigger",
         {{"Type", Kind::TriggerType},
          {"DamageIncludeFlags", Kind::DamageFlags},
          {"DamageExcludeFlags", Kind::DamageFlags},
          {"Side", Kind::Side},
          {"ExecuteOncePerTurn", Kind::True},
          {"ExecuteOncePerTransaction", Kind::True},
          {"Location", Kind::Location}}},
        {"CardType", {{"Include", Kind::CardType}, {"Exclude", Kind::CardType}}},
        {"BattlegroundFilter", {{"Line", Kind::Line}}},
        {"Option", {{"Value", Kind::Number}, {"DisplayText", Kind::Text}}},
    };
    if (element == "Card")
        return CardAttributes();
    if (element == "Target")
        return TargetAttributes();
    if (element == "Effect")
        return EffectAttributes();
    if (element == "CardFilter")
        return FilterAttributes();
    if (VariableIndex(element) >= 0)
        return VariableAttributes();
    if (element == "PlayabilityCondition" || element == "AttackCondition")
        return kinds.at("Condition");
    const auto found = kinds.find(element);
    return found != kinds.end() ? found->second : none;
}

// The elements of the card readers; the set uses each of them.
const std::set<std::string>& KnownElements()
{
    static const std::set<std::string> elements = {
        "Cards",
        "Card",
        "TemplateEffect",
        "Ability",
        "Description",
        "ExtraDescription",
        "Ongoing",
        "Condition",
        "PlayabilityCondition",
        "AttackCondition",
        "School",
        "Target",
        "Trigger",
        "Effect",
        "CardFilter",
        "CardType",
        "BattlegroundFilter",
        "Option",
        "Subgroup",
        "AdditionalCost",
    };
    return elements;
}

bool IsKnownElement(const std::string& element)
{
    return KnownElements().count(element) > 0 || VariableIndex(element) >= 0;
}

// What the cards use, by table.
struct Usage
{
    std::set<std::string> m_Elements;
    std::set<S32> m_Triggers;
    std::set<std::string> m_Effects;
    std::set<S32> m_Abilities;
    std::set<std::string> m_Amounts;
    std::set<S32> m_Shapes;
    std::set<S32> m_Sides;
    std::set<S32> m_Zones;
    std::set<S32> m_Variables;
    std::set<S32> m_GlobalEffects;
    std::set<S32> m_PlayEffects;
    std::set<S32> m_Durations;
};

// Walks documents, checking each element and attribute and recording usage.
// Reports throw (QuillException) while it runs; warnings land in the log.
class CardSetWalker
{
public:
    CardSetWalker(const RulekeepTest::RecordingLog& log, const std::set<std::string>& cardNames)
        : m_Log(log)
        , m_CardNames(cardNames)
    {
    }

    void Walk(XmlNode* element, const std::string& where)
    {
        const std::string name = element->name();
        const std::string here = where + "/" + name;
        EXPECT_TRUE(IsKnownElement(name)) << "unknown element " << here;
        m_Usage.m_Elements.insert(name);
        const AttributeKinds& kinds = ElementAttributes(name);
        for (auto* attribute = element->first_attribute(); attribute; attribute = attribute->next_attribute())
        {
            const auto kind = kinds.find(attribute->name());
            if (kind == kinds.end())
            {
                ADD_FAILURE() << "unknown attribute " << attribute->name() << " of " << here;
                continue;
            }
            Check(element, attribute->name(), attribute->value(), kind->second, here);
        }
        if (name == "Ability")
            m_Usage.m_Abilities.insert(AbilityDef::GetAbilityFromString(element->first_attribute("Type")->value()));
        if (name == "TemplateEffect" && where.find("/Card") != std::string::npos)
            m_Usage.m_Abilities.insert(AbilityDef::GetAbilityFromString(element->first_attribute("Name")->value()));
        for (XmlNode* child = element->first_node(); child; child = child->next_sibling())
        {
            if (child->type() == rapidxml::node_element)
                Walk(child, here);
        }
    }

    const Usage& GetUsage() const { return m_Usage; }

private:
    // Runs a table look-up; a report (thrown) or a logged warning fails.
    template <class Lookup> void Known(Lookup lookup, const std::string& what)
    {
        const size_t lines = m_Log.Lines().size();
        try
        {
            lookup();
        }
        catch (const QuillException& exception)
        {
            ADD_FAILURE() << what << ": " << exception.what();
        }
        for (size_t line = lines; line < m_Log.Lines().size(); ++line)
            ADD_FAILURE() << what << ": " << m_Log.Lines()[line];
    }

    void Check(XmlNode* element, const std::string& attribute, const std::string& value, Kind kind,
               const std::string& where)
    {
        const std::string what = where + "@" + attribute + "=\"" + value + "\"";
        Usage& usage = m_Usage;
        switch (kind)
        {
        case Kind::Text:
            EXPECT_FALSE(value.empty()) << what;
            break;
        case Kind::Number:
            EXPECT_TRUE(IsDecimal(value, false)) << what;
            break;
        case Kind::SignedNumber:
            EXPECT_TRUE(IsDecimal(value, true)) << what;
            break;
        case Kind::True:
            EXPECT_EQ(value, "True") << what;
            break;
        case Kind::TrueFalse:
            EXPECT_TRUE(value == "True" || value == "False") << what;
            break;
        case Kind::CardType:
            Known([&] { TypeHelper::GetCardTypeFromString(value.c_str()); }, what);
            break;
        case Kind::CardTypeList:
            Known([&] { TypeHelper::ReadIncludeCardType(element); }, what);
            break;
        case Kind::Rarity:
            Known([&] { TypeHelper::GetRarityFromString(value.c_str()); }, what);
            break;
        case Kind::FactionList:
            Known(
                [&]
                {
                    // Every word must be a faction, not only one of them.
                    std::istringstream words(value);
                    std::string word;
                    while (std::getline(words, word, '|'))
                        EXPECT_NE(TypeHelper::GetFactionFromString(word.c_str()), Cards::Faction_None) << what;
                },
                what);
            break;
        case Kind::School:
            Known([&] { EXPECT_NE(TypeHelper::GetSchoolFromString(value.c_str()), Cards::School_None) << what; }, what);
            break;
        case Kind::SchoolList:
            Known([&] { EXPECT_NE(TypeHelper::ReadIncludeSchool(element), Cards::School_None) << what; }, what);
            break;
        case Kind::UnitTypeList:
            Known([&] { TypeHelper::GetUnitTypeFromString(value.c_str()); }, what);
            break;
        case Kind::Zone:
            Known([&] { usage.m_Zones.insert(TypeHelper::GetZoneFromString(value.c_str())); }, what);
            break;
        case Kind::Location:
            Known([&] { EXPECT_NE(TypeHelper::ReadLocation(element, attribute.c_str()), Cards::Loc_None) << what; },
                  what);
            break;
        case Kind::Side:
            Known([&] { usage.m_Sides.insert(TypeHelper::GetSideFromString(value.c_str())); }, what);
            break;
        case Kind::Shape:
            Known([&] { usage.m_Shapes.insert(TypeHelper::GetShapeFromString(value.c_str())); }, what);
            break;
        case Kind::Duration:
            Known(
                [&]
                {
                    const Cards::Duration duration = TypeHelper::ReadDuration(element);
                    EXPECT_NE(duration, Cards::Duration_None) << what;
                    usage.m_Durations.insert(duration);
                },
                what);
            break;
        case Kind::TriggerType:
            Known(
                [&]
                {
                    const TriggerType type = TypeHelper::ReadTriggerType(element);
                    EXPECT_NE(type, TriggerType_None) << what;
                    usage.m_Triggers.insert(type);
                },
                what);
            break;
        case Kind::EffectType:
            if (const char* word = FindWord(ExactEffectTypes, value, false))
                usage.m_Effects.insert(word);
            else if (const char* caseFree = FindWord(CaseFreeEffectTypes, value, true))
                usage.m_Effects.insert(caseFree);
            else
                ADD_FAILURE() << "unknown effect type " << what;
            break;
        case Kind::Ability:
            EXPECT_NE(AbilityDef::GetAbilityFromString(value.c_str()), Ability_Invalid) << what;
            break;
        case Kind::AbilityList:
        {
            std::istringstream words(value);
            std::string word;
            while (std::getline(words, word, '|'))
                EXPECT_NE(AbilityDef::GetAbilityFromString(word.c_str()), Ability_Invalid) << what;
            break;
        }
        case Kind::VariableType:
            Known(
                [&]
                {
                    const VariableType type = TypeHelper::ReadVariableType(element);
                    EXPECT_NE(type, VariableType_None) << what;
                    usage.m_Variables.insert(type);
                },
                what);
            break;
        case Kind::LevelType:
            Known([&] { EXPECT_NE(TypeHelper::GetResourceTypeFromString(value.c_str()), Resource_None) << what; },
                  what);
            break;
        case Kind::Operator:
            Known([&] { TypeHelper::GetOperatorFromString(value.c_str()); }, what);
            break;
        case Kind::StatusList:
            Known([&] { EXPECT_NE(TypeHelper::ReadStatusList(element, attribute.c_str()), Cards::Status_None); }, what);
            break;
        case Kind::Line:
            Known([&] { TypeHelper::GetBattlegroundLineFromString(value.c_str()); }, what);
            break;
        case Kind::OngoingType:
            Known([&] { EXPECT_NE(TypeHelper::ReadIncludeOngoingType(element), Cards::DurationType_Any); }, what);
            break;
        case Kind::DamageFlags:
            Known([&] { EXPECT_NE(Damage::GetFlagsFromString(value.c_str()), Damage::None) << what; }, what);
            break;
        case Kind::CounterType:
            Known([&] { EXPECT_NE(GetCounterTypeFromString(value.c_str()), CardModifier_Counter::None) << what; },
                  what);
            break;
        case Kind::PlayEffect:
            Known([&] { usage.m_PlayEffects.insert(GetPlayEffectFromString(value.c_str())); }, what);
            break;
        case Kind::GlobalEffect:
            Known([&] { usage.m_GlobalEffects.insert(GetGlobalEffectFromString(value.c_str())); }, what);
            break;
        case Kind::Amount:
            if (IsDecimal(value, false))
                usage.m_Amounts.insert(attribute == "Amount" ? "number" : "visible number");
            else if (VariableIndex(value) >= 0)
                usage.m_Amounts.insert("variable");
            else if (attribute == "Amount" && FindWord(AmountKeywords, value, true))
                usage.m_Amounts.insert(Lower(value));
            else
                ADD_FAILURE() << "unknown amount " << what;
            break;
        case Kind::EffectValue:
            // Variable names are written with a capital, as the effect reader asks.
            EXPECT_TRUE(IsIntOperatorText(value) || Lower(value) == "fromtrigger" ||
                        (value.rfind("Variable", 0) == 0 && VariableIndex(value) >= 0))
                << what;
            break;
        case Kind::AbilityValue:
            EXPECT_TRUE(IsIntOperatorText(value) || (value.rfind("Variable", 0) == 0 && VariableIndex(value) >= 0))
                << what;
            break;
        case Kind::OperatorValue:
            EXPECT_TRUE(IsIntOperatorText(value)) << what;
            break;
        case Kind::ConditionValue:
            EXPECT_TRUE(IsDecimal(value, false) || value == "Condition" || VariableIndex(value) >= 0) << what;
            break;
        case Kind::CardName:
            EXPECT_EQ(m_CardNames.count(value), 1u) << "no card named " << what;
            break;
        case Kind::PositionState:
            EXPECT_NE(FindWord(PositionStates, value, false), nullptr) << what;
            break;
        case Kind::Controller:
            EXPECT_TRUE(value == "Friendly" || value == "Enemy") << what;
            break;
        }
    }

    const RulekeepTest::RecordingLog& m_Log;
    const std::set<std::string>& m_CardNames;
    Usage m_Usage;
};

// ---------------------------------------------------------------------------
// [Tests]
// ---------------------------------------------------------------------------

class CardSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StaticDataManager::CreateInstance();
        GameplayLogger::Instance()->RegisterLogImplementation(&m_Log);
        m_Documents = ReadBuiltInDocuments();
    }

    // Every Card element of the set, with its document.
    std::vector<std::pair<const CardDocument*, XmlNode*>> Cards() const
    {
        std::vector<std::pair<const CardDocument*, XmlNode*>> cards;
        for (const auto& document : m_Documents)
        {
            XmlNode* const root = document->m_Document.first_node("Cards");
            for (XmlNode* card = root ? root->first_node("Card") : nullptr; card; card = card->next_sibling("Card"))
                cards.emplace_back(document.get(), card);
        }
        return cards;
    }

    static std::string Attribute(XmlNode* node, const char* name)
    {
        const auto* attribute = node->first_attribute(name);
        return attribute ? attribute->value() : "";
    }

    RulekeepTest::RecordingLog m_Log;
    RulekeepTest::RulesLibraryScope m_Rules;
    std::vector<std::unique_ptr<CardDocument>> m_Documents;
};
} // namespace

TEST_F(CardSetTest, TheSetListNamesEveryCardDocumentOnceWithItsSetNumber)
{
    std::vector<std::pair<std::string, S32>> documents;
    for (const auto& document : m_Documents)
        documents.emplace_back(document->m_Name, document->m_Set);
    EXPECT_EQ(documents, ExpectedDocuments);
    for (const auto& document : m_Documents)
    {
        XmlNode* const root = document->m_Document.first_node();
        ASSERT_NE(root, nullptr) << document->m_Name;
        EXPECT_STREQ(root->name(), "Cards") << document->m_Name;
        EXPECT_NE(root->first_node("Card"), nullptr) << document->m_Name << " has no card";
    }
}

TEST_F(CardSetTest, IdsAndNamesAreUniqueAndTheNamedCardsExist)
{
    std::set<U32> ids;
    std::set<std::string> names;
    std::set<std::string> displayNames;
    for (const auto& [document, card] : Cards())
    {
        const std::string name = Attribute(card, "Name");
        const U32 id = static_cast<U32>(std::stoul(Attribute(card, "ID")));
        EXPECT_LT(id, 16383u) << name; // 0x3FFF is the invalid gameplay id
        EXPECT_TRUE(ids.insert(id).second) << "id " << id << " twice, " << name;
        EXPECT_TRUE(names.insert(name).second) << name << " twice";
        EXPECT_TRUE(displayNames.insert(Lower(Attribute(card, "DisplayName"))).second)
            << Attribute(card, "DisplayName") << " twice";
    }
    for (const char* name : NamedCards)
        EXPECT_EQ(names.count(name), 1u) << name;
    EXPECT_GE(names.size(), 130u);
}

TEST_F(CardSetTest, EveryCardIsCompleteAndOnlyTheStandInsAreNotPlayable)
{
    const std::set<std::string> deckFactions = {"Quorin",  "Belmire", "Skorra", "Mortane",
                                                "Grakkor", "Ishven",  "Neutral"};
    std::map<std::string, int> types;
    for (const auto& [document, card] : Cards())
    {
        const std::string name = Attribute(card, "Name");
        const std::string type = Attribute(card, "Type");
        ++types[type];
        EXPECT_NE(card->first_node("Description"), nullptr) << name;
        EXPECT_EQ(Attribute(card, "Rarity") == "NotPlayable", document->m_Set == -1) << name;
        if (document->m_Set == -1)
            continue;
        EXPECT_EQ(Attribute(card, "ResourceName"), "Art_" + name);
        if (type != "Hero")
        {
            EXPECT_FALSE(Attribute(card, "Cost").empty()) << name;
        }
        if (type == "Spell")
        {
            EXPECT_FALSE(Attribute(card, "School").empty()) << name;
        }
        else
        {
            EXPECT_EQ(deckFactions.count(Attribute(card, "Faction")), 1u) << name;
        }
        if (type == "Unit")
        {
            for (const char* value : {"Attack", "Retaliate", "HP", "SubType", "MightLevel"})
                EXPECT_FALSE(Attribute(card, value).empty()) << name << " " << value;
        }
        if (type == "Hero")
        {
            EXPECT_NE(card->first_node("School"), nullptr) << name;
        }
    }
    // Besides the six stand-ins: heroes of several factions, about 50 units,
    // 30 spells, 20 fortunes, 8 events and 5 buildings.
    const std::map<std::string, int> expected = {{"Hero", 9},     {"Unit", 58}, {"Spell", 31},
                                                 {"Fortune", 21}, {"Event", 9}, {"Building", 6}};
    EXPECT_EQ(types, expected);
}

TEST_F(CardSetTest, EveryElementAndKeywordIsKnownAndEveryTableValueIsUsed)
{
    std::set<std::string> cardNames;
    for (const auto& [document, card] : Cards())
        cardNames.insert(Attribute(card, "Name"));
    // The card names of IncludeCardID are looked up in the registry.
    CardManager::Instance()->Init("");
    QuillException::s_throwExceptionOnAssert = true;
    CardSetWalker walker(m_Log, cardNames);
    const size_t linesBefore = m_Log.Lines().size();
    for (const auto& document : m_Documents)
        walker.Walk(document->m_Document.first_node(), document->m_Name);
    QuillException::s_throwExceptionOnAssert = false;
    EXPECT_EQ(m_Log.Lines().size(), linesBefore);
    const Usage& usage = walker.GetUsage();

    for (const std::string& element : KnownElements())
        EXPECT_EQ(usage.m_Elements.count(element), 1u) << element;
    for (S32 trigger = TriggerType_OnActionPhaseBegin; trigger <= TriggerType_OnThisPostMove; ++trigger)
        EXPECT_EQ(usage.m_Triggers.count(trigger), 1u) << "trigger type " << trigger;
    for (const char* effect : ExactEffectTypes)
        EXPECT_EQ(usage.m_Effects.count(effect), 1u) << effect;
    for (const char* effect : CaseFreeEffectTypes)
        EXPECT_EQ(usage.m_Effects.count(effect), 1u) << effect;
    for (S32 ability = Ability_AreaBlast; ability < Ability_Count; ++ability)
        EXPECT_EQ(usage.m_Abilities.count(ability), 1u)
            << AbilityDef::GetAbilityDefinition(static_cast<EAbility>(ability)).GetName();
    for (const char* amount : AmountKeywords)
        EXPECT_EQ(usage.m_Amounts.count(amount), 1u) << amount;
    for (const char* amount : {"number", "variable"})
        EXPECT_EQ(usage.m_Amounts.count(amount), 1u) << amount;
    EXPECT_EQ(usage.m_Shapes, (std::set<S32>{Targets::Shape_Self, Targets::Shape_SelfAndAdjacent,
                                             Targets::Shape_AdjacentOnly, Targets::Shape_OccupantAndAdjacent}));
    EXPECT_EQ(usage.m_Sides,
              (std::set<S32>{Targets::Side_Any, Targets::Side_Friendly, Targets::Side_Enemy, Targets::Side_Context}));
    EXPECT_EQ(usage.m_Zones,
              (std::set<S32>{Zones::Zone_None, Zones::Zone_Battleground, Zones::Zone_BattlegroundPosition,
                             Zones::Zone_BattlegroundColumn, Zones::Zone_BattlegroundLine, Zones::Zone_Events,
                             Zones::Zone_Graveyard, Zones::Zone_Hand, Zones::Zone_Hero, Zones::Zone_Library}));
    for (S32 variable = VariableType_AbilityValue; variable <= VariableType_UnitAttackHeroCount; ++variable)
        EXPECT_EQ(usage.m_Variables.count(variable), 1u) << "variable type " << variable;
    for (S32 effect = CardModifier_GlobalEffect::HalfResources; effect <= CardModifier_GlobalEffect::IgnoreRequirement;
         ++effect)
        EXPECT_EQ(usage.m_GlobalEffects.count(effect), 1u) << "global effect " << effect;
    for (S32 effect = CardModifier_PlayEffect::AttackBonus; effect <= CardModifier_PlayEffect::Ward; ++effect)
        EXPECT_EQ(usage.m_PlayEffects.count(effect), 1u) << "play effect " << effect;
    for (S32 duration = Cards::Duration_FromCondition; duration <= Cards::Duration_Repeatable; ++duration)
        EXPECT_EQ(usage.m_Durations.count(duration), 1u) << "duration " << duration;
}

TEST_F(CardSetTest, TheCardsThatTheRulesNameAreCardsOfTheSet)
{
    std::set<std::string> names;
    for (const auto& [document, card] : Cards())
        names.insert(Attribute(card, "Name"));
    std::string rules = StaticDataManager::GetInstance()->GetData(Vimble::VimbleStringA("rules.xml"));
    rapidxml::xml_document<char> document;
    document.parse<0>(rules.data());
    size_t named = 0;
    // Rule modifiers name cards in Card and CardRef elements, at any depth.
    std::vector<XmlNode*> pending = {document.first_node("Rules")};
    while (!pending.empty())
    {
        XmlNode* const element = pending.back();
        pending.pop_back();
        const std::string tag = element->name();
        if (tag == "Card" || tag == "CardRef")
        {
            ++named;
            EXPECT_EQ(names.count(Attribute(element, "Name")), 1u) << Attribute(element, "Name");
        }
        for (XmlNode* child = element->first_node(); child; child = child->next_sibling())
        {
            if (child->type() == rapidxml::node_element)
                pending.push_back(child);
        }
    }
    EXPECT_GT(named, 0u);
}

TEST_F(CardSetTest, EveryAbilityTemplateIsReadBeforeTheCardsAndNamesOneAbility)
{
    std::set<S32> templates;
    for (const auto& document : m_Documents)
    {
        for (XmlNode* element = document->m_Document.first_node("Cards")->first_node("TemplateEffect"); element;
             element = element->next_sibling("TemplateEffect"))
        {
            EXPECT_EQ(document->m_Name, "cards_npl.xml");
            const EAbility ability = AbilityDef::GetAbilityFromString(Attribute(element, "Name").c_str());
            EXPECT_NE(ability, Ability_Invalid) << Attribute(element, "Name");
            EXPECT_TRUE(templates.insert(ability).second) << Attribute(element, "Name") << " twice";
        }
    }
    EXPECT_EQ(templates.size(), 43u);
}

// Every card is read whole: its abilities, texts, ongoing duration, variables,
// conditions, additional costs, steps and triggers.
TEST_F(CardSetTest, TheRegistryLoadsTheWholeSetWithoutAReport)
{
    QuillException::s_throwExceptionOnAssert = true;
    CardManager& registry = *CardManager::Instance();
    EXPECT_NO_THROW(registry.Init(""));
    QuillException::s_throwExceptionOnAssert = false;
    for (const std::string& line : m_Log.Lines())
        EXPECT_EQ(line.rfind("GameplayTrace: ", 0), 0u) << line;

    EXPECT_EQ(registry.GetTemplateCount(), Cards().size());
    EXPECT_EQ(registry.GetAbilityTemplateCount(), 43u);
    for (const auto& [document, card] : Cards())
    {
        const std::string name = Attribute(card, "Name");
        const GP_CARD_ID id = CardManager::GetGameplayIDFromDatabaseID(registry.GetIDFromName(name.c_str()));
        S32 set = 0;
        ASSERT_TRUE(registry.GetCardSet(id, set)) << name;
        EXPECT_EQ(set, document->m_Set) << name;
    }
    for (Cards::Type type : {Cards::Type_Hero, Cards::Type_Creature, Cards::Type_Spell, Cards::Type_Fortune,
                             Cards::Type_Event, Cards::Type_Building})
    {
        const Card* const standIn = registry.GetUnrevealedTemplateCard(type);
        ASSERT_NE(standIn, nullptr) << type;
        EXPECT_EQ(standIn->GetType(), type);
    }
    const std::vector<std::pair<S32, std::string>> prefixes = {{-1, "npl"}, {0, "b01"}, {1, "rew"}, {2, "s01"},
                                                               {3, "s02"},  {4, "s03"}, {5, "s04"}};
    for (const auto& [set, prefix] : prefixes)
        EXPECT_STREQ(registry.GetSetPrefix(set), prefix.c_str());
}
