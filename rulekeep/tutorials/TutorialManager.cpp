#include "rulekeep/tutorials/TutorialManager.h"

#include "rulekeep/log/ProfiledMethodScope.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/rules/RuleManager.h"
#include "rulekeep/rules/modifiers/RuleModifier.h"

VIMBLE_DEFINE_DYNAMIC_SINGLETON(TutorialManager)

TutorialManager::TutorialManager()
    : m_ScriptedMode(false)
    , m_Previewing(false)
    , m_AwaitingNextPhase(false)
    , m_AwaitingClick(false)
    , m_ArrowHandler(nullptr)
    , m_CornerHandler(nullptr)
    , m_DialogHandler(nullptr)
    , m_ClearHandler(nullptr)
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

void TutorialManager::Reset()
{
    QUILL_PROFILE_POINT("TutorialManager::Reset");
    m_ScriptedMode = false;
    m_Previewing = false;
    m_AwaitingNextPhase = false;
    m_AwaitingClick = false;
}

void TutorialManager::SetPreviewedClick(const ClickInfo& click)
{
    m_PreviewedClick = click;
    m_AwaitingClick = true;
}

bool TutorialManager::IsPreviewedClick(const ClickInfo& click) const
{
    return click.GetLeftButton().GetButtonClickContext() == m_PreviewedClick.GetLeftButton().GetButtonClickContext();
}

void TutorialManager::AddArrow(Vimble::F32 fromX, Vimble::F32 fromY, Vimble::F32 toX, Vimble::F32 toY) const
{
    if (m_ArrowHandler)
        m_ArrowHandler(fromX, fromY, toX, toY);
}

void TutorialManager::ClearHelpers() const
{
    if (m_ClearHandler)
        m_ClearHandler();
}
