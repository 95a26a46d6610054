// DebugConfigCommand: the debug configuration of a match: a forced random
// seed, the shuffle, reveal and deck-validation switches, a simulated server
// lag, the turn duration, infinite resources and a deck that overrides a
// player's ("DebugConfig" and nine fields). The controller keeps two of them,
// one per side, and a received line fills one of those slots in place
// (GameCommandParser, only while the host allows debug commands). Rules
// thread only.
#pragma once

#include "rulekeep/container/Vector.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/network/GameCommand.h"

class QUILL_API DebugConfigCommand : public GameCommand
{
public:
    static constexpr Vimble::S32 NoForcedSeed = -1;
    static constexpr Vimble::S32 NoServerLag = -1;
    static constexpr Vimble::U32 DefaultTurnDuration = 120;

    // No forced seed, shuffle, reveal and deck validation on, no lag, 120 s
    // turns, no infinite resources, no deck override, not received.
    DebugConfigCommand();
    // Not received.
    DebugConfigCommand(bool firstSlot, Vimble::S32 forcedRandomSeed, bool shuffleEnabled, bool revealEnabled,
                       Vimble::S32 serverLagSimulation, bool deckValidationEnabled, Vimble::U32 turnDuration,
                       bool infiniteResources, const char* deckOverride);

    // "DebugConfig" and the nine fields; an empty deck override ends the line
    // in " \n".
    Vimble::VimbleStringA ToString() const override;
    GameCommandResult Execute() override;
    // Every field, received and deck override included.
    GameCommand* Duplicate() const override;

    // Fills the command from the fields of a line, fields[first] being the
    // slot flag: the eight numbers ("%d"; a boolean is true when its number is
    // not 0), then the deck override from the ninth field, and marks it
    // received. False, with nothing changed, when fewer than nine fields
    // follow or a number does not read.
    bool ReadFields(const Vector<Vimble::VimbleStringA>& fields, Vimble::U32 first);

    // Which of the controller's two slots the line fills: true the first.
    bool IsFirstSlot() const { return m_bFirstSlot; }
    Vimble::S32 GetForcedRandomSeed() const { return m_iForcedRandomSeed; }
    bool IsShuffleEnabled() const { return m_bShuffleEnabled; }
    bool IsRevealEnabled() const { return m_bRevealEnabled; }
    // Seconds; NoServerLag for none.
    Vimble::S32 GetServerLagSimulation() const { return m_iServerLagSimulation; }
    bool IsDeckValidationEnabled() const { return m_bDeckValidationEnabled; }
    void SetDeckValidationEnabled(bool enabled) { m_bDeckValidationEnabled = enabled; }
    // Seconds.
    Vimble::U32 GetTurnDuration() const { return m_uTurnDuration; }
    bool IsInfiniteResources() const { return m_bInfiniteResources; }
    // A line filled this slot.
    bool IsReceived() const { return m_bReceived; }
    // A deck definition text whose lines are separated by ';'.
    const Vimble::VimbleStringA& GetDeckOverride() const { return m_DeckOverride; }
    void SetDeckOverride(const char* deckOverride) { m_DeckOverride = deckOverride; }

private:
    bool m_bFirstSlot;
    Vimble::S32 m_iForcedRandomSeed;
    bool m_bShuffleEnabled;
    bool m_bRevealEnabled;
    Vimble::S32 m_iServerLagSimulation;
    bool m_bDeckValidationEnabled;
    Vimble::U32 m_uTurnDuration;
    bool m_bInfiniteResources;
    bool m_bReceived;
    Vimble::VimbleStringA m_DeckOverride;
};
