// Card: the parts of a Card element of the card data that every kind of card
// reads (its abilities, common values, texts, ongoing duration, variables,
// playability conditions and additional costs); the card registry calls them
// while it builds a template and when a hidden card is revealed. What a read
// makes is the card's at once, so a thrown report leaves nothing behind.
#include "rulekeep/card/Card.h"

#include "rulekeep/card/CardCondition.h"
#include "rulekeep/card/CardEffectsXml.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/EffectVariable.h"
#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TypeHelper.h"

#include <cstring>

using Vimble::S32;
using Vimble::U32;
using XmlNode = rapidxml::xml_node<char>;

namespace
{
constexpr const char* SourceFile = "card/cardxml";

const char* Attribute(XmlNode* node, const char* name)
{
    return RapidXMLUtility::GetAttribute(node, name);
}

bool IsTrue(XmlNode* node, const char* name)
{
    return RapidXMLUtility::CheckAttributeEqual(node, name, "True");
}

// For each slot, the first child named "variable" (slot 0) or "variable2" to
// "variable8" (slots 1 to 7), the name compared without regard to case; null
// where none is.
void FindVariableElements(XmlNode* node, XmlNode* (&elements)[Card::VariableCount])
{
    for (XmlNode*& element : elements)
        element = nullptr;
    for (XmlNode* child = node->first_node(); child; child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element)
            continue;
        const S32 slot = TypeHelper::GetVariableIndexFromString(child->name());
        if (slot >= 0 && slot < static_cast<S32>(Card::VariableCount) && !elements[slot])
            elements[slot] = child;
    }
}
} // namespace

void Card::ParseCommonCardInfo(XmlNode* node)
{
    if (!node)
        return;
    m_ModifierList.ReadAbilities(node, true);
    m_iCost = 0;
    RapidXMLUtility::ExtractAttribute(node, "Cost", m_iCost);
    m_eRarity = TypeHelper::GetRarityFromString(Attribute(node, "Rarity"));
    const char* const zone = Attribute(node, "Zone");
    m_eZone = zone ? TypeHelper::GetZoneFromString(zone) : Zones::Zone_Unknown;
    const char* const faction = Attribute(node, "Faction");
    m_eFaction = faction ? TypeHelper::GetFactionFromString(faction) : Cards::Faction_Factionless;
    if (IsTrue(node, "Unique"))
        m_bUnique = true;
    if (IsTrue(node, "NotLocalized"))
        m_bNotLocalized = true;
    if (XmlNode* const description = node->first_node("Description"))
        ParseDescription(description);
    if (XmlNode* const description = node->first_node("ExtraDescription"))
        ParseExtraDescription(description);

    if (XmlNode* const ongoing = node->first_node("Ongoing"))
    {
        Cards::Duration duration = TypeHelper::ReadDuration(ongoing);
        if (duration == Cards::Duration_None)
            duration = Cards::Duration_Immediate;
        RapidXMLUtility::ExtractAttribute(ongoing, "Turn", m_iOngoingTurns);
        if (m_iOngoingTurns > 0)
            duration = Cards::Duration_Permanent;
        m_bSuicideParent = IsTrue(ongoing, "SuicideParent");
        if (duration == Cards::Duration_FromCondition)
        {
            XmlNode* const xmlCondition = ongoing->first_node("Condition");
            QUILL_ASSERT_MSG(xmlCondition, SourceFile, "Duration from condition with no condition present");
            if (xmlCondition)
            {
                SetOngoingCondition(QUILL_NEW(CardCondition, this));
                if (m_pOngoingCondition)
                    m_pOngoingCondition->InitFromXML(xmlCondition);
            }
        }
        m_eOngoingDuration = duration;
    }

    XmlNode* elements[VariableCount];
    FindVariableElements(node, elements);
    for (U32 slot = 0; slot < VariableCount; ++slot)
    {
        XmlNode* const element = elements[slot];
        if (!element)
            continue;
        SetVariable(slot, QUILL_NEW(EffectVariable));
        if (m_pVariables[slot])
            m_pVariables[slot]->InitFromXML(element, this);
    }
}

void Card::ParseDescription(XmlNode* node)
{
    m_Description = node ? node->value() : "";
}

void Card::ParseExtraDescription(XmlNode* node)
{
    m_ExtraDescription = node ? node->value() : "";
}

void Card::ParsePlayabilityConditions(XmlNode* node)
{
    if (!node)
        return;
    for (XmlNode* child = node->first_node("PlayabilityCondition"); child;
         child = child->next_sibling("PlayabilityCondition"))
    {
        CardCondition* const condition = QUILL_NEW(CardCondition, this);
        if (!condition)
            continue;
        AddPlayabilityCondition(condition);
        condition->InitFromXML(child);
    }
}

void Card::ParseAdditionalCost(XmlNode* node)
{
    if (!node)
        return;
    for (XmlNode* cost = node->first_node("AdditionalCost"); cost; cost = cost->next_sibling("AdditionalCost"))
    {
        CardUnit* const unit = GetUnitCard();
        QUILL_ASSERT_TEXT(unit != nullptr, "GetUnitCard() != 0", SourceFile,
                          "Additional cost is not supported for non-unit card.");
        if (!unit)
            continue;
        for (XmlNode* target = cost->first_node("Target"); target; target = target->next_sibling("Target"))
        {
            TargetInfoPtrList read;
            ParseTargetInfo(target, this, true, read);
            Vector<TargetInfo*> steps = read.ReleaseAll();
            for (TargetInfo* const step : steps)
            {
                step->SetAsAdditionalCost(true);
                unit->GetDeployTargetInfoList().PushBackInternal(step);
            }
        }
    }
}

void Card::InjectCommonCardInfo(const Card* other)
{
    if (!other)
        return;
    m_iCost = other->GetCost(Player_Invalid);
    m_eRarity = other->m_eRarity;
    m_eZone = other->GetZone(false);
    m_eFaction = other->m_eFaction;
    m_bUnique = other->m_bUnique;
    m_Description = other->m_Description;
    m_ExtraDescription = other->m_ExtraDescription;
    m_GameplayID = other->m_GameplayID;
    m_Name = other->m_Name;
}
