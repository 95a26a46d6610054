#include "rulekeep/tutorials/TutorialManager.h"

#include "rulekeep/inputoutput/XmlDataDocument.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/log/ProfiledMethodScope.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/missions/MissionManager.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/rules/RuleManager.h"
#include "rulekeep/rules/modifiers/RuleModifier.h"
#include "rulekeep/tutorials/Tutorial.h"
#include "rulekeep/tutorials/helpers/DialogTutorialHelper.h"
#include "rulekeep/tutorials/triggers/Trigger.h"

using Vimble::F32;
using Vimble::U32;

namespace
{
// Read in this order; steps are linked only within their document.
constexpr const char* TutorialDocuments[] = {"tutorials.xml", "tutorials_1.xml"};
} // namespace

VIMBLE_DEFINE_DYNAMIC_SINGLETON(TutorialManager)

TutorialManager::TutorialManager()
    : m_BlockOnCurrentFrame(false)
    , m_GlobalBlock(false)
    , m_EndTurnBlocked(false)
    , m_AllCardsUnblocked(false)
    , m_BattlegroundUnblocked(false)
    , m_ScriptedMode(false)
    , m_Previewing(false)
    , m_AwaitingNextPhase(false)
    , m_AwaitingClick(false)
    , m_Initialized(false)
    , m_ForcedIpadMode(false)
    , m_ArrowHandler(nullptr)
    , m_CornerHandler(nullptr)
    , m_DialogHandler(nullptr)
    , m_ClearHandler(nullptr)
{
}

