// DeckManager: the deck schemes (the ordered rules that decide whether a
// deck of each type is valid, fixed in the library) and the online deck that
// the host's deck builder fills and checks. Deck answers its rule questions
// through it. A dynamic singleton made on first use, initialised with the
// persistent managers and shut down before any of them. Rules thread only.
#pragma once

#include "rulekeep/card/GP_CARD_ID.h"
#include "rulekeep/container/Vector.h"
#include "rulekeep/deck/DeckTypes.h"
#include "vimble/container/VimbleMap.h"
#include "vimble/core/Types.h"
#include "vimble/pattern/DynamicSingleton.h"

class Deck;
class DeckSchemeRule;

class DeckManager
{
    VIMBLE_DECLARE_DYNAMIC_SINGLETON(DeckManager);

public:
    // [Limits of the schemes] The most copies of creatures, spells, fortunes
    // and buildings any scheme accepts, and so the most copies one line of a
    // deck text may name.
    static constexpr Vimble::U32 MaxCardCount = 200;
    static constexpr Vimble::U32 StandardMinCardCount = 50;
    static constexpr Vimble::U32 ShortMinCardCount = 30;
    static constexpr Vimble::U32 HeroCount = 1;
    static constexpr Vimble::U32 StandardEventCount = 8;
    static constexpr Vimble::U32 MaxDuplicates = 4;
    static constexpr Vimble::U32 MaxUniqueDuplicates = 1;
    // The largest deck a standard scheme accepts: no duel builds more cards.
    static constexpr Vimble::U32 MaxDeckSize = MaxCardCount + HeroCount + StandardEventCount;

    // [Rule ids] The host shows its own text for each.
    static constexpr Vimble::U32 RuleId_HeroCount = 1718;
    static constexpr Vimble::U32 RuleId_HeroFaction = 1719;
    static constexpr Vimble::U32 RuleId_EventCount = 1720;
    static constexpr Vimble::U32 RuleId_CardCount = 1721;
    static constexpr Vimble::U32 RuleId_Duplicates = 1722;
    static constexpr Vimble::U32 RuleId_UniqueDuplicates = 1723;
    static constexpr Vimble::U32 RuleId_HeroSchool = 3373;

    DeckManager();
    // Frees the map; the rules are Shutdown's to delete.
    ~DeckManager();
    DeckManager(const DeckManager&) = delete;
    DeckManager& operator=(const DeckManager&) = delete;

    // The manager when it exists; never makes one.
    static DeckManager* GetExisting();
    // Shuts the manager down and frees it, when there is one.
    static void DestroyInstance();

    // Builds the schemes and the online deck; nothing when initialised.
    void Init();
    // Deletes the online deck and every rule; Init may run again.
    void Shutdown();
    bool IsInitialized() const { return m_Initialized; }
    // The two schemes, in evaluation order.
    void InitDeckSchemes();
    // A new online deck of the standard type.
    void InitDecks();
    // Null before Init and after Shutdown.
    Deck* GetOnlineDeck() { return m_OnlineDeck; }

    // The rules of the scheme of deck's type (a type of 3 or more reads as
    // the standard one). A type without scheme is reported and has no rules.
    Vimble::U32 GetValidationRuleCount(const Deck* deck) const;
    // Past the scheme's end reported and null.
    DeckSchemeRule* GetValidationRule(const Deck* deck, Vimble::U32 index) const;
    // The hero test: false without deck or for an unknown card; with a hero
    // in the deck, a card other than a hero must be legal with it; otherwise
    // the card must be a hero.
    bool CanAddCard(const Deck* deck, GP_CARD_ID card) const;

private:
    using Scheme = Vector<DeckSchemeRule*>;

    // The scheme of deck's type, or null (reported).
    const Scheme* FindScheme(const Deck* deck) const;

    bool m_Initialized;
    Vimble::VimbleMap<DeckTypes::DeckType, Scheme> m_DeckSchemes; // owns the rules
    Deck* m_OnlineDeck;                                           // owned
};
