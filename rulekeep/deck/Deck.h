// Deck: card templates with copy counts, named by database id: the deck a
// player brings to a duel, a deck of the collection, the deck the host's deck
// builder edits. It owns no card; its type names the validation scheme of the
// deck manager, and it keeps the failed rule indexes of its last validations
// (whole deck, each entry, the last card the user tried to add). It reads the
// deck definition text in which decks are stored and sent. Exported: the host
// makes and frees decks of its own. Rules thread only.
//
// Index: [Editing] [Queries] [Validation results] [Validation] [Loading]
#pragma once

#include "rulekeep/card/DB_CARD_ID.h"
#include "rulekeep/card/GP_CARD_ID.h"
#include "rulekeep/container/Vector.h"
#include "rulekeep/deck/DeckInfoStruct.h"
#include "rulekeep/deck/DeckTypes.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "standalone/container/VimblePair.h"
#include "vimble/core/Types.h"
#include "vimble/string/VimbleBasicString.h"

class Card;
class CardHero;
class CardVector;
class DeckSchemeRule;

class QUILL_API Deck
{
public:
    // An entry: the whole database id (set, art and premium included) and
    // its copy count.
    using Template = Vimble::VimblePair<DB_CARD_ID, Vimble::S32>;
    using RuleIndexes = Vector<Vimble::U32>;
    using TemplateValidation = Vimble::VimblePair<GP_CARD_ID, RuleIndexes>;

    // Type DeckType_Unchecked, no entries, no validation results.
    Deck();
    ~Deck();
    Deck(const Deck& other) = default;
    Deck& operator=(const Deck& other) = default;

    // The card registry's template of a gameplay id; null without registry
    // or template.
    static const Card* FindTemplateCard(GP_CARD_ID gameplayID);

    // [Editing] Editing leaves the validation results of the last validations.
    DeckTypes::DeckType GetType() const { return m_Type; }
    void SetType(DeckTypes::DeckType type) { m_Type = type; }
    // Empties the entries.
    void ClearCards();
    // Adds the count to the entry of the same database id (all 32 bits), or
    // appends the pair; any count, negative ones included. Sums saturate.
    void AddCard(const Template& cards);
    void AddCard(DB_CARD_ID databaseID, Vimble::S32 count);
    // The database id of set 0 without premium.
    void AddCard(GP_CARD_ID gameplayID, Vimble::S32 count);
    // The entry's count less count, at least 0; the entry stays.
    void RemoveCard(DB_CARD_ID databaseID, Vimble::S32 count);
    // One copy of each card's database id, in the vector's order (a null
    // vector leaves the deck empty).
    void SetCards(const CardVector* cards);

    // [Queries]
    // The count of the entry of that database id (the pair's count is not
    // read); 0 without one.
    Vimble::U32 GetCardCount(const Template& cards) const;
    // Entries, zero-count ones included.
    Vimble::U32 GetTemplateCount() const { return m_Templates.Size(); }
    const Template& GetTemplate(Vimble::U32 index) const { return m_Templates[index]; }
    // The gameplay id of entry index; past the end reported and invalid.
    GP_CARD_ID GetTemplateRefId(Vimble::U32 index) const;
    // The counts of every entry of that gameplay id (two prints of a card
    // count together); 0 or more.
    Vimble::U32 GetTemplateRefCountById(GP_CARD_ID gameplayID) const;
    // Copies whose template's type shares a bit with typeMask; 0 and 63
    // count every copy. An entry without template is reported and passed over.
    Vimble::U32 CountCards(Cards::Type typeMask) const;
    // The hero of the first entry whose template is a hero, or null.
    const CardHero* GetHeroCardTemplate() const;
    // The deck manager's hero test: a deck without hero takes only a hero;
    // with one, a card that is legal with it.
    bool CanAddCard(GP_CARD_ID gameplayID) const;
    // The rules of this deck's scheme.
    Vimble::U32 GetRuleCount() const;
    const DeckSchemeRule* GetRule(Vimble::U32 index) const;
    // The summary; an entry without template is reported and passed over.
    void FillDeckInfoStruct(DeckInfoStruct& info) const;
    // Appends to cards a new instance (inactive) per copy, entry by entry;
    // the vector's owner owns them. A deck of more than the largest deck the
    // rules accept (DeckManager::MaxDeckSize) is refused with a warning before
    // any card is made: false, nothing appended.
    bool FillCardVector(CardVector& cards) const;

    // [Validation results]
    bool IsDeckValid() const { return m_DeckValidationInfo.IsEmpty(); }
    Vimble::U32 GetDeckValidationRulesCount() const { return m_DeckValidationInfo.Size(); }
    // Past the end reported and 0.
    Vimble::U32 GetDeckValidationRuleIndex(Vimble::U32 index) const;
    // The first result entry of that gameplay id has no failure; false when
    // the id was not in the deck at the last ValidateDeck.
    bool IsTemplateValid(GP_CARD_ID gameplayID) const;
    Vimble::U32 GetTemplateValidationRulesCount(GP_CARD_ID gameplayID) const;
    Vimble::U32 GetTemplateValidationRuleIndex(GP_CARD_ID gameplayID, Vimble::U32 index) const;
    bool IsInsertionValid() const { return m_InsertionValidationInfo.IsEmpty(); }
    Vimble::U32 GetInsertionValidationRulesCount() const { return m_InsertionValidationInfo.Size(); }
    Vimble::U32 GetInsertionValidationRuleIndex(Vimble::U32 index) const;

    // [Validation]
    // Runs every rule of the scheme and records the failed ones, for the
    // deck and per entry; true when none failed.
    bool ValidateDeck();
    // Asks every rule whether one more copy of the card may go in; records
    // the rules that refuse. The deck does not change.
    bool ValidateInsertion(GP_CARD_ID gameplayID);
    // Every entry is of the set that the card registry lists under that name;
    // an unknown name is reported and fails every non-empty deck.
    bool ValidateSet(const char* setName) const;
    // No entry holds more than max copies (entries apart).
    bool ValidateDeckMaxCardTemplateCount(Vimble::S32 max) const;
    // No card holds more than max copies over all its entries.
    bool ValidateDeckMaxCardGameplayTypeCount(Vimble::S32 max) const;

    // [Loading]
    // Adds the cards of the file "./<name>", read by names. A name that would
    // leave the folder is refused with a warning; a missing file changes
    // nothing.
    void Load(const char* name);
    // Adds the cards of a deck definition text to the entries: per line an
    // optional count and ',' then a card (a name, with or without set prefix,
    // or a number; with databaseIDs a database id, of which only the gameplay
    // id is kept), then an optional ';' comment. A count of 0 skips its line;
    // a count above DeckManager::MaxCardCount, and a card name that names no
    // card, are logged, skip their line and make the result false.
    bool LoadFromDefinition(const Vimble::VimbleStringA& definition, bool databaseIDs);

private:
    // The entry of that database id, or null.
    Template* FindTemplate(DB_CARD_ID databaseID);
    // Adds one line of a definition; false when it names no card or too many.
    bool LoadDefinitionLine(const Vimble::VimbleStringA& line, bool databaseIDs);

    DeckTypes::DeckType m_Type;
    Vector<Template> m_Templates;
    Vector<TemplateValidation> m_TemplateValidationInfo;
    RuleIndexes m_DeckValidationInfo;
    RuleIndexes m_InsertionValidationInfo;
};
