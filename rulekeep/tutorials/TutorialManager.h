// TutorialManager: the scripted tutorials of a duel. For now it keeps the
// scripted mode, in which the tutorial drives the duel (leaving it applies
// the first active end-game condition of the rules), the preview state with
// which the tutorial looks ahead at a command and awaits the click or the end
// of phase it showed, and the host's helper handlers; the tutorial steps of
// "tutorials.xml" and their blocking of input join with the tutorials. A dynamic singleton made
// on first use and destroyed with the persistent managers. Rules thread only.
#pragma once

#include "rulekeep/player/ClickInfo.h"
#include "vimble/core/Types.h"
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
    // The end of a duel: scripted mode, preview and awaiting states off; the
    // steps stay.
    void Reset();

    // [Blocking] No input is blocked until the tutorial steps block it.
    bool IsGlobalBlock() const { return false; }
    bool IsBattlegroundBlocked() const { return false; }

    // [Preview] A command run in preview shows its click or its end of phase
    // instead of carrying it out, then awaits it.
    bool IsPreviewing() const { return m_Previewing; }
    void SetPreviewing(bool previewing) { m_Previewing = previewing; }
    bool IsAwaitingNextPhase() const { return m_AwaitingNextPhase; }
    void SetAwaitingNextPhase(bool awaiting) { m_AwaitingNextPhase = awaiting; }
    bool IsAwaitingClick() const { return m_AwaitingClick; }
    void SetAwaitingClick(bool awaiting) { m_AwaitingClick = awaiting; }
    // Remembers the whole click and awaits it.
    void SetPreviewedClick(const ClickInfo& click);
    const ClickInfo& GetPreviewedClick() const { return m_PreviewedClick; }
    // The left buttons of click and of the remembered click designate alike.
    bool IsPreviewedClick(const ClickInfo& click) const;

    // [Host helpers] Each does nothing while the host registered no handler.
    using ArrowHandler = void (*)(const Vimble::F32& fromX, const Vimble::F32& fromY, const Vimble::F32& toX,
                                  const Vimble::F32& toY);
    using CornerHandler = ArrowHandler;
    using DialogHandler = void (*)(const Vimble::F32& x, const Vimble::F32& y, const char* text,
                                   const Vimble::U32& startID, bool modal, const Vimble::U32& textID,
                                   bool pauseRetaliate);
    using ClearHandler = void (*)();
    void SetArrowHandler(ArrowHandler handler) { m_ArrowHandler = handler; }
    void SetCornerHandler(CornerHandler handler) { m_CornerHandler = handler; }
    void SetDialogHandler(DialogHandler handler) { m_DialogHandler = handler; }
    void SetClearHandler(ClearHandler handler) { m_ClearHandler = handler; }
    void AddArrow(Vimble::F32 fromX, Vimble::F32 fromY, Vimble::F32 toX, Vimble::F32 toY) const;
    void ClearHelpers() const;

private:
    bool m_ScriptedMode;
    bool m_Previewing;
    bool m_AwaitingNextPhase;
    bool m_AwaitingClick;
    ClickInfo m_PreviewedClick;
    ArrowHandler m_ArrowHandler;
    CornerHandler m_CornerHandler;
    DialogHandler m_DialogHandler;
    ClearHandler m_ClearHandler;
};
