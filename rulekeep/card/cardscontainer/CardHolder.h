// CardHolder: one zone of a duel, an ordered pile of cards at one location
// that belongs to one player or to nobody (index 0 the bottom, the last card
// the top). Hands, libraries, graveyards, the events and the board refine it;
// the controller keeps a plain one for banished cards. A card that enters a
// zone leaves its previous one, takes the zone's player as controller, a new
// priority stamp and a place in the board's trigger registry, and is switched
// inactive in a zone that keeps no card active; each move raises its game
// events and tells the host. A zone frees its cards only when asked to. Every
// zone is a GameEntity, active from its construction. Rules thread only; the
// host reads zones through const pointers and never frees one.
//
// Index: [Cards in and out] [Queries] [Shuffle and draw] [Choose-card mode]
//        [Game step]
#pragma once

#include "rulekeep/card/CardVector.h"
#include "rulekeep/card/cardscontainer/ChooseCardModeOption.h"
#include "rulekeep/container/Vector.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/entity/GameEntity.h"
#include "rulekeep/player/EPlayers.h"
#include "rulekeep/random/RandomGenerator.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/string/VimbleBasicString.h"

class CardFilter;
class DB_CARD_ID;
class GP_CARD_ID;

class QUILL_API CardHolder : public GameEntity
{
public:
    // activeZone: the cards of the zone stay active game entities.
    CardHolder(Cards::Location location, bool activeZone);
    // Every value copied, the cards listed by value (none owned).
    CardHolder(const CardHolder& other);
    CardHolder& operator=(const CardHolder&) = delete;
    // Frees no card.
    ~CardHolder() override;

    // [Cards in and out]
    // Puts a card into the zone, on top or at the bottom (see the source for
    // the steps). A banished card is never added; a card banished on leaving
    // play goes to the banish zone instead of a hand or a library.
    virtual void AddCard(Card* card, bool toBottom);
    // Takes the card out with its events; false when the zone lacks it.
    virtual bool RemoveCard(Card* card);
    // AddCard (on top) for each card of cards, from the first.
    void AddCards(CardVector& cards);
    // Inserts the card at index (appended past the end), taking it straight
    // out of its previous zone without that zone's events; no stamp, trigger
    // registration or deactivation.
    void AddCardAtPosition(Card* card, Vimble::S32 index);
    // RemoveCard for every card; then asserts the zone is empty.
    void RemoveAll();
    // Frees every card and empties the zone.
    void DeleteAll();
    // Removes the card as RemoveCard does, then frees it; false when the zone
    // lacks it.
    bool DeleteCard(Card* card);

