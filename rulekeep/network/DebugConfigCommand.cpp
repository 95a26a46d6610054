#include "rulekeep/network/DebugConfigCommand.h"

#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/network/GameCommandText.h"

using Vimble::S32;
using Vimble::U32;
using Vimble::VimbleStringA;

namespace
{
// Slot flag, seed, shuffle, reveal, lag, deck validation, turn duration,
// infinite resources; then the deck override.
constexpr U32 NumberFieldCount = 8;
} // namespace

DebugConfigCommand::DebugConfigCommand()
    : DebugConfigCommand(false, NoForcedSeed, true, true, NoServerLag, true, DefaultTurnDuration, false, nullptr)
{
}

DebugConfigCommand::DebugConfigCommand(bool firstSlot, S32 forcedRandomSeed, bool shuffleEnabled, bool revealEnabled,
                                       S32 serverLagSimulation, bool deckValidationEnabled, U32 turnDuration,
                                       bool infiniteResources, const char* deckOverride)
    : GameCommand(GC_DebugConfig)
    , m_bFirstSlot(firstSlot)
    , m_iForcedRandomSeed(forcedRandomSeed)
    , m_bShuffleEnabled(shuffleEnabled)
    , m_bRevealEnabled(revealEnabled)
    , m_iServerLagSimulation(serverLagSimulation)
    , m_bDeckValidationEnabled(deckValidationEnabled)
    , m_uTurnDuration(turnDuration)
    , m_bInfiniteResources(infiniteResources)
    , m_bReceived(false)
    , m_DeckOverride(deckOverride)
{
}

VimbleStringA DebugConfigCommand::ToString() const
{
    VimbleStringA line;
    line.Format("DebugConfig %d %d %d %d %d %d %u %d ", m_bFirstSlot ? 1 : 0, m_iForcedRandomSeed,
                m_bShuffleEnabled ? 1 : 0, m_bRevealEnabled ? 1 : 0, m_iServerLagSimulation,
                m_bDeckValidationEnabled ? 1 : 0, m_uTurnDuration, m_bInfiniteResources ? 1 : 0);
    line += m_DeckOverride;
    line += "\n";
    return line;
}

GameCommandResult DebugConfigCommand::Execute()
{
    return ExecutionNotBuilt();
}

GameCommand* DebugConfigCommand::Duplicate() const
{
    return QUILL_NEW(DebugConfigCommand, *this);
}

bool DebugConfigCommand::ReadFields(const Vector<VimbleStringA>& fields, U32 first)
{
    // The deck override, the ninth field, must be there (empty or not).
    S32 numbers[NumberFieldCount];
    if (fields.Size() <= first + NumberFieldCount ||
        !GameCommandText::ReadNumbers(fields, first, NumberFieldCount, numbers))
        return false;
    m_bFirstSlot = numbers[0] != 0;
    m_iForcedRandomSeed = numbers[1];
    m_bShuffleEnabled = numbers[2] != 0;
    m_bRevealEnabled = numbers[3] != 0;
    m_iServerLagSimulation = numbers[4];
    m_bDeckValidationEnabled = numbers[5] != 0;
    // Read "%d" into the unsigned field: -1 is 4294967295.
    m_uTurnDuration = static_cast<U32>(numbers[6]);
    m_bInfiniteResources = numbers[7] != 0;
    m_DeckOverride = fields[first + NumberFieldCount];
    m_bReceived = true;
    return true;
}