TutorialManager::~TutorialManager()
{
    Shutdown();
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

// ---------------------------------------------------------------------------
// [Steps]
// ---------------------------------------------------------------------------

bool TutorialManager::Init(bool forcedIpadMode)
{
    m_ForcedIpadMode = forcedIpadMode;
    QUILL_PROFILE_POINT("TutorialManager::Init");
    if (m_Initialized)
        return true;
    UnblockAll();
    for (const char* document : TutorialDocuments)
    {
        if (!ReadDocument(document))
            return false;
    }
    m_Initialized = true;
    return true;
}

bool TutorialManager::ReadDocument(const char* name)
{
    XmlDataDocument document;
    if (!document.Load(name))
        return false;
    XmlDataDocument::XmlNode* const root = document.GetRoot("Tutorials");
    if (!root)
        return true;
    U32 previousID = 0;
    for (XmlDataDocument::XmlNode* node = root->first_node("Tutorial", 0, true); node;
         node = node->next_sibling("Tutorial", 0, true))
    {
        Tutorial* const step = QUILL_NEW(Tutorial, node);
        if (!step)
            continue;
        if (step->HasError())
        {
            GameplayReport::Warning("XML Parsing: Skipping tutorial: %s due to invalid tutorial definition",
                                    step->GetName());
            QUILL_DELETE(step);
            continue;
        }
        Register(step);
        if (previousID != 0)
            LinkTutorials(GetTutorial(previousID), step);
        previousID = step->GetID();
    }
    return true;
}

void TutorialManager::Register(Tutorial* step)
{
    m_Tutorials[step->GetID()] = step;
    m_Steps.PushBack(step);
}

void TutorialManager::Shutdown()
{
    QUILL_PROFILE_POINT("TutorialManager::Shutdown");
    for (Tutorial* step : m_Steps)
        QUILL_DELETE(step);
    m_Steps.Clear();
    m_Tutorials.Clear();
    m_Initialized = false;
}

void TutorialManager::Reset()
{
    QUILL_PROFILE_POINT("TutorialManager::Reset");
    UnblockAll();
    m_ScriptedMode = false;
    m_Previewing = false;
    m_AwaitingNextPhase = false;
    m_AwaitingClick = false;
    m_BlockOnCurrentFrame = false;
    m_GlobalBlock = false;
    m_ForcedIpadMode = false;
}

Tutorial* TutorialManager::GetTutorial(U32 id)
{
    const auto found = m_Tutorials.Find(id);
    return found != m_Tutorials.End() ? found->m_Second : nullptr;
}

const Tutorial* TutorialManager::GetTutorial(U32 id) const
{
    return const_cast<TutorialManager*>(this)->GetTutorial(id);
}

Tutorial* TutorialManager::GetTutorial(const char* name)
{
    return name ? GetTutorial(Tutorial::GetIDFromName(name)) : nullptr;
}

const Tutorial* TutorialManager::GetTutorial(const char* name) const
{
    return const_cast<TutorialManager*>(this)->GetTutorial(name);
}

void TutorialManager::LinkTutorials(Tutorial* previous, Tutorial* next)
{
    if (!previous || !next)
        return;
    const Trigger* const start = next->GetStartTrigger();
    const Trigger* const stop = previous->GetStopTrigger();
    if (!start || !stop || stop->GetType() != Trigger::TriggerType_OnTutorialDialogAck)
        return;
    if (start->GetType() != Trigger::TriggerType_OnTutorialCommand &&
        start->GetType() != Trigger::TriggerType_OnTurnStart)
        return;
    for (TutorialHelper* helper : previous->GetHelpers())
    {
        if (helper->GetType() == TutorialHelper::TutorialHelperType_Dialog)
            static_cast<DialogTutorialHelper*>(helper)->SetModal(false);
    }
}

// ---------------------------------------------------------------------------
// [Blocking]
// ---------------------------------------------------------------------------

void TutorialManager::BlockAll(bool force)
{
    if (m_ScriptedMode && !force)
        return;
    m_BlockOnCurrentFrame = true;
    m_GlobalBlock = true;
    m_EndTurnBlocked = true;
    m_AllCardsUnblocked = false;
    m_BattlegroundUnblocked = false;
    m_UnblockedCards.Clear();
}

void TutorialManager::UnblockAll()
{
    m_BlockOnCurrentFrame = false;
    m_GlobalBlock = false;
    m_EndTurnBlocked = false;
    m_AllCardsUnblocked = true;
    m_BattlegroundUnblocked = true;
    m_UnblockedCards.Clear();
}

void TutorialManager::UnblockCard(GP_CARD_ID card)
{
    m_UnblockedCards.PushBack(card);
}

bool TutorialManager::IsCardBlocked(GP_CARD_ID card) const
{
    if (m_AllCardsUnblocked || !m_GlobalBlock)
        return false;
    return !m_UnblockedCards.Contains(card);
}

// ---------------------------------------------------------------------------
// [Modes]
// ---------------------------------------------------------------------------

void TutorialManager::SetScriptedMode(bool scripted)
{
    const MissionManager* const missions = MissionManager::GetExisting();
    Quill* const controller = Quill::GetExisting();
    if (missions && missions->GetActiveMission() && controller)
    {
        if (Player* const scriptedPlayer = controller->GetPlayer(Player_2))
            scriptedPlayer->SetAi(!scripted);
    }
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

void TutorialManager::SetPreviewedClick(const ClickInfo& click)
{
    m_PreviewedClick = click;
    m_AwaitingClick = true;
}

bool TutorialManager::IsPreviewedClick(const ClickInfo& click) const
{
    return click.GetLeftButton().GetButtonClickContext() == m_PreviewedClick.GetLeftButton().GetButtonClickContext();
}

// ---------------------------------------------------------------------------
// [Host]
// ---------------------------------------------------------------------------

void TutorialManager::AddArrow(F32 fromX, F32 fromY, F32 toX, F32 toY) const
{
    if (m_ArrowHandler)
        m_ArrowHandler(fromX, fromY, toX, toY);
}

void TutorialManager::AddCorner(F32 startX, F32 startY, F32 endX, F32 endY) const
{
    if (m_CornerHandler)
        m_CornerHandler(startX, startY, endX, endY);
}

void TutorialManager::AddDialog(F32 x, F32 y, const char* text, U32 startID, bool modal, U32 textID,
                                bool pauseRetaliate) const
{
    if (m_DialogHandler)
        m_DialogHandler(x, y, text, startID, modal, textID, pauseRetaliate);
}

void TutorialManager::ClearHelpers() const
{
    if (m_ClearHandler)
        m_ClearHandler();
}
