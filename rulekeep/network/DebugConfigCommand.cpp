#include "rulekeep/network/DebugConfigCommand.h"

#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/network/GameCommandText.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"

using Vimble::S32;
using Vimble::U32;
using Vimble::VimbleStringA;

namespace
{
// Slot flag, seed, shuffle, reveal, lag, deck validation, turn duration,
// infinite resources; then the deck override.
constexpr U32 NumberFieldCount = 8;
// What infinite resources hold.
constexpr S32 InfiniteResources = 1000;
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
    // Every number as the reader takes it ("%d"): a turn duration past the
    // signed range travels negative and reads back the same.
    VimbleStringA line;
    line.Format("DebugConfig %d %d %d %d %d %d %d %d ", m_bFirstSlot ? 1 : 0, m_iForcedRandomSeed,
                m_bShuffleEnabled ? 1 : 0, m_bRevealEnabled ? 1 : 0, m_iServerLagSimulation,
                m_bDeckValidationEnabled ? 1 : 0, static_cast<S32>(m_uTurnDuration), m_bInfiniteResources ? 1 : 0);
    line += m_DeckOverride;
    line += "\n";
    return line;
}

GameCommandResult DebugConfigCommand::Execute()
{
    Quill* const controller = Quill::Instance();
    const DebugConfigCommand& a = controller->GetDebugConfig(false);
    const DebugConfigCommand& b = controller->GetDebugConfig(true);
    if (!controller->IsReadyForNewGame() && a.IsReceived() && b.IsReceived())
    {
        const bool reveal = a.IsRevealEnabled() && b.IsRevealEnabled();
        const bool shuffle = a.IsShuffleEnabled() && b.IsShuffleEnabled();
        S32 seed = a.GetForcedRandomSeed() != NoForcedSeed ? a.GetForcedRandomSeed() : b.GetForcedRandomSeed();
        S32 secondSeed = m_iForcedRandomSeed;
        if (reveal)
            secondSeed = static_cast<S32>(static_cast<U32>(secondSeed) * 2u);
        if (seed != NoForcedSeed)
        {
            controller->InitRandomGenerator(&seed, &secondSeed);
            GameplayReport::Trace("Forced random seed : %d", seed);
        }
        if (controller->GetShuffleEnabled() != shuffle)
        {
            controller->SetShuffleEnabled(shuffle);
            GameplayReport::Trace("Shuffle %s", shuffle ? "enabled" : "disabled");
        }
        if (controller->GetRevealEnabled() != reveal)
        {
            controller->SetRevealEnabled(reveal);
            GameplayReport::Trace("Reveal %s", reveal ? "enabled" : "disabled");
        }
    }
    if (!controller->IsNewGameDone())
        return GameCommandResult(true);
    const EPlayers deckPlayer = controller->HostIsStartingPlayer() && m_bFirstSlot ? Player_1 : Player_2;
    if (!controller->IsStarted())
    {
        if (!m_DeckOverride.IsEmpty())
        {
            m_DeckOverride.Replace(';', '\n', 0);
            controller->GetPlayer(deckPlayer)->SetDeck(m_DeckOverride.CZar());
            GameplayReport::Trace("Using overrided deck : %s", m_DeckOverride.CZar());
        }
        return GameCommandResult(true);
    }
    if (m_uTurnDuration != controller->GetTurnTimeoutDelay())
    {
        controller->SetTurnTimeoutDelay(m_uTurnDuration);
        GameplayReport::Trace("Forced turn duration : %d", static_cast<S32>(m_uTurnDuration));
    }
    Player* const first = controller->GetPlayer(Player_1);
    Player* const second = controller->GetPlayer(Player_2);
    if (m_bInfiniteResources && first->GetResources() != InfiniteResources &&
        second->GetResources() != InfiniteResources)
    {
        first->SetResources(InfiniteResources);
        second->SetResources(InfiniteResources);
        GameplayReport::Trace("Forced ininite ressources");
    }
    if (m_iServerLagSimulation != NoServerLag)
        GameplayReport::Trace("Server-side lag simulation of %ds", m_iServerLagSimulation);
    return GameCommandResult(true);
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
