#include "rulekeep/missions/Mission.h"

#include "rulekeep/achievement/Condition.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/missions/MissionManager.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/rules/Rule.h"
#include "rulekeep/tutorials/Tutorial.h"
#include "rulekeep/tutorials/TutorialManager.h"
#include "vimble/math/Hash.h"
#include "vimble/string/Zar.h"

#include <rapidxml.hpp>

using Vimble::F32;
using Vimble::S32;
using Vimble::U32;

namespace
{
// The encounters that can always be played.
constexpr const char* AlwaysUnlocked[] = {"C1M0E1", "C1M1E1"};

// Elements of the campaign tree sit at most this many levels deep.
constexpr U32 TreeDepth = 3;

const char* AttributeOrEmpty(Mission::XmlNode* node, const char* name)
{
    const char* const value = RapidXMLUtility::GetAttribute(node, name);
    return value ? value : "";
}

bool IsAlwaysUnlocked(const char* name)
{
    for (const char* unlocked : AlwaysUnlocked)
    {
        if (Vimble::Zar::StringCompare(name, unlocked, Vimble::Zar::CaseInsensitivePolicy{}) == 0)
            return true;
    }
    return false;
}

bool HasState(Mission::MissionState state, S32 mask)
{
    return (state & mask) != 0;
}

MissionManager* Manager()
{
    return MissionManager::GetExisting();
}
} // namespace

// ---------------------------------------------------------------------------
// [Reading]
// ---------------------------------------------------------------------------

Mission::Mission(XmlNode* node, U32 parentID, MissionType parentType)
    : m_iRunningTutorial(-1)
    , m_iLastFinishedTutorial(-1)
    , m_uParentID(0)
    , m_eType(MissionType_None)
    , m_uID(0)
    , m_fCameraOffsetX(0.0f)
    , m_fCameraOffsetY(0.0f)
    , m_fPositionX(0.0f)
    , m_fPositionY(0.0f)
    , m_fCameraZoomFactor(0.0f)
    , m_bAutomaticPreview(true)
    , m_eState(MissionState_None)
    , m_bError(false)
{
    const char* const name = RapidXMLUtility::GetAttribute(node, "Name");
    if (!name)
    {
        m_bError = true;
        return;
    }
    m_Name = name;
    m_RequiredAchievableFeature = AttributeOrEmpty(node, "PrerequisiteAchievableFeature");
    RapidXMLUtility::ExtractAttribute(node, "CameraOffsetX", m_fCameraOffsetX);
    RapidXMLUtility::ExtractAttribute(node, "CameraOffsetY", m_fCameraOffsetY);
    RapidXMLUtility::ExtractAttribute(node, "PositionX", m_fPositionX);
    RapidXMLUtility::ExtractAttribute(node, "PositionY", m_fPositionY);
    RapidXMLUtility::ExtractAttribute(node, "CameraZoomFactor", m_fCameraZoomFactor);

    m_eType = GetSubMissionType(parentType);
    m_uID = GetIDFromName(name);
    m_uParentID = parentID;
    Condition::ParseConditionList(node->first_node("Conditions", 0, true), m_uID, 0, m_Conditions);

    if (m_eType == MissionType_Campaign)
        ParseMissionList(node->first_node("Missions", 0, true), this);
    else if (m_eType == MissionType_Mission)
        ParseMissionList(node->first_node("Encounters", 0, true), this);
    else if (m_eType == MissionType_Encounter)
        m_bError = !ReadEncounter(node);
}

bool Mission::ReadEncounter(XmlNode* node)
{
    if (RapidXMLUtility::CheckAttributeEqualNoCase(node, "DisableAutomaticPreview", "true"))
        m_bAutomaticPreview = false;
    m_DeckPlayer = AttributeOrEmpty(node, "DeckPlayer");
    const char* const deckOpponent = RapidXMLUtility::GetAttribute(node, "DeckOpponent");
    if (!deckOpponent)
        return false;
    m_DeckOpponent = deckOpponent;
    m_ScriptedReplay = AttributeOrEmpty(node, "ScriptedReplay");
    m_Location = AttributeOrEmpty(node, "Location");
    m_Opponent = AttributeOrEmpty(node, "Opponent");
    m_Reward.InitFromXML(node->first_node("Reward", 0, true));
    if (!Tutorial::ParseTutorialList(node->first_node("Tutorials", 0, true), m_Tutorials))
        return false;
    return Rule::ParseRuleList(node->first_node("Rules", 0, true), m_Rules);
}

