#include "rulekeep/rules/RuleManager.h"

#include "rulekeep/inputoutput/XmlDataDocument.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/log/ProfiledMethodScope.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/rules/Rule.h"
#include "vimble/math/Hash.h"

using Vimble::U32;

namespace
{
constexpr const char* SourceFile = "rules/rulemanager";
constexpr const char* RulesDocument = "rules.xml";
} // namespace

VIMBLE_DEFINE_DYNAMIC_SINGLETON(RuleManager)

RuleManager::RuleManager()
    : m_Initialised(false)
{
}

RuleManager::~RuleManager()
{
    Shutdown();
}

RuleManager* RuleManager::GetExisting()
{
    return m_singletonInstanceRuleManager;
}

void RuleManager::DestroyInstance()
{
    QUILL_DELETE(m_singletonInstanceRuleManager);
    m_singletonInstanceRuleManager = nullptr;
}

bool RuleManager::Init()
{
    QUILL_PROFILE_POINT("RuleManager::Init");
    if (m_Initialised)
        return true;
    XmlDataDocument document;
    if (!document.Load(RulesDocument))
        return false;
    XmlDataDocument::XmlNode* const rules = document.GetRoot("Rules");
    if (!rules)
    {
        QUILL_ERROR(SourceFile, "XML Parsing: %s has no Rules element", RulesDocument);
        return false;
    }
    for (XmlDataDocument::XmlNode* node = rules->first_node("Rule", 0, true); node;
         node = node->next_sibling("Rule", 0, true))
    {
        Rule* const rule = QUILL_NEW(Rule, node);
        if (!rule)
            continue;
        if (rule->IsInvalid())
        {
            GameplayReport::Warning("XML Parsing: Rule %s is invalid", rule->GetName());
            QUILL_DELETE(rule);
            continue;
        }
        Rule*& slot = m_Rules[rule->GetId()];
        if (slot)
        {
            GameplayReport::Warning("XML Parsing: Rule %s is defined again; the later definition is kept",
                                    rule->GetName());
            QUILL_DELETE(slot);
        }
        slot = rule;
    }
    m_Initialised = true;
    return true;
}

void RuleManager::Shutdown()
{
    QUILL_PROFILE_POINT("RuleManager::Shutdown");
    for (auto it = m_Rules.Begin(); it != m_Rules.End(); ++it)
        QUILL_DELETE(it->m_Second);
    m_Rules.Clear();
    m_Initialised = false;
}

Rule* RuleManager::GetRule(U32 id)
{
    const auto found = m_Rules.Find(id);
    return found != m_Rules.End() ? found->m_Second : nullptr;
}

const Rule* RuleManager::GetRule(U32 id) const
{
    return const_cast<RuleManager*>(this)->GetRule(id);
}

Rule* RuleManager::GetRule(const char* name)
{
    return name ? GetRule(Vimble::StringCrc32(name)) : nullptr;
}

void RuleManager::DeactivateAllRules()
{
    for (auto it = m_Rules.Begin(); it != m_Rules.End(); ++it)
        it->m_Second->SetActive(false);
}

void RuleManager::GetActiveModifiers(RuleModifierType kind, Vector<RuleModifier*>& out) const
{
    for (auto it = m_Rules.Begin(); it != m_Rules.End(); ++it)
        it->m_Second->CollectActiveModifiers(kind, out);
}
