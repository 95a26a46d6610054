// The card registry: the template cards of the game read from the card
// documents, and the card instances of a duel copied from them. A dynamic
// singleton made on first use and destroyed with the persistent managers. For
// now it keeps the data directory under which the data file reader looks for
// data files (the game passes "."), the templates by gameplay id with the
// initialized flag that separates template ids from instance ids, the
// creation of instances, and the static operations that split a DB_CARD_ID
// into its fields and build one. Used on the host's calling thread.
#pragma once

#include "rulekeep/card/CardVector.h"
#include "rulekeep/card/DB_CARD_ID.h"
#include "rulekeep/card/GP_CARD_ID.h"
#include "rulekeep/typesdef/AbilityDef.h"
#include "vimble/container/VimbleMap.h"
#include "vimble/core/Types.h"
#include "vimble/pattern/DynamicSingleton.h"
#include "vimble/string/VimbleBasicString.h"

class Card;
class CardModifier_Ability;
class CardTriggerList;
class TargetInfoList;

class CardManager
{
    VIMBLE_DECLARE_DYNAMIC_SINGLETON(CardManager);

public:
    CardManager();
    ~CardManager();
    CardManager(const CardManager&) = delete;
    CardManager& operator=(const CardManager&) = delete;

    // The registry when it exists; never makes one.
    static CardManager* GetExisting();
    // Destroys the registry, when there is one; the next access makes a new one.
    static void DestroyInstance();

    // Stores the data directory and turns the initialized flag on, once: card
    // entities made from then on take instance ids. Nothing on an initialized
    // registry.
    void Init(const char* dataDirectory);
    // Deletes every template and template effect, forgets the instances and
    // clears the initialized flag.
    void Uninit();
    bool IsInitialized() const { return m_bInitialized; }

    // Takes ownership of a template read from the card data, under its
    // gameplay id. A null card, an invalid id or an id already taken is
    // reported and refused (the card stays the caller's); answers whether the
    // registry took it.
    bool AddTemplateCard(Card* card);
    // True when a template has the gameplay id of databaseID; the other
    // fields are not checked.
    bool IsValidID(DB_CARD_ID databaseID) const;
    // The template of gameplayID, or null. The invalid ids are reported.
    Card* GetTemplateCard(GP_CARD_ID gameplayID) const;
    // The id (set 0, no premium) of the template of that name, compared byte
    // by byte; CARD_ID_Invalid when none.
    DB_CARD_ID GetIDFromName(const char* name) const;
    // The card name whose display name equals text in any letter case, or an
    // empty text.
    Vimble::VimbleStringA GetNameFromDisplayName(const char* text) const;
    // A card reference written by people or tools: a number that names a
    // template, a card name or a display name. Anything else logs the warning
    // "GetIDFromString: Unknown card name %s" and gives CARD_ID_Invalid; no
    // text gives it silently. (The set-prefix form comes with the set list.)
    DB_CARD_ID GetIDFromString(const char* text) const;
    // A new instance copied from the template of databaseID, set to that
    // database id and to active, or null for an id that names no template
    // (reported). The caller owns it.
    Card* CreateCardInstance(DB_CARD_ID databaseID, bool active);

    // [Duel cards] The card instances of the duel, in the order they came;
    // the list owns none of them.
    CardVector& GetCardInstances() { return m_CardInstances; }
    const CardVector& GetCardInstances() const { return m_CardInstances; }
    // SetActive(active) on the card, then appended to the instance list.
    void AddCardInstance(Card* card, bool active);
    // CreateCardInstance, the host's OnCardCreated, then appended to the
    // instance list; null as CreateCardInstance.
    Card* CreateCard(DB_CARD_ID databaseID, bool active);
    // CheckForUpdate on every instance, in list order.
    void Update();

    // [Template effects] The steps and triggers that an ability brings to the
    // cards that hold it, registered once per ability; both owned, either may
    // be null.
    struct TemplateEffect
    {
        TargetInfoList* m_pTargetInfos = nullptr;
        CardTriggerList* m_pTriggers = nullptr;
    };
    // Takes ownership of both; a second registration of the ability replaces
    // (and frees) the first.
    void AddTemplateEffect(EAbility ability, TargetInfoList* targetInfos, CardTriggerList* triggers);
    // The ability's template effect, or null.
    const TemplateEffect* GetTemplateEffect(EAbility ability) const;
    // Gives card copies of the template of the modifier's ability: its
    // triggers (appended to the card's list, or a new list) and its steps,
    // bound to card. Nothing without a template; answers 0.
    Vimble::S32 AttachAbilityTemplate(const CardModifier_Ability* ability, Card* card);

    // A null directory stores the empty text.
    void SetDataDirectory(const char* directory);
    const char* GetDataDirectory() const { return m_DataDirectory.CZar(); }

    // Identifier fields; no state, so any thread may call them.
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
    bool m_bInitialized;
    Vimble::VimbleMap<GP_CARD_ID, Card*> m_mapCard;                                         // owns the templates
    Vimble::VimbleMap<Vimble::VimbleStringA, Vimble::VimbleStringA> m_mapDisplayNameToName; // lower-cased keys
    Vimble::VimbleMap<Vimble::VimbleStringA, GP_CARD_ID> m_mapCardNameToID;
    Vimble::VimbleStringA m_DataDirectory;
    CardVector m_CardInstances;                                       // not owned
    Vimble::VimbleMap<EAbility, TemplateEffect> m_mapTemplateEffects; // owns both lists of each
};
