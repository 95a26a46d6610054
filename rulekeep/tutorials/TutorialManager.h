// TutorialManager: the scripted tutorials of a duel. For now it keeps the
// scripted mode, in which the tutorial drives the duel, and leaving it
// applies the first active end-game condition of the rules; the tutorial
// steps of "tutorials.xml" join with the tutorials. A dynamic singleton made
// on first use and destroyed with the persistent managers. Rules thread only.
#pragma once

#include "vimble/pattern/DynamicSingleton.h"

class TutorialManager
{
    VIMBLE_DECLARE_DYNAMIC_SINGLETON(TutorialManager);

public:
    TutorialManager();
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    // The manager when it exists; never makes one.
    static TutorialManager* GetExisting();
    static void DestroyInstance();

    bool GetScriptedMode() const { return m_ScriptedMode; }
    // Leaving the scripted mode applies the first active EndGameCondition
    // modifier of the rules.
    void SetScriptedMode(bool scripted);
    // The start of a frame of the tutorial sequence.
    void NewFrame() {}

private:
    bool m_ScriptedMode;
};
