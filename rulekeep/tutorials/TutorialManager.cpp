#include "rulekeep/tutorials/TutorialManager.h"

#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/rules/RuleManager.h"
#include "rulekeep/rules/modifiers/RuleModifier.h"

VIMBLE_DEFINE_DYNAMIC_SINGLETON(TutorialManager)

TutorialManager::TutorialManager()
    : m_ScriptedMode(false)
{
}

TutorialManager* TutorialManager::GetExisting()
{
    return m_singletonInstanceTutorialManager;
}

void TutorialManager::DestroyInstance()
{
    QUILL_DELETE(m_singletonInstanceTutorialManager);
    m_singletonInstanceTutorialManager = nullptr;
}

void TutorialManager::SetScriptedMode(bool scripted)
{
    m_ScriptedMode = scripted;
    if (scripted)
        return;
    const RuleManager* const rules = RuleManager::GetExisting();
    if (!rules)
        return;
    Vector<RuleModifier*> conditions;
    rules->GetActiveModifiers(RuleModifierType_EndGameCondition, conditions);
    if (!conditions.IsEmpty())
        conditions[0]->Apply();
}
