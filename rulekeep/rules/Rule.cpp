#include "rulekeep/rules/Rule.h"

#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/rules/RuleManager.h"
#include "rulekeep/rules/modifiers/BattlegroundModifier.h"
#include "rulekeep/rules/modifiers/CardHolderModifier.h"
#include "rulekeep/rules/modifiers/EndGameConditionModifier.h"
#include "rulekeep/rules/modifiers/HandModifier.h"
#include "rulekeep/rules/modifiers/IncreaseResourcesModifier.h"
#include "rulekeep/rules/modifiers/StartingLifeModifier.h"
#include "rulekeep/rules/modifiers/StartingPlayerModifier.h"
#include "rulekeep/rules/modifiers/WinConditionModifier.h"
#include "vimble/math/Hash.h"

#include <rapidxml.hpp>

#include <cstring>

namespace
{
using XmlNode = Rule::XmlNode;

struct ModifierKind
{
    const char* m_pType;
    RuleModifier* (*m_Create)(Rule* owner, XmlNode* node);
};

// In the order in which a "Type" text is tried, exactly.
const ModifierKind ModifierKinds[] = {
    {"CardHolder",
     [](Rule* owner, XmlNode* node) -> RuleModifier* { return QUILL_NEW(CardHolderModifier, owner, node); }},
    {"WinCondition",
     [](Rule* owner, XmlNode* node) -> RuleModifier* { return QUILL_NEW(WinConditionModifier, owner, node); }},
    {"Battleground",
     [](Rule* owner, XmlNode* node) -> RuleModifier* { return QUILL_NEW(BattlegroundModifier, owner, node); }},
    {"StartingHand", [](Rule* owner, XmlNode* node) -> RuleModifier* { return QUILL_NEW(HandModifier, owner, node); }},
    {"StartingPlayer",
     [](Rule* owner, XmlNode* node) -> RuleModifier* { return QUILL_NEW(StartingPlayerModifier, owner, node); }},
    {"EndGameCondition",
     [](Rule* owner, XmlNode* node) -> RuleModifier* { return QUILL_NEW(EndGameConditionModifier, owner, node); }},
    {"StartingLife",
     [](Rule* owner, XmlNode* node) -> RuleModifier* { return QUILL_NEW(StartingLifeModifier, owner, node); }},
    {"IncreaseResources",
     [](Rule* owner, XmlNode* node) -> RuleModifier* { return QUILL_NEW(IncreaseResourcesModifier, owner, node); }},
};

const ModifierKind* FindKind(const char* type)
{
    for (const ModifierKind& kind : ModifierKinds)
    {
        if (std::strcmp(kind.m_pType, type) == 0)
            return &kind;
    }
    return nullptr;
}
} // namespace

Rule::Rule(XmlNode* node)
    : m_Id(0)
    , m_Invalid(false)
{
    const char* const name = RapidXMLUtility::GetAttribute(node, "Name");
    if (!name)
    {
        m_Invalid = true;
        return;
    }
    m_Name = name;
    m_Id = Vimble::StringCrc32(name);
    for (XmlNode* child = node->first_node("RuleModifier", 0, true); child;
         child = child->next_sibling("RuleModifier", 0, true))
    {
        const char* type = RapidXMLUtility::GetAttribute(child, "Type");
        type = type ? type : "";
        const ModifierKind* const kind = FindKind(type);
        if (!kind)
        {
            GameplayReport::Warning("XML Parsing: Unknown RuleModifier type %s", type);
            m_Invalid = true;
            return;
        }
        if (RuleModifier* const modifier = kind->m_Create(this, child))
            m_Modifiers.PushBack(modifier);
    }
}

Rule::~Rule()
{
    for (Vimble::U32 index = 0; index < m_Modifiers.Size(); ++index)
        QUILL_DELETE(m_Modifiers[index]);
    m_Modifiers.Clear();
}

void Rule::Apply()
{
    for (Vimble::U32 index = 0; index < m_Modifiers.Size(); ++index)
        m_Modifiers[index]->Apply();
}

void Rule::SetActive(bool active)
{
    for (Vimble::U32 index = 0; index < m_Modifiers.Size(); ++index)
        m_Modifiers[index]->Enable(active);
}

void Rule::CollectActiveModifiers(RuleModifierType kind, Vector<RuleModifier*>& out) const
{
    for (Vimble::U32 index = 0; index < m_Modifiers.Size(); ++index)
    {
        RuleModifier* const modifier = m_Modifiers[index];
        if (modifier->IsActive() && modifier->GetType() == kind)
            out.PushBack(modifier);
    }
}

bool Rule::ParseRuleList(XmlNode* rules, Vector<Rule*>& out)
{
    RuleManager* const manager = RuleManager::Instance();
    return RapidXMLUtility::ReadReferences(rules, "Rule", "rule",
                                           [&](const char* name)
                                           {
                                               Rule* const rule = manager ? manager->GetRule(name) : nullptr;
                                               if (rule)
                                                   out.PushBack(rule);
                                               return rule != nullptr;
                                           });
}
