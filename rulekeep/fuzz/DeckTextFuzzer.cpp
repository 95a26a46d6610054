// Fuzz target: deck texts, as a host, a peer's debug configuration or a deck
// file gives them: read by names and by database ids, validated against the
// deck schemes, made into cards, and played as the first side's deck of a
// duel against a built-in starter deck. The deck schemes are the built-in ones.
#include "FuzzScope.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardVector.h"
#include "rulekeep/deck/Deck.h"
#include "rulekeep/deck/DeckInfoStruct.h"
#include "rulekeep/deck/DeckManager.h"
#include "rulekeep/memory/QuillMemory.h"

#include <string>

namespace
{
void ReadDeck(const std::string& text, bool databaseIDs)
{
    Deck deck;
    deck.LoadFromDefinition(Vimble::VimbleStringA(text.c_str()), databaseIDs);
    deck.ValidateDeck();
    DeckInfoStruct info;
    deck.FillDeckInfoStruct(info);
    CardVector cards;
    deck.FillCardVector(cards);
    for (CardVector::Iterator it = cards.Begin(); it != cards.End(); ++it)
        QUILL_DELETE(*it);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string opponent = FuzzScope::DataText("starter2.txt");
    FuzzScope::StartWithCards();
    DeckManager::Instance()->Init();
    const std::string text = FuzzScope::Text(data, size);
    ReadDeck(text, false);
    ReadDeck(text, true);
    FuzzScope::StartDuel(text.c_str(), opponent.c_str());
    FuzzScope::EndDuel();
    FuzzScope::CheckHeap();
    return 0;
}
