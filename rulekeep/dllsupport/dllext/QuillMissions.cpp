#include "rulekeep/dllsupport/dllext/QuillMissions.h"

#include "rulekeep/missions/MissionManager.h"

namespace
{
MissionManager* Missions()
{
    return MissionManager::Instance();
}

Mission* Element(Vimble::U32 id)
{
    MissionManager* const missions = Missions();
    return missions ? missions->GetMissionElement(id) : nullptr;
}
} // namespace

Vimble::U32 Quill_Mission_GetIDFromName(const char* name)
{
    return Mission::GetIDFromName(name);
}

const Mission* Quill_Mission_GetMissionElement(Vimble::U32 id)
{
    return Element(id);
}

const Mission* Quill_Mission_GetMissionElement(Vimble::U32 id, Mission::MissionType type)
{
    MissionManager* const missions = Missions();
    return missions ? missions->GetMissionElement(id, type) : nullptr;
}

void Quill_Mission_ResetMissionElement(Vimble::U32 id)
{
    if (Mission* const element = Element(id))
        element->Reset();
}

void Quill_Mission_UpdateTutorial(Vimble::U32 id)
{
    if (Mission* const element = Element(id))
        element->UpdateTutorial();
}

void Quill_Mission_SetActiveCampaign(Vimble::U32 id)
{
    if (MissionManager* const missions = Missions())
        missions->SetActiveCampaign(id);
}

void Quill_Mission_SetActiveMission(Vimble::U32 id)
{
    if (MissionManager* const missions = Missions())
        missions->SetActiveMission(id);
}

void Quill_Mission_SetActiveEncounter(Vimble::U32 id)
{
    if (MissionManager* const missions = Missions())
        missions->SetActiveEncounter(id);
}

const Mission* Quill_Mission_GetActiveCampaign()
{
    const MissionManager* const missions = Missions();
    return missions ? missions->GetActiveCampaign() : nullptr;
}

const Mission* Quill_Mission_GetActiveMission()
{
    const MissionManager* const missions = Missions();
    return missions ? missions->GetActiveMission() : nullptr;
}

const Mission* Quill_Mission_GetActiveEncounter()
{
    const MissionManager* const missions = Missions();
    return missions ? missions->GetActiveEncounter() : nullptr;
}

const Mission* Quill_Mission_GetFirstCampaign()
{
    const MissionManager* const missions = Missions();
    return missions ? missions->GetFirstCampaign() : nullptr;
}

const Mission* Quill_Mission_GetFirstEncounter(Mission::MissionState mask)
{
    const MissionManager* const missions = Missions();
    return missions ? missions->GetFirstEncounter(mask) : nullptr;
}

const Mission* Quill_Mission_GetLatestEncounter(Mission::MissionState mask, bool skipFirst)
{
    const MissionManager* const missions = Missions();
    return missions ? missions->GetLatestEncounter(mask, skipFirst) : nullptr;
}

void Quill_Mission_UpdateGlobalState()
{
    if (MissionManager* const missions = Missions())
        missions->UpdateGlobalState();
}
