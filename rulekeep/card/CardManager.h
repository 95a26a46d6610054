// The card registry: the template cards of the game read from the card
// documents, and the card instances of a duel copied from them. A dynamic
// singleton made on first use and destroyed with the persistent managers;
// used on the host's calling thread.
//
// Init reads the card set list "cards_set.txt" and every card document it
// names ("cards_<suffix>.xml"), through the data file reader, so from the
// data folders or the table of data texts. Each document registers its
// ability templates, then one template card per Card element; the documents
// and their texts stay with the registry, since templates keep their
// elements. Documents of downloaded sets join later (LoadDLCCards,
// CreateCardsFromXMLStream). The templates take template ids; once Init is
// done every new card takes an instance id.
//
// Index: [Life] [Card set] [Card XML] [Look-ups] [Duel cards] [Identifiers]
#pragma once

#include "rulekeep/card/CardVector.h"
#include "rulekeep/card/DB_CARD_ID.h"
#include "rulekeep/card/GP_CARD_ID.h"
#include "rulekeep/container/Vector.h"
#include "rulekeep/typesdef/AbilityDef.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/container/VimbleMap.h"
#include "vimble/core/Types.h"
#include "vimble/pattern/DynamicSingleton.h"
#include "vimble/string/VimbleBasicString.h"

namespace rapidxml
{
template <class Ch> class xml_node;
template <class Ch> class xml_document;
} // namespace rapidxml

class Card;
class CardModifier_Ability;
class CardTriggerList;
class FileReader;
class TargetInfoList;

class CardManager
{
    VIMBLE_DECLARE_DYNAMIC_SINGLETON(CardManager);

public:
    using XmlNode = rapidxml::xml_node<char>;
    using XmlDocument = rapidxml::xml_document<char>;

    // The set index of a document outside the set list: its cards get no set.
    static constexpr Vimble::S32 NoSetIndex = 0x7FFFFFFF;
    // What GetSetFromPrefix answers for a text that is no set prefix.
    static constexpr Vimble::S32 NoSet = 0x7FFFFFFF;

    // What an ability brings to every card that carries it, read from a
    // TemplateEffect element: steps and triggers, both owned (the triggers
    // may be null).
    struct AbilityTemplate
    {
        TargetInfoList* m_pTargets;
        CardTriggerList* m_pTriggers;
    };

    CardManager();
    ~CardManager();
    CardManager(const CardManager&) = delete;
    CardManager& operator=(const CardManager&) = delete;

    // [Life]
    // The registry when it exists; never makes one.
    static CardManager* GetExisting();
    // Destroys the registry, when there is one; the next access makes a new one.
    static void DestroyInstance();

    // Stores the data directory, reads every card of the set list and turns
    // the initialized flag on: card entities made from then on take instance
    // ids. Nothing on an initialized registry.
    void Init(const char* dataDirectory);
    // Deletes every template, ability template, document and reader, and
    // clears the initialized flag.
    void Uninit();
    bool IsInitialized() const { return m_bInitialized; }

    // A null directory stores the empty text.
    void SetDataDirectory(const char* directory);
    const char* GetDataDirectory() const { return m_DataDirectory.CZar(); }

    // [Card set]
    // Reads "cards_set.txt": one line per set, its comma-separated tokens
    // naming the documents "cards_<token>.xml". The first token of each line
    // is the set's prefix; the cards of line n (from 0) get the set n - 1.
    // Without a set list the registry has no cards.
    void ReadAllCards();
    // Reads the document "cards_<suffix>.xml" with the set index of its line.
    // A name that would leave the data folder, a document found nowhere and a
    // malformed one (see CheckCardDocument) are reported as warnings and
    // skipped; a document read before is not parsed again.
    void ReadXMLCardsetFile(const Vimble::VimbleStringA& suffix, Vimble::S32 setIndex);
    // Registers the ability templates of a parsed document, then creates its
    // cards; each card gets the set setIndex - 1 unless setIndex is NoSetIndex.
    void CreateCardsFromXMLStream(XmlDocument& document, const char* fileName, Vimble::S32 setIndex);
    // The same for a document given as text: the registry parses and keeps a
    // copy; the caller's text is neither changed nor kept. False when the
    // document was skipped.
    bool CreateCardsFromXMLStream(const char* text, const char* fileName, Vimble::S32 setIndex);
    // Reads every file below the folder "DLC" of the data directory (the
    // current folder while none is set), breadth-first, as a card document
    // without set.
    void LoadDLCCards();
    // True when document is a card document that can be read whole: its root
    // is Cards and every Card element has an ID, a Name and one of the six
    // card types. Otherwise a warning names the file and the fault.
    static bool CheckCardDocument(XmlDocument& document, const char* fileName);

