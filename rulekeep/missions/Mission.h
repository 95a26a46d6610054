// Mission: one element of the campaign tree read from "missionlist.xml": a
// campaign, a mission of a campaign or an encounter of a mission (one duel
// against the computer with its decks, board location, opponent, reward,
// rules and tutorial steps). Every element has a progress state that the
// host sets for encounters and the global state update computes for
// campaigns and missions. Created, registered and destroyed by the mission
// manager; the host reads elements through const pointers. Rules thread only.
//
// Index
//   [Reading]     the element and its sub-elements from the document
//   [Accessors]   identity, map values, encounter values
//   [Navigation]  parent, root, path, neighbouring encounters, progression
//   [Changes]     state, global state update, tutorial sequence
#pragma once

#include "rulekeep/container/Vector.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/missions/MissionReward.h"
#include "vimble/core/Types.h"
#include "vimble/string/VimbleBasicString.h"

namespace rapidxml
{
template <class Ch> class xml_node;
} // namespace rapidxml

class Condition;
class Rule;
class Tutorial;

class QUILL_API Mission
{
public:
    using XmlNode = rapidxml::xml_node<char>;

    enum MissionType : Vimble::S32
    {
        MissionType_None = 0, // the parent of a campaign
        MissionType_Campaign = 1,
        MissionType_Mission = 2,
        MissionType_Encounter = 3,
    };

    // Bits; a state has a mask when state AND mask is not 0.
    enum MissionState : Vimble::S32
    {
        MissionState_None = 0, // never evaluated
        MissionState_Locked = 1,
        MissionState_Unlocked = 2,
        MissionState_Completed = 4,
        MissionState_InProgress = 8, // with Unlocked: the first sub-element is completed
    };
    static constexpr Vimble::S32 MissionStateMask_Acknowledged = MissionState_Completed | MissionState_InProgress;
    static constexpr Vimble::S32 MissionStateMask_Started =
        MissionState_Unlocked | MissionState_Completed | MissionState_InProgress;

    // [Reading]
    // Reads the element of type GetSubMissionType(parentType) from its node,
    // its sub-elements with it. An element without "Name", an encounter
    // without "DeckOpponent" and an encounter with an unknown tutorial or rule
    // reference have an error.
    Mission(XmlNode* node, Vimble::U32 parentID, MissionType parentType);
    // Copies every field; the lists name the same elements, tutorials, rules
    // and conditions.
    Mission(const Mission& other) = default;
    Mission& operator=(const Mission& other) = default;
    // Releases its own fields only.
    ~Mission() = default;

    // Builds the elements of the node's "Campaign", "Mission" or "Encounter"
    // children (after parent's type), attaches each valid one to parent and
    // registers it with the mission manager; an invalid one is logged as
    // "XML Parsing: Invalid <element>: <name>" and destroyed. A null node
    // does nothing.
    static void ParseMissionList(XmlNode* node, Mission* parent);
    // The CRC-32 of name; case counts.
    static Vimble::U32 GetIDFromName(const char* name);
    // 0 to 1, 1 to 2, 2 to 3, anything else to 0.
    static MissionType GetSubMissionType(MissionType type);

