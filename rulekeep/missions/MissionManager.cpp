#include "rulekeep/missions/MissionManager.h"

#include "rulekeep/achievement/Condition.h"
#include "rulekeep/inputoutput/XmlDataDocument.h"
#include "rulekeep/log/ProfiledMethodScope.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/rules/Rule.h"
#include "rulekeep/rules/RuleManager.h"

using Vimble::S32;
using Vimble::U32;

namespace
{
constexpr const char* MissionDocument = "missionlist.xml";

void DeleteElements(Vector<Mission*>& list)
{
    for (U32 index = 0; index < list.Size(); ++index)
        MissionManager::DeleteElement(list[index]);
    list.Clear();
}
} // namespace

VIMBLE_DEFINE_DYNAMIC_SINGLETON(MissionManager)

MissionManager::MissionManager()
    : m_Loaded(false)
    , m_RulesElementID(0)
    , m_ActiveCampaignID(0)
    , m_ActiveMissionID(0)
    , m_ActiveEncounterID(0)
{
}

MissionManager::~MissionManager()
{
    Shutdown();
}

MissionManager* MissionManager::GetExisting()
{
    return m_singletonInstanceMissionManager;
}

void MissionManager::DestroyInstance()
{
    QUILL_DELETE(m_singletonInstanceMissionManager);
    m_singletonInstanceMissionManager = nullptr;
}

void MissionManager::DeleteElement(Mission* mission)
{
    if (!mission)
        return;
    const Vector<Condition*>& conditions = mission->GetConditions();
    for (U32 index = 0; index < conditions.Size(); ++index)
        QUILL_DELETE(conditions[index]);
    QUILL_DELETE(mission);
}

bool MissionManager::Init()
{
    QUILL_PROFILE_POINT("MissionManager::Init");
    if (m_Loaded)
        return true;
    if (RuleManager* const rules = RuleManager::Instance())
        rules->Init();
    XmlDataDocument document;
    if (!document.Load(MissionDocument))
        return false;
    Mission::ParseMissionList(document.GetRoot("Campaigns"), nullptr);
    m_Loaded = true;
    return true;
}

void MissionManager::Shutdown()
{
    QUILL_PROFILE_POINT("MissionManager::Shutdown");
    // The lists hold every registered element once, also those that a later
    // element of the same id replaced in the maps.
    DeleteElements(m_EncounterList);
    DeleteElements(m_MissionList);
    DeleteElements(m_CampaignList);
    m_AllElements.Clear();
    m_Campaigns.Clear();
    m_Missions.Clear();
    m_Encounters.Clear();
    m_Loaded = false;
    Reset();
}

void MissionManager::Reset()
{
    m_RulesElementID = 0;
    m_ActiveCampaignID = 0;
    m_ActiveMissionID = 0;
    m_ActiveEncounterID = 0;
}

void MissionManager::AddMissionElement(Mission* mission)
{
    if (!mission)
        return;
    const U32 id = mission->GetID();
    switch (mission->GetMissionType())
    {
    case Mission::MissionType_Campaign:
        m_Campaigns[id] = mission;
        m_CampaignList.PushBack(mission);
        break;
    case Mission::MissionType_Mission:
        m_Missions[id] = mission;
        m_MissionList.PushBack(mission);
        break;
    case Mission::MissionType_Encounter:
        m_Encounters[id] = mission;
        m_EncounterList.PushBack(mission);
        break;
    default:
        break;
    }
    m_AllElements[id] = mission;
}

const MissionManager::ElementMap& MissionManager::MapOf(Mission::MissionType type) const
{
    switch (type)
    {
    case Mission::MissionType_Campaign:
        return m_Campaigns;
    case Mission::MissionType_Mission:
        return m_Missions;
    case Mission::MissionType_Encounter:
        return m_Encounters;
    default:
        return m_AllElements;
    }
}

Mission* MissionManager::GetMissionElement(U32 id, Mission::MissionType type) const
{
    const ElementMap& map = MapOf(type);
    const auto found = map.Find(id);
    return found != map.End() ? found->m_Second : nullptr;
}

Mission* MissionManager::GetMissionElementByName(const char* name) const
{
    return GetMissionElement(Mission::GetIDFromName(name));
}

Mission* MissionManager::GetFirstCampaign() const
{
    return m_CampaignList.IsEmpty() ? nullptr : m_CampaignList[0];
}

Mission* MissionManager::GetFirstEncounter(S32 mask) const
{
    for (U32 index = 0; index + 1 < m_EncounterList.Size(); ++index)
    {
        Mission* const encounter = m_EncounterList[index];
        if (encounter && (encounter->GetState() & mask) != 0)
            return encounter;
    }
    return nullptr;
}

Mission* MissionManager::GetLatestEncounter(S32 mask, bool skipFirst) const
{
    for (U32 index = m_EncounterList.Size(); index > 0; --index)
    {
        Mission* const encounter = m_EncounterList[index - 1];
        if (!encounter)
            continue;
        if (skipFirst && encounter->GetParentFirstSubMission() == encounter)
            continue;
        if ((encounter->GetState() & mask) != 0)
            return encounter;
    }
    return nullptr;
}

void MissionManager::GetEncountersInState(Vector<Mission*>& out, S32 mask) const
{
    for (auto it = m_Encounters.Begin(); it != m_Encounters.End(); ++it)
    {
        if ((it->m_Second->GetState() & mask) != 0)
            out.PushBack(it->m_Second);
    }
}

bool MissionManager::SelectMissionElement(U32 id)
{
    const Mission* const element = GetMissionElement(id);
    if (!element)
    {
        m_RulesElementID = 0;
        return false;
    }
    m_RulesElementID = id;
    if (RuleManager* const rules = RuleManager::GetExisting())
        rules->DeactivateAllRules();
    const Vector<Rule*>& elementRules = element->GetRules();
    for (U32 index = 0; index < elementRules.Size(); ++index)
        elementRules[index]->SetActive(true);
    SetActiveMissionElement(id);
    return true;
}

bool MissionManager::SelectMissionElementByName(const char* name)
{
    return SelectMissionElement(Mission::GetIDFromName(name));
}

void MissionManager::ApplyMissionRules()
{
    const Mission* const element = GetRulesElement();
    if (!element)
        return;
    const Vector<Rule*>& elementRules = element->GetRules();
    for (U32 index = 0; index < elementRules.Size(); ++index)
        elementRules[index]->Apply();
}

void MissionManager::SetActiveMissionElement(U32 id)
{
    const Mission* const element = GetMissionElement(id);
    if (!element)
        return;
    switch (element->GetMissionType())
    {
    case Mission::MissionType_Campaign:
        m_ActiveCampaignID = id;
        break;
    case Mission::MissionType_Mission:
        m_ActiveMissionID = id;
        break;
    case Mission::MissionType_Encounter:
        m_ActiveEncounterID = id;
        break;
    default:
        break;
    }
}

void MissionManager::UpdateGlobalState()
{
    for (U32 index = 0; index < m_CampaignList.Size(); ++index)
        m_CampaignList[index]->UpdateGlobalState(false);
}