    // [Card XML] (CardManagerXml.cpp)
    // Checks, creates, registers and fills the template of one Card element;
    // null when the card is refused.
    Card* CreateCard(XmlNode* cardElement);
    // A new card of the class of type (Hero, Unit, Spell, Fortune, Event,
    // Building); any other type is an error and gives null.
    static Card* NewCardOfType(Cards::Type type, GP_CARD_ID gameplayID, const char* name);
    // Fills a card from its element: also re-reads a revealed card.
    void InitCardFromXML(XmlNode* cardElement, Card* card);
    // Registers the ability template of a TemplateEffect element of a
    // document, replacing an earlier one of the same ability.
    void RegisterAbilityTemplate(XmlNode* templateElement);
    // Takes ownership of an ability's template steps and triggers (either may
    // be null), freeing an earlier template of the ability.
    void SetAbilityTemplate(EAbility ability, TargetInfoList* targets, CardTriggerList* triggers);

    // [Look-ups]
    // Takes ownership of a template under its gameplay id. A null card, an
    // invalid id or an id already taken is reported and refused (the card
    // stays the caller's); answers whether the registry took it.
    bool AddTemplateCard(Card* card);
    // True when a template has the gameplay id of databaseID; the other
    // fields are not checked.
    bool IsValidID(DB_CARD_ID databaseID) const;
    // The template of gameplayID, or null. The invalid ids are reported.
    Card* GetTemplateCard(GP_CARD_ID gameplayID) const;
    // Templates that may go into a deck (every rarity but NotPlayable).
    Vimble::U32 GetPlayableCardCount() const;
    // The collectible cards in ascending gameplay id: the first after the
    // template of databaseID's gameplay id (the first of all for
    // CARD_ID_Invalid), with the set of its file and no premium;
    // CARD_ID_Invalid after the last one or for an id without template.
    DB_CARD_ID GetNextDBCardID(DB_CARD_ID databaseID) const;
    // Uninitialises when initialised, then initialises from the data
    // directory.
    void Reload();
    Vimble::U32 GetTemplateCount() const { return m_mapCard.Size(); }
    // The shown stand-in of a hidden card of that type, or null.
    Card* GetUnrevealedTemplateCard(Cards::Type type) const;
    // The element a template was read from, or null.
    XmlNode* GetCardXMLNode(GP_CARD_ID gameplayID) const;
    // The set of a template read through the set list; false for any other.
    bool GetCardSet(GP_CARD_ID gameplayID, Vimble::S32& set) const;
    // The template of an ability, or null.
    const AbilityTemplate* GetAbilityTemplate(EAbility ability) const;
    Vimble::U32 GetAbilityTemplateCount() const { return m_mapAbilityTemplates.Size(); }
    // The prefix of a set (the first token of its line), or null.
    const char* GetSetPrefix(Vimble::S32 set) const;
    // The set of the first line whose prefix equals prefix (case included),
    // or NoSet.
    Vimble::S32 GetSetFromPrefix(const char* prefix) const;

    // The id (set 0, no premium) of the template of that name, compared byte
    // by byte; CARD_ID_Invalid when none.
    DB_CARD_ID GetIDFromName(const char* name) const;
    // The card name whose display name equals text in any letter case, or an
    // empty text.
    Vimble::VimbleStringA GetNameFromDisplayName(const char* text) const;
    // A card reference written by people or tools: a number that names a
    // template, a card name, a display name, or one of these after a set
    // prefix and one separator ("b01_Cre_Neu_004", the id then carrying that
    // set). Anything else logs the warning "GetIDFromString: Unknown card name
    // %s" and gives CARD_ID_Invalid; no text gives it silently.
    DB_CARD_ID GetIDFromString(const char* text) const;
    // A new instance copied from the template of databaseID, set to that
    // database id and to active, or null for an id that names no template
    // (reported). The caller owns it.
    Card* CreateCardInstance(DB_CARD_ID databaseID, bool active);

