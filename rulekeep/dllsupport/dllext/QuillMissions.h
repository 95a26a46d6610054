// The rules library's C interface for campaigns, missions and encounters:
// element lookups, the active elements, progress states and tutorial
// sequences, each forwarded to the mission manager or an element. The
// elements stay the library's; the host reads them through const pointers.
// Exported under their full signatures; the host's main thread calls them.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/missions/Mission.h"
#include "vimble/core/Types.h"

// The id of an element's name (CRC-32, case counts).
QUILL_API Vimble::U32 Quill_Mission_GetIDFromName(const char* name);
// The element of id among every element, or among those of type; null when none.
QUILL_API const Mission* Quill_Mission_GetMissionElement(Vimble::U32 id);
QUILL_API const Mission* Quill_Mission_GetMissionElement(Vimble::U32 id, Mission::MissionType type);
// The encounter's tutorial sequence starts again; nothing for an unknown id.
QUILL_API void Quill_Mission_ResetMissionElement(Vimble::U32 id);
// Advances the encounter's tutorial sequence; nothing for an unknown id.
QUILL_API void Quill_Mission_UpdateTutorial(Vimble::U32 id);
// Store an id as active, unchecked.
QUILL_API void Quill_Mission_SetActiveCampaign(Vimble::U32 id);
QUILL_API void Quill_Mission_SetActiveMission(Vimble::U32 id);
QUILL_API void Quill_Mission_SetActiveEncounter(Vimble::U32 id);
// The active elements, or null.
QUILL_API const Mission* Quill_Mission_GetActiveCampaign();
QUILL_API const Mission* Quill_Mission_GetActiveMission();
QUILL_API const Mission* Quill_Mission_GetActiveEncounter();
QUILL_API const Mission* Quill_Mission_GetFirstCampaign();
// The first encounter whose state has a bit of mask (never the last one).
QUILL_API const Mission* Quill_Mission_GetFirstEncounter(Mission::MissionState mask);
// The last such encounter; with skipFirst, never a mission's first encounter.
QUILL_API const Mission* Quill_Mission_GetLatestEncounter(Mission::MissionState mask, bool skipFirst);
// Recomputes the progress states of every campaign.
QUILL_API void Quill_Mission_UpdateGlobalState();
