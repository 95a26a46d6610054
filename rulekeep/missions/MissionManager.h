// MissionManager: every campaign, mission and encounter of
// "missionlist.xml", read once by Init and kept until Shutdown, so that they
// outlast every duel; lookups by id and by type, the active campaign, mission
// and encounter, and the element whose rules the next duel takes. Owns the
// elements and their achievement conditions. A dynamic singleton made on
// first use and destroyed with the persistent managers. Rules thread only.
#pragma once

#include "rulekeep/container/Vector.h"
#include "rulekeep/missions/Mission.h"
#include "vimble/container/VimbleMap.h"
#include "vimble/core/Types.h"
#include "vimble/pattern/DynamicSingleton.h"

class MissionManager
{
    VIMBLE_DECLARE_DYNAMIC_SINGLETON(MissionManager);

public:
    using ElementMap = Vimble::VimbleMap<Vimble::U32, Mission*>;

    MissionManager();
    // Destroys the elements still held.
    ~MissionManager();
    MissionManager(const MissionManager&) = delete;
    MissionManager& operator=(const MissionManager&) = delete;

    // The manager when it exists; never makes one.
    static MissionManager* GetExisting();
    // Shuts the manager down and frees it, when there is one.
    static void DestroyInstance();
    // Frees an element with its achievement conditions.
    static void DeleteElement(Mission* mission);

    // Reads "missionlist.xml" once, after the rule manager's Init (encounters
    // name rules): the elements of its first "Campaigns" element. Invalid
    // elements are logged by name and dropped. False, with nothing read, when
    // the document cannot be opened or is not well-formed XML; a later call
    // tries again. True at once when already loaded.
    bool Init();
    // Destroys every element and forgets them; a later Init reads the
    // document again.
    void Shutdown();
    // The next duel takes no rules and no element is active; the elements
    // stay loaded.
    void Reset();
    bool IsLoaded() const { return m_Loaded; }

    // Registers an element by its id and type; a later element of the same
    // id replaces an earlier one in the maps, both stay in the lists. Null is
    // ignored.
    void AddMissionElement(Mission* mission);

    // The element of id among the elements of type (all of them for
    // MissionType_None), or null.
    Mission* GetMissionElement(Vimble::U32 id, Mission::MissionType type = Mission::MissionType_None) const;
    Mission* GetMissionElementByName(const char* name) const;
    Mission* GetFirstCampaign() const;
    const Vector<Mission*>& GetCampaigns() const { return m_CampaignList; }
    const Vector<Mission*>& GetMissions() const { return m_MissionList; }
    // Every encounter in document order.
    const Vector<Mission*>& GetEncounters() const { return m_EncounterList; }
    // The first encounter in document order whose state has a bit of mask;
    // the last encounter is never one of them.
    Mission* GetFirstEncounter(Vimble::S32 mask) const;
    // The last such encounter; with skipFirst, never the first encounter of
    // a mission.
    Mission* GetLatestEncounter(Vimble::S32 mask, bool skipFirst) const;
    // Appends every encounter with a bit of mask, in ascending id.
    void GetEncountersInState(Vector<Mission*>& out, Vimble::S32 mask) const;

    // Makes the element of id the one whose rules the next duel takes:
    // every rule off, then the element's rules on, and the element active.
    // An unknown id leaves every rule as it was, takes no rules and answers
    // false.
    bool SelectMissionElement(Vimble::U32 id);
    bool SelectMissionElementByName(const char* name);
    // Applies the rules of the selected element, in its order.
    void ApplyMissionRules();
    Mission* GetRulesElement() const { return GetMissionElement(m_RulesElementID); }

    // Stores the id as the active campaign, mission or encounter after the
    // element's type; an unknown id changes nothing.
    void SetActiveMissionElement(Vimble::U32 id);
    void SetActiveCampaign(Vimble::U32 id) { m_ActiveCampaignID = id; }
    void SetActiveMission(Vimble::U32 id) { m_ActiveMissionID = id; }
    void SetActiveEncounter(Vimble::U32 id) { m_ActiveEncounterID = id; }
    Mission* GetActiveCampaign() const { return GetMissionElement(m_ActiveCampaignID); }
    Mission* GetActiveMission() const { return GetMissionElement(m_ActiveMissionID); }
    Mission* GetActiveEncounter() const { return GetMissionElement(m_ActiveEncounterID); }

    // Recomputes the states of every campaign, in order.
    void UpdateGlobalState();

private:
    // The map of one type, or of every element.
    const ElementMap& MapOf(Mission::MissionType type) const;

    ElementMap m_AllElements;
    ElementMap m_Campaigns;
    ElementMap m_Missions;
    ElementMap m_Encounters;
    Vector<Mission*> m_CampaignList;
    Vector<Mission*> m_MissionList;
    Vector<Mission*> m_EncounterList;
    bool m_Loaded;
    Vimble::U32 m_RulesElementID;
    Vimble::U32 m_ActiveCampaignID;
    Vimble::U32 m_ActiveMissionID;
    Vimble::U32 m_ActiveEncounterID;
};