    // [Accessors]
    Vimble::U32 GetID() const { return m_uID; }
    const char* GetName() const { return m_Name.CZar(); }
    MissionType GetMissionType() const { return m_eType; }
    MissionState GetState() const { return m_eState; }
    // The parent's id; 0 for a campaign.
    Vimble::U32 GetParentCampaignIndex() const { return m_uParentID; }
    const char* GetRequiredAchievableFeature() const { return m_RequiredAchievableFeature.CZar(); }
    Vimble::F32 GetPositionX() const { return m_fPositionX; }
    Vimble::F32 GetPositionY() const { return m_fPositionY; }
    const char* GetDeckPlayer() const { return m_DeckPlayer.CZar(); }
    const char* GetDeckOpponent() const { return m_DeckOpponent.CZar(); }
    const char* GetScriptedReplay() const { return m_ScriptedReplay.CZar(); }
    const char* GetLocation() const { return m_Location.CZar(); }
    const char* GetOpponent() const { return m_Opponent.CZar(); }
    bool GetAutomaticPreview() const { return m_bAutomaticPreview; }
    // The player must use the encounter's own deck.
    bool IsDeckPlayerForced() const { return !m_DeckPlayer.IsEmpty(); }
    const Vector<Rule*>& GetRules() const { return m_Rules; }
    const Vector<Tutorial*>& GetTutorials() const { return m_Tutorials; }
    const Vector<Mission*>& GetSubMissions() const { return m_SubMissions; }
    Vimble::U32 GetSubMissionsCount() const { return m_SubMissions.Size(); }
    // Null when index is not below the count.
    Mission* GetSubMission(Vimble::U32 index) const;
    const Vector<Condition*>& GetConditions() const { return m_Conditions; }
    MissionReward GetReward() const { return m_Reward; }
    bool HasError() const { return m_bError; }
    bool HasTutorial() const { return !m_Tutorials.IsEmpty(); }
    bool HasRunningTutorial() const { return m_iRunningTutorial != -1; }
    // The running step, or null.
    Tutorial* GetRunningTutorial() const;
    // Completed or in progress.
    bool IsAcknowledged() const { return (m_eState & MissionStateMask_Acknowledged) != 0; }

    // [Navigation] Through the mission manager's elements.
    // Null for a campaign.
    Mission* GetParent() const;
    // The campaign above the element (the element itself for a campaign).
    const Mission* GetRoot() const;
    // The parent's first sub-element, or null.
    Mission* GetParentFirstSubMission() const;
    // Appends the ids from the root down to this element.
    void GetMissionPathFromRoot(Vector<Vimble::U32>& path) const;
    // The neighbour in the document order of every encounter, across
    // missions and campaigns; null at either end and for campaigns and
    // missions.
    Mission* GetNextEncounter() const;
    Mission* GetPreviousEncounter() const;
    // The share of completed sub-elements; 0 for an element without any.
    Vimble::F32 GetProgression() const;

    // [Changes]
    // Stores the state as given.
    void SetState(MissionState state) { m_eState = state; }
    void AddMission(Mission* mission) { m_SubMissions.PushBack(mission); }
    // Recomputes the states below a campaign or mission (encounters return at
    // once): each sub-element after a completed one, or the first one when
    // unlockFirst, is unlocked; the encounters C1M0E1 and C1M1E1 always are.
    // The element becomes completed when every sub-element is (a mission
    // evaluated before tells the host OnMissionCompleted once), else unlocked
    // (in progress when its first sub-element is completed) when one was
    // started, else locked.
    void UpdateGlobalState(bool unlockFirst);
    // The encounter's tutorial sequence starts again from its first step.
    void Reset();
    // Advances the tutorial sequence: a resolved running step is removed
    // and the next one activated; a ready pending step starts running.
    void UpdateTutorial();

private:
    // The last finished step is not the last step.
    bool HasPendingTutorial() const;
    bool IsPendingTutorialReady() const;
    // Reads what only encounters carry; false when the element has an error.
    bool ReadEncounter(XmlNode* node);

    Vector<Tutorial*> m_Tutorials; // owned by the tutorial manager
    Vimble::S32 m_iRunningTutorial;
    Vimble::S32 m_iLastFinishedTutorial;
    Vimble::U32 m_uParentID;
    MissionType m_eType;
    Vimble::U32 m_uID;
    Vimble::VimbleStringA m_Name;
    Vimble::VimbleStringA m_RequiredAchievableFeature;
    Vimble::F32 m_fCameraOffsetX;
    Vimble::F32 m_fCameraOffsetY;
    Vimble::F32 m_fPositionX;
    Vimble::F32 m_fPositionY;
    Vimble::F32 m_fCameraZoomFactor;
    Vimble::VimbleStringA m_DeckPlayer;
    Vimble::VimbleStringA m_DeckOpponent;
    Vimble::VimbleStringA m_ScriptedReplay;
    Vimble::VimbleStringA m_Location;
    Vimble::VimbleStringA m_Opponent;
    bool m_bAutomaticPreview;
    Vector<Rule*> m_Rules; // owned by the rule manager
    MissionReward m_Reward;
    Vector<Mission*> m_SubMissions;  // owned by the mission manager
    Vector<Condition*> m_Conditions; // owned by the mission manager
    MissionState m_eState;
    bool m_bError;
};
