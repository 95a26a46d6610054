#include "rulekeep/rules/modifiers/RuleModifier.h"

#include "rulekeep/card/CardManager.h"
#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "vimble/string/ZarNumber.h"

#include <rapidxml.hpp>

using Vimble::S32;
using Vimble::U32;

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