    // Gives card copies of the template of the modifier's ability: its
    // triggers (appended to the card's list, or a new list) and its steps,
    // bound to card. Nothing without a template; answers 0.
    Vimble::S32 AttachAbilityTemplate(const CardModifier_Ability* ability, Card* card);

    // [Duel cards] The card instances of the duel, in the order they came;
    // the list owns none of them and Uninit forgets them.
    CardVector& GetCardInstances() { return m_CardInstances; }
    const CardVector& GetCardInstances() const { return m_CardInstances; }
    // SetActive(active) on the card, then appended to the instance list.
    void AddCardInstance(Card* card, bool active);
    // CreateCardInstance, the host's OnCardCreated, then appended to the
    // instance list; null as CreateCardInstance.
    Card* CreateCard(DB_CARD_ID databaseID, bool active);
    // CheckForUpdate on every instance, in list order.
    void Update();

    // [Identifiers] No state, so any thread may call them.
    static GP_CARD_ID GetGameplayIDFromDatabaseID(DB_CARD_ID databaseID);
    static Vimble::S32 GetSetFromDatabaseID(DB_CARD_ID databaseID);
    static Vimble::S32 GetAlternateArtFromDatabaseID(DB_CARD_ID databaseID);
    // True when either premium bit is set.
    static bool GetPremiumFromDatabaseID(DB_CARD_ID databaseID);
    // gameplayID | set << 16 | premium << 28, alternate art 0. Nothing is
    // masked: a set outside 0 to 255 or an id past 14 bits spills into the
    // higher fields.
    static DB_CARD_ID GetDatabaseIDFromGameplayID(GP_CARD_ID gameplayID, Vimble::S32 set, bool premium);

private:
    // A new reader, kept until Uninit: parsed documents point into its text.
    FileReader* NewReader();
    enum class DocumentSource
    {
        DataFile, // a data file name, opened through the data file reader
        Path,     // a path of the DLC folder's listing
    };
    // Reads the document called fileName: parses it once and creates its
    // cards; skips what cannot be read whole.
    void ReadCardDocument(const char* fileName, Vimble::S32 setIndex, DocumentSource source);
    // Parses text (which it changes and which must outlive the document) into
    // a new document kept under fileName, or reports why it cannot and gives
    // null.
    XmlDocument* ParseCardDocument(char* text, const char* fileName);
    DB_CARD_ID GetIDFromPrefixedString(const char* text) const;

    bool m_bInitialized;
    Vimble::VimbleMap<GP_CARD_ID, Card*> m_mapCard; // owns the templates
    Vimble::VimbleMap<GP_CARD_ID, Vimble::S32> m_mapSet;
    Vimble::VimbleMap<Vimble::VimbleStringA, Vimble::VimbleStringA> m_mapDisplayNameToName; // lower-cased keys
    Vimble::VimbleStringA m_DataDirectory;
    Vimble::VimbleMap<EAbility, AbilityTemplate> m_mapAbilityTemplates;    // owned
    Vimble::VimbleMap<Vimble::VimbleStringA, XmlDocument*> m_mapDocuments; // owned
    Vimble::VimbleMap<GP_CARD_ID, XmlNode*> m_mapCardNode;
    Vimble::VimbleMap<Vimble::VimbleStringA, GP_CARD_ID> m_mapCardNameToID;
    Vimble::VimbleMap<Cards::Type, Card*> m_mapUnrevealedTemplate; // templates of m_mapCard
    Vector<Vimble::VimbleStringA> m_SetPrefixes;
    Vector<FileReader*> m_Readers; // owned
    Vector<char*> m_Texts;         // owned copies of documents given as text
    CardVector m_CardInstances;    // not owned
};
