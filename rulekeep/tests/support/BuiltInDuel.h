// Test helper: a duel of the library's built-in data (card set, decks,
// rules), set up through the exported functions in the host's calling order:
// the engine and the persistent managers started, a recording handler and a
// test clock, the controller seeded, a new game on a shared screen with
// Player_1 as owner, and the two built-in decks given to the players. The
// test loads the decks and takes the mulligans itself, or Start does it all.
// Everything is taken down at the end of the scope.
#pragma once

#include "rulekeep/player/EPlayers.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/core/Types.h"

#include "support/DuelScope.h"
#include "support/TestClock.h"

#include <string>

class Card;

namespace RulekeepTest
{
class BuiltInDuel
{
public:
    BuiltInDuel(const char* firstDeck = "starter1.txt", const char* secondDeck = "starter2.txt",
                Vimble::S32 seed = 5);
    BuiltInDuel(const BuiltInDuel&) = delete;
    BuiltInDuel& operator=(const BuiltInDuel&) = delete;

    // Both decks loaded (Player_1 first), as Quill_LoadDecks answers.
    bool LoadDecks();
    // The decks loaded, the mulligan phase begun, both hands kept and the
    // game started: Player_1 waits in its action phase.
    void Start();

    // The first card of player of that internal name in the zone at
    // location (the board for InPlay), or null.
    Card* FindCard(EPlayers player, Cards::Location location, const std::string& name);
    // A click of the active player through the exported action entry.
    void Click(const Card* card);

    DuelScope& Duel() { return m_Duel; }
    RecordingCallbackHandler& Handler() { return m_Duel.Handler(); }
    TestClock& Clock() { return m_Clock; }

private:
    TestClock m_Clock;
    DuelScope m_Duel;
};
} // namespace RulekeepTest