    // [Queries]
    Cards::Location GetLocation() const { return m_Location; }
    EPlayers GetPlayer() const { return m_ePlayer; }
    void SetPlayer(EPlayers player) { m_ePlayer = player; }
    bool IsActiveZone() const { return m_bActiveZone; }
    bool IsBattleground() const { return m_bIsBattleground; }
    // excludeInTransaction: cards taking part in a transaction do not count.
    Vimble::U32 GetCount(bool excludeInTransaction = false) const;
    Vimble::U32 GetCount(const CardFilter& filter, bool excludeInTransaction) const;
    // The first card from the bottom with that gameplay id (a DB_CARD_ID by
    // its gameplay id), or internal name (case-free); null when none.
    Card* FindCard(GP_CARD_ID gameplayID);
    const Card* FindCard(GP_CARD_ID gameplayID) const;
    Card* FindCard(DB_CARD_ID databaseID);
    const Card* FindCard(DB_CARD_ID databaseID) const;
    Card* FindCard(const Vimble::VimbleStringA& name);
    // The card with that unique id (the last one from the bottom), or null.
    Card* FindCardByUniqueId(Vimble::U32 uniqueID);
    bool HasCard(const Card* card) const { return GetCardIndex(card) != -1; }
    // The index in the zone, -1 when absent.
    Vimble::S32 GetCardIndex(const Card* card) const;
    // The index among every card (all) or among GetCurrentCards; -1 absent.
    virtual Vimble::S32 GetIndexFromCard(const Card* card, bool all) const;
    bool IsCardOnTop(const Card* card) const;
    Card* GetTopCard();
    const Card* GetTopCard() const;
    // depth places below the top (0 the top); null at or past the count.
    Card* GetCardFromTop(Vimble::U32 depth) const;
    // The same among the cards not offered in choose-card mode.
    Card* GetTopVisibleCard(Vimble::U32 depth) const;
    CardVector& GetAllCards() { return m_CardVector; }
    const CardVector& GetAllCards() const { return m_CardVector; }
    const CardVector& GetOriginalCardVector() const { return m_CardVector; }
    // The offered cards while choose-card mode is on, else every card.
    const CardVector& GetCurrentCards() const;
    Card* operator[](Vimble::S32 index) const { return m_CardVector[static_cast<Vimble::U32>(index)]; }
    // Card::SetKnowledge / NeedUpdate on every card.
    void SetKnowledge(EPlayers player, bool known);
    void NeedUpdate();
    // The cards that changed zone at or after turn, in zone order (the buffer
    // holds until the next call).
    const CardVector& GetCardsSinceTurn(Vimble::S32 turn);
    void PutSpecifyCardOnTheTopDisordered(Vimble::U32 uniqueID);
    void PutSpecifyCardOnTheTopOrdered(Vimble::U32 uniqueID);
    Vimble::U32 GetNbRevealedCards() const;
    // The cards of the types with the lowest cost for their controller,
    // bottom first.
    void GetCardsWithLowestCost(Cards::Type types, Vector<const Card*>& out) const;
    bool HasLowestCost(const Card* card, Cards::Type types) const;

    // [Shuffle and draw]
    // now: counts a shuffle, permutes the zone (random: the duel's main
    // stream when null), tells the host and hides every card from both
    // players until its reveal. Otherwise the zone shuffles at its next PreTick.
    virtual void Shuffle(bool now, RandomGenerator::Stream* random);
    bool IsShufflePending() const { return m_bShufflePending; }
    // Takes the top card out (after bringing uniqueID to the top when asked)
    // and returns it for the caller to place; null when empty.
    virtual Card* DrawCard(bool bringToTop, Vimble::U32 uniqueID);

    // [Choose-card mode]
    bool IsChooseCardMode() const { return m_bChooseCardMode; }
    const ChooseCardModeOption& GetChooseCardModeOption() const { return m_ChooseCardModeOption; }
    // On when the option is active and the zone allows the mode.
    void SetChooseCardMode(const ChooseCardModeOption& option);
    // Offers the cards from the top down (see the source).
    void UpdateChooseModeList();
    void UpdateChooseCardModeKnowledge();

    // [Game step]
    // A pending shuffle is carried out.
    void PreTick() override;
    // Playability of every card; knowledge in choose-card mode.
    void Tick() override;
    // The computer player's decisions over the zone's cards for the pass.
    bool EvaluateUtility(const TransactionTargetInfoData& data, AIPass pass) override;

protected:
    // Last step of a removal: active again, OnPostCardRemoved.
    void OnCardRemoved(Card* card);
    // While cards are offered, each of them runs its own PostTick.
    void PostTickOfferedCards();

    // Set by the board only.
    bool m_bIsBattleground;
    bool m_bChooseCardModeAllowed;

private:
    // Logs every card's ids around a shuffle ("BEFORE: " / "AFTER: ").
    void LogShuffle(const char* when) const;

    Cards::Location m_Location;
    EPlayers m_ePlayer;
    CardVector m_CardVector;
    CardVector m_ChooseCardVector;
    bool m_bChooseCardMode;
    ChooseCardModeOption m_ChooseCardModeOption;
    bool m_bActiveZone;
    CardVector m_CardsSinceTurn;
    bool m_bShufflePending;
};
