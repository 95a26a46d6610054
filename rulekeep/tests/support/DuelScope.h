// Test helper: a duel's stage for one test: the rules library started (see
// RulesLibraryScope), a recording host handler registered on the controller,
// and cards made for the test that the scope frees at its end. Cards that the
// test hands to the controller's zones or the board stay the scope's: before
// they are freed they are taken out of every zone, cell, parent and the card
// registry's instance list without any rule running, so nothing frees them
// twice; the zones it makes for the test go after them. The controller's own
// zones, players and board come with it on first use.
#pragma once

#include "rulekeep/card/GP_CARD_ID.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/EPlayers.h"
#include "rulekeep/typesdef/RulesEnums.h"

#include "support/RecordingCallbackHandler.h"
#include "support/RulesLibraryScope.h"

#include <string>
#include <vector>

class Battleground;
class Card;
class CardHolder;
class Player;
class Quill;
class TargetInfo;

namespace RulekeepTest
{
class DuelScope
{
public:
    DuelScope();
    ~DuelScope();
    DuelScope(const DuelScope&) = delete;
    DuelScope& operator=(const DuelScope&) = delete;

    // A card of kind Kind with that name and gameplay id, owned and
    // controlled by owner; the scope frees it.
    template <class Kind> Kind* Make(const char* name, EPlayers owner = Player_1, Vimble::U32 id = 1)
    {
        Kind* const card = QUILL_NEW(Kind, GP_CARD_ID(id), name);
        Keep(card, owner);
        return card;
    }
    // Makes the scope free card at its end.
    void Keep(Card* card, EPlayers owner);
    // Reads a Target element into new steps of card (a step and the position
    // steps that its effect may add) appended to the card's steps; answers
    // the last one.
    TargetInfo& AddStep(Card& card, const std::string& targetXml);
    // A zone of the test, freed after the scope's cards.
    CardHolder& Zone(Cards::Location location, bool activeZone);

    // A duel without cards (deck validation off), set up as a host does it
    // and started: the controller initialised and seeded, a new game with
    // owner Player_1 (the active player for authority both), both mulligans
    // kept, the first turn begun, so that Player_1 waits in its action phase.
    void StartDuel(Vimble::S32 authority = Player_Both, bool firstAI = false, bool secondAI = false);

    Quill& Controller();
    Battleground& Board();
    Player& GetPlayer(EPlayers player);
    // The transactions queued from now on stay on both players' stacks
    // without running, as during a broadcast, until the scope ends.
    void HoldTransactions();
    RecordingCallbackHandler& Handler() { return m_Handler; }

private:
    RulesLibraryScope m_Rules;
    RecordingCallbackHandler m_Handler;
    std::vector<Card*> m_Cards;
    std::vector<CardHolder*> m_Zones;
};
} // namespace RulekeepTest
