// TutorialManager: the scripted tutorials. Reads the steps of
// "tutorials.xml" and "tutorials_1.xml" once and keeps them until Shutdown
// (encounters look them up by name), and holds what the running steps decide
// for the duel: which input is blocked (everything, or all but some cards,
// the board or the end of turn), the scripted mode in which the second
// player's moves come from a script, the forced tablet layout of the
// helpers' screen positions, the preview state through which a scripted
// move is shown and then awaited, and the host's four helper handlers.
// A dynamic singleton made on first use and destroyed with the persistent
// managers; Reset at the end of every duel keeps the steps. Rules thread
// only.
//
// Index
//   [Steps]     loading, lookups, linking
//   [Blocking]  the blocking state and its queries
//   [Modes]     scripted mode, forced tablet layout, preview state
//   [Host]      the host's handlers and their calls
#pragma once

#include "rulekeep/card/GP_CARD_ID.h"
#include "rulekeep/container/Vector.h"
#include "rulekeep/player/ClickInfo.h"
#include "vimble/container/VimbleMap.h"
#include "vimble/core/Types.h"
#include "vimble/pattern/DynamicSingleton.h"

class Tutorial;

class TutorialManager
{
    VIMBLE_DECLARE_DYNAMIC_SINGLETON(TutorialManager);

public:
    TutorialManager();
    // Deletes the steps still held.
    ~TutorialManager();
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    // The manager when it exists; never makes one.
    static TutorialManager* GetExisting();
    // Shuts the manager down and frees it, when there is one.
    static void DestroyInstance();

    // [Steps]
    // Sets the forced tablet layout, then, unless loaded already, opens all
    // input and reads the steps of "tutorials.xml" and then of
    // "tutorials_1.xml", in document order. An invalid step is logged by
    // name and skipped; each valid step is registered under its id (a later
    // one of the same name replaces the earlier in the lookups) and linked
    // to the step before it in its document. False at once when a document
    // cannot be opened or is not well-formed XML (the steps read before stay
    // registered); a later call reads both again.
    bool Init(bool forcedIpadMode);
    // Deletes every step; a later Init reads the documents again.
    void Shutdown();
    // The end of a duel: all input open, scripted mode, preview, awaiting
    // states, blocks and forced tablet layout off. The steps stay.
    void Reset();
    bool IsInitialized() const { return m_Initialized; }

    // The registered step of an id or a name, or null.
    Tutorial* GetTutorial(Vimble::U32 id);
    const Tutorial* GetTutorial(Vimble::U32 id) const;
    Tutorial* GetTutorial(const char* name);
    const Tutorial* GetTutorial(const char* name) const;
    // The steps that the lookups find.
    Vimble::U32 GetTutorialCount() const { return m_Tutorials.Size(); }

    // When next starts on a scripted command or a turn start and previous
    // stops on the acknowledgement of a dialog, previous's dialogs are not
    // modal: they do not block input by themselves.
    static void LinkTutorials(Tutorial* previous, Tutorial* next);

    // [Blocking]
    // Blocks every input (not in scripted mode unless forced).
    void BlockAll(bool force);
    // Opens every input.
    void UnblockAll();
    // The start of an update of the tutorial sequence: no block on this frame yet.
    void NewFrame() { m_BlockOnCurrentFrame = false; }
    // Every card of that template may be used despite the block.
    void UnblockCard(GP_CARD_ID card);
    void UnblockAllCards() { m_AllCardsUnblocked = true; }
    void UnblockEndTurn() { m_EndTurnBlocked = false; }
    void UnblockBattleground() { m_BattlegroundUnblocked = true; }

    // Only the global block blocks anything; the unblock operations open
    // parts of it.
    bool IsCardBlocked(GP_CARD_ID card) const;
    bool IsBattlegroundBlocked() const { return m_GlobalBlock && !m_BattlegroundUnblocked; }
    bool IsEndTurnBlocked() const { return m_GlobalBlock && m_EndTurnBlocked; }
    bool IsGlobalBlock() const { return m_GlobalBlock; }
    // A block was set since the last update of the tutorial sequence began.
    bool IsGlobalBlockOnCurrentFrame() const { return m_BlockOnCurrentFrame; }

    // [Modes]
    bool GetScriptedMode() const { return m_ScriptedMode; }
    // During a mission the second player's computer opponent is switched
    // off for the script, or on again. Leaving the scripted mode applies the
    // first active EndGameCondition modifier of the rules.
    void SetScriptedMode(bool scripted);
    // The helpers use their "_ipad" coordinates.
    bool IsForcedIpadMode() const { return m_ForcedIpadMode; }
    void SetForcedIpadMode(bool forced) { m_ForcedIpadMode = forced; }
    // A scripted command runs in preview: it shows its click or its end of
    // phase instead of carrying it out, which is then awaited.
    bool IsPreviewing() const { return m_Previewing; }
    void SetPreviewing(bool previewing) { m_Previewing = previewing; }
    bool IsAwaitingNextPhase() const { return m_AwaitingNextPhase; }
    void SetAwaitingNextPhase(bool awaiting) { m_AwaitingNextPhase = awaiting; }
    bool IsAwaitingClick() const { return m_AwaitingClick; }
    void SetAwaitingClick(bool awaiting) { m_AwaitingClick = awaiting; }
    // Remembers the whole click shown in preview and awaits it.
    void SetPreviewedClick(const ClickInfo& click);
    const ClickInfo& GetPreviewedClick() const { return m_PreviewedClick; }
    // The left buttons of click and of the remembered click designate alike.
    bool IsPreviewedClick(const ClickInfo& click) const;

    // [Host] The host's handlers; null withdraws one. Each call does nothing
    // while its handler is not registered.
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
    // A highlighted rectangle between two opposite corners.
    void AddCorner(Vimble::F32 startX, Vimble::F32 startY, Vimble::F32 endX, Vimble::F32 endY) const;
    void AddDialog(Vimble::F32 x, Vimble::F32 y, const char* text, Vimble::U32 startID, bool modal, Vimble::U32 textID,
                   bool pauseRetaliate) const;
    void ClearHelpers() const;

private:
    // Reads the steps of one document; false when it cannot be read.
    bool ReadDocument(const char* name);
    void Register(Tutorial* step);

    bool m_BlockOnCurrentFrame;
    bool m_GlobalBlock;
    bool m_EndTurnBlocked;
    bool m_AllCardsUnblocked;
    bool m_BattlegroundUnblocked;
    Vector<GP_CARD_ID> m_UnblockedCards; // duplicates kept
    bool m_ScriptedMode;
    bool m_Previewing;
    bool m_AwaitingNextPhase;
    bool m_AwaitingClick;
    ClickInfo m_PreviewedClick;
    Vimble::VimbleMap<Vimble::U32, Tutorial*> m_Tutorials;
    // Every registered step once, also those a later step of the same name
    // replaced in the lookups (encounters may still run them); owned.
    Vector<Tutorial*> m_Steps;
    bool m_Initialized;
    bool m_ForcedIpadMode;
    ArrowHandler m_ArrowHandler;
    CornerHandler m_CornerHandler;
    DialogHandler m_DialogHandler;
    ClearHandler m_ClearHandler;
};
