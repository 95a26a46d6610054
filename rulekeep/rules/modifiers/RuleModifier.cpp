#include "rulekeep/rules/modifiers/RuleModifier.h"

#include "rulekeep/card/CardManager.h"
#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/log/GameplayReport.h"
#include "vimble/string/ZarNumber.h"

#include <rapidxml.hpp>

using Vimble::S32;
using Vimble::U32;
using Vimble::U64;

namespace
{
constexpr const char* SourceFile = "rules/modifiers/rulemodifier";

// The decimal at the start of text (blanks, one '-', digits) fits 32 bits.
bool FitsS32(const char* text)
{
    while (*text == ' ')
        ++text;
    const bool negative = *text == '-';
    text += negative ? 1 : 0;
    const U64 limit = negative ? U64{1} << 31 : (U64{1} << 31) - 1;
    U64 magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
    {
        magnitude = magnitude * 10 + static_cast<U64>(*text - '0');
        if (magnitude > limit)
            return false;
    }
    return true;
}
} // namespace

RuleModifier::RuleModifier(Rule* owner, RuleModifierType type)
    : m_ePlayer(Player_1)
    , m_Type(type)
    , m_pRule(owner)
{
    SetPriority(Priority_RuleModifier);
}

RuleModifier::~RuleModifier()
{
    GameEntity::SetActive(false);
}

void RuleModifier::Enable(bool enable)
{
    SetActive(enable);
}

bool RuleModifier::ReadSideName(XmlNode* node, const char* name, EPlayers& out)
{
    if (RapidXMLUtility::CheckAttributeEqualNoCase(node, name, "Player_1"))
        out = Player_1;
    else if (RapidXMLUtility::CheckAttributeEqualNoCase(node, name, "Player_2"))
        out = Player_2;
    else
        return false;
    return true;
}

bool RuleModifier::ReadNumber(XmlNode* node, const char* name, S32& out)
{
    const char* const text = RapidXMLUtility::GetAttribute(node, name);
    if (!text)
        return false;
    // A number beyond 32 bits is the document's fault: reported as bad data,
    // it never reaches the framework's reader, which reports it as its
    // caller's.
    if (!FitsS32(text))
    {
        QUILL_ERROR(SourceFile, "XML Parsing: %s=\"%s\" is beyond 32 bits", name, text);
        out = 0;
        return true;
    }
    Vimble::Zar::FromString(text, out);
    return true;
}

bool RuleModifier::ReadSideNumber(XmlNode* node, const char* name, EPlayers& out)
{
    S32 number = out;
    if (!ReadNumber(node, name, number))
        return false;
    out = static_cast<EPlayers>(number);
    return true;
}

U32 RuleModifier::ReadCardList(XmlNode* node, S32 limit, Vector<DB_CARD_ID>& out)
{
    U32 count = 0;
    if (!node)
        return count;
    const CardManager* const cards = CardManager::Instance();
    for (XmlNode* card = node->first_node("Card", 0, true); card && limit != 0;
         card = card->next_sibling("Card", 0, true), --limit)
    {
        const char* const name = RapidXMLUtility::GetAttribute(card, "Name");
        const DB_CARD_ID id = name && cards ? cards->GetIDFromString(name) : DB_CARD_ID();
        if (id == DB_CARD_ID())
            break;
        out.PushBack(id);
        ++count;
    }
    return count;
}