void Mission::ParseMissionList(XmlNode* node, Mission* parent)
{
    if (!node)
        return;
    const U32 parentID = parent ? parent->m_uID : 0;
    const MissionType parentType = parent ? parent->m_eType : MissionType_None;
    const char* const element = parentType == MissionType_None       ? "Campaign"
                                : parentType == MissionType_Campaign ? "Mission"
                                                                     : "Encounter";
    for (XmlNode* child = node->first_node(element, 0, true); child; child = child->next_sibling(element, 0, true))
    {
        Mission* const mission = QUILL_NEW(Mission, child, parentID, parentType);
        if (!mission)
            continue;
        if (mission->HasError())
        {
            GameplayReport::Warning("XML Parsing: Invalid %s: %s", element, mission->GetName());
            MissionManager::DeleteElement(mission);
            continue;
        }
        if (parent)
            parent->AddMission(mission);
        if (MissionManager* const manager = MissionManager::Instance())
            manager->AddMissionElement(mission);
    }
}

U32 Mission::GetIDFromName(const char* name)
{
    return name ? Vimble::StringCrc32(name) : 0;
}

Mission::MissionType Mission::GetSubMissionType(MissionType type)
{
    switch (type)
    {
    case MissionType_None:
        return MissionType_Campaign;
    case MissionType_Campaign:
        return MissionType_Mission;
    case MissionType_Mission:
        return MissionType_Encounter;
    default:
        return MissionType_None;
    }
}

// ---------------------------------------------------------------------------
// [Accessors]
// ---------------------------------------------------------------------------

Mission* Mission::GetSubMission(U32 index) const
{
    return index < m_SubMissions.Size() ? m_SubMissions[index] : nullptr;
}

Tutorial* Mission::GetRunningTutorial() const
{
    if (m_iRunningTutorial < 0 || static_cast<U32>(m_iRunningTutorial) >= m_Tutorials.Size())
        return nullptr;
    return m_Tutorials[static_cast<U32>(m_iRunningTutorial)];
}

// ---------------------------------------------------------------------------
// [Navigation]
// ---------------------------------------------------------------------------

Mission* Mission::GetParent() const
{
    MissionManager* const manager = Manager();
    if (m_eType == MissionType_Campaign || !manager)
        return nullptr;
    return manager->GetMissionElement(m_uParentID);
}

const Mission* Mission::GetRoot() const
{
    // Bounded by the tree's depth: elements of the same name share an id, so
    // a parent id may lead to an element of another branch.
    const Mission* root = this;
    for (U32 level = 0; level < TreeDepth; ++level)
    {
        const Mission* const parent = root->GetParent();
        if (!parent)
            break;
        root = parent;
    }
    return root;
}

Mission* Mission::GetParentFirstSubMission() const
{
    const Mission* const parent = GetParent();
    return parent ? parent->GetSubMission(0) : nullptr;
}

void Mission::GetMissionPathFromRoot(Vector<U32>& path) const
{
    const Mission* chain[TreeDepth + 1] = {this};
    U32 count = 1;
    while (count <= TreeDepth)
    {
        const Mission* const parent = chain[count - 1]->GetParent();
        if (!parent)
            break;
        chain[count++] = parent;
    }
    while (count > 0)
        path.PushBack(chain[--count]->m_uID);
}

Mission* Mission::GetNextEncounter() const
{
    const MissionManager* const manager = Manager();
    if (!manager)
        return nullptr;
    const Vector<Mission*>& encounters = manager->GetEncounters();
    for (U32 index = 0; index + 1 < encounters.Size(); ++index)
    {
        if (encounters[index] == this)
            return encounters[index + 1];
    }
    return nullptr;
}

