// CardVector: the ordered list of cards behind every zone, deck, target list
// and registry of the rules library. Besides the list operations it holds the
// decisions that both peers and every replay repeat exactly: the shuffle (and
// its hidden-deck form on the server), the moves to the top of a pile, the
// reordering sent by the server, and the opponent's view of a deck text. The
// last card is the top of a pile. The list owns no card unless told to delete
// them. Used on the thread that drives the duel.
#pragma once

#include "rulekeep/container/Vector.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/random/RandomGenerator.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/core/Types.h"
#include "vimble/string/VimbleBasicString.h"

class Card;

class QUILL_API CardVector
{
public:
    using CardList = Vector<Card*>;
    using Iterator = CardList::Iterator;
    using ConstIterator = CardList::ConstIterator;
    using ReverseIterator = CardList::ReverseIterator;
    using ConstReverseIterator = CardList::ConstReverseIterator;

    CardVector() = default;
    ~CardVector() = default;
    CardVector(const CardVector& other) = default;
    CardVector& operator=(const CardVector& other) = default;

    // Every card (loops ask at each step, so it is inline).
    Vimble::U32 Size() const { return m_cards.Size(); }
    // The cards whose type shares a bit with typeMask (0 counts as every type),
    // leaving out those in a transaction when asked.
    Vimble::U32 Size(Cards::Type typeMask, bool skipInTransaction = false) const;
    bool IsEmpty() const { return m_cards.IsEmpty(); }

    void AddCard(Card* card, bool atFront = false);
    // Before the first entry holding the card now at position; a position
    // outside the list (negative included) appends.
    void AddCardAtPosition(Card* card, Vimble::S32 position);
    // The other list's cards, in their order, in front of this list's.
    void AddCards(const CardVector& other);
    void AddUniqueCard(Card* card);
    bool Contains(const Card* card) const;
    // The first entry holding the card, if any.
    void RemoveCard(const Card* card);
    // Exchanges the two cards when both are listed; otherwise the new card
    // takes the old one's place. An unlisted old card reports and changes nothing.
    void SwapCard(Card* oldCard, Card* newCard);

    // An empty list reports "Container is empty" and answers null.
    Card* Front() const;
    Card* Back() const;
    // Outside the list: "Index out of bound" and null.
    Card* operator[](Vimble::U32 index) const;

    Iterator Begin() { return m_cards.Begin(); }
    Iterator End() { return m_cards.End(); }
    ConstIterator Begin() const { return m_cards.Begin(); }
    ConstIterator End() const { return m_cards.End(); }
    ReverseIterator RBegin() { return m_cards.RBegin(); }
    ReverseIterator REnd() { return m_cards.REnd(); }
    ConstReverseIterator RBegin() const { return m_cards.RBegin(); }
    ConstReverseIterator REnd() const { return m_cards.REnd(); }

    // Forgets the cards; they live on.
    void Clear() { m_cards.Clear(); }
    // Deletes every card, then empties the list.
    void ClearAndDeleteCards();

    // Board first, then events, graveyard, hand, library, no zone; within a
    // location the higher unique id first.
    void SortByLocation();
    // The index of the first card with that unique id, or -1.
    Vimble::S32 GetPositionOfUniqueIdCard(Vimble::U32 uniqueID) const;

    // The server's order: "id,id,..." puts those cards first, in that order.
    void Reorder(const char* order);
    // Exchanges the card with the top card (one OnCardSwap report).
    void PutSpecifyCardOnTheTopDisordered(Vimble::U32 uniqueID);
    // Moves the card to the top, the others keeping their order (one
    // OnCardSwap report per place that changed).
    void PutSpecifyCardOnTheTopOrdered(Vimble::U32 uniqueID);

    // Every card leaves its place (upper bound excluded): one draw per card
    // but the first, from generator or the duel's main stream. In hidden-deck
    // mode the main draws move the client-side ids and the duel's second
    // stream moves the cards.
    void Shuffle(RandomGenerator::Stream* generator = nullptr);
    // On the server with reveal on, before card leaves this list's zone: the
    // other cards keep the remaining client-side ids in list order. Expects
    // the card listed once and its id held as a client-side id by exactly one
    // card; otherwise it reports and changes nothing.
    void UpdateServerSideIDOnCardHolderChange(const Card* card);

    // Rewrites definition in the order hero, events, creatures, spells,
    // fortunes, buildings, and writes into obfuscated the hero line followed by
    // the number of cards of each type under the placeholder card names.
    static void GenerateObfuscatedDeckFromDefinition(Vimble::VimbleStringA& definition,
                                                     Vimble::VimbleStringA& obfuscated);

    // Diagnostic: 1000 shuffles of a 52-card test deck with their slot
    // statistics, logged as traces. No part of a duel calls it.
    static void LogShuffleStatistics();

private:
    CardList m_cards;
};