Mission* Mission::GetPreviousEncounter() const
{
    const MissionManager* const manager = Manager();
    if (!manager)
        return nullptr;
    const Vector<Mission*>& encounters = manager->GetEncounters();
    for (U32 index = 1; index < encounters.Size(); ++index)
    {
        if (encounters[index] == this)
            return encounters[index - 1];
    }
    return nullptr;
}

F32 Mission::GetProgression() const
{
    if (m_SubMissions.IsEmpty())
        return 0.0f;
    U32 completed = 0;
    for (U32 index = 0; index < m_SubMissions.Size(); ++index)
    {
        if (m_SubMissions[index] && HasState(m_SubMissions[index]->m_eState, MissionState_Completed))
            ++completed;
    }
    return static_cast<F32>(static_cast<double>(completed) / m_SubMissions.Size());
}

// ---------------------------------------------------------------------------
// [Changes]
// ---------------------------------------------------------------------------

void Mission::UpdateGlobalState(bool unlockFirst)
{
    if (m_eType == MissionType_Encounter)
        return;
    bool allCompleted = true;
    bool anyStarted = false;
    bool firstCompleted = false;
    bool carry = unlockFirst;
    for (U32 index = 0; index < m_SubMissions.Size(); ++index)
    {
        Mission* const sub = m_SubMissions[index];
        sub->UpdateGlobalState(carry);
        if (!HasState(sub->m_eState, MissionState_Completed))
        {
            if (carry || IsAlwaysUnlocked(sub->GetName()))
                sub->m_eState = MissionState_Unlocked;
        }
        carry = HasState(sub->m_eState, MissionState_Completed);
        allCompleted = allCompleted && carry;
        anyStarted = anyStarted || HasState(sub->m_eState, MissionStateMask_Started);
        firstCompleted = firstCompleted || allCompleted;
    }
    if (allCompleted)
    {
        if (m_eType == MissionType_Mission && m_eState != MissionState_Completed && m_eState != MissionState_None)
        {
            if (const Quill* const controller = Quill::GetExisting())
                controller->GetCallbackHandler()->OnMissionCompleted(this);
        }
        m_eState = MissionState_Completed;
    }
    else if (anyStarted)
    {
        m_eState = firstCompleted ? static_cast<MissionState>(MissionState_Unlocked | MissionState_InProgress)
                                  : MissionState_Unlocked;
    }
    else
    {
        m_eState = MissionState_Locked;
    }
}

void Mission::Reset()
{
    m_iRunningTutorial = -1;
    m_iLastFinishedTutorial = -1;
}

bool Mission::HasPendingTutorial() const
{
    return m_iLastFinishedTutorial < static_cast<S32>(m_Tutorials.Size()) - 1;
}

bool Mission::IsPendingTutorialReady() const
{
    if (!HasPendingTutorial())
        return false;
    const Tutorial* const pending = m_Tutorials[static_cast<U32>(m_iLastFinishedTutorial + 1)];
    return pending && pending->IsReady();
}

void Mission::UpdateTutorial()
{
    if (m_Tutorials.IsEmpty())
        return;
    if (TutorialManager* const tutorials = TutorialManager::Instance())
        tutorials->NewFrame();
    Tutorial* const running = GetRunningTutorial();
    if (running && running->IsResolved())
    {
        running->Remove();
        m_iLastFinishedTutorial = m_iRunningTutorial;
        m_iRunningTutorial = -1;
        if (HasPendingTutorial())
        {
            if (Tutorial* const next = m_Tutorials[static_cast<U32>(m_iLastFinishedTutorial + 1)])
                next->Activate();
        }
    }
    if (HasRunningTutorial() || !HasPendingTutorial())
        return;
    const S32 pendingIndex = m_iLastFinishedTutorial + 1;
    Tutorial* const pending = m_Tutorials[static_cast<U32>(pendingIndex)];
    if (!pending)
        return;
    pending->Activate();
    if (IsPendingTutorialReady())
    {
        m_iRunningTutorial = pendingIndex;
        pending->Apply();
    }
}
