// The card XML reader of the card registry: a Card element of a card document
// becomes a checked, registered template card, and a TemplateEffect element
// an ability template (whose children the effect readers of CardEffectsXml
// read). A card gets its names and levels here, the card type's own values
// from its class, the common values, conditions and additional costs from
// Card (CardXml.cpp), and its steps and triggers from the effect readers.
#include "rulekeep/card/CardManager.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardBuilding.h"
#include "rulekeep/card/CardEffectsXml.h"
#include "rulekeep/card/CardEvent.h"
#include "rulekeep/card/CardFortune.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardTriggerList.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfoList.h"
#include "rulekeep/typesdef/TypeHelper.h"

#include <rapidxml.hpp>

#include <cstring>

using Vimble::S32;
using Vimble::U32;
using Vimble::VimbleStringA;

namespace
{
constexpr const char* SourceFile = "card/cardmanagerxml";

using XmlNode = CardManager::XmlNode;

// The names of the shown stand-ins of hidden cards; the type is the card's own.
const char* const UnrevealedTemplateNames[] = {
    "CreatureCard", "EventCard", "FortuneCard", "HeroCard", "SpellCard", "BuildingCard",
};

bool IsUnrevealedTemplateName(const char* name)
{
    for (const char* templateName : UnrevealedTemplateNames)
    {
        if (std::strcmp(name, templateName) == 0)
            return true;
    }
    return false;
}

const char* Attribute(XmlNode* element, const char* name)
{
    return RapidXMLUtility::GetAttribute(element, name);
}

// A server makes only the cards of the players' decks, unless a debug
// configuration overrides the decks.
bool IsLeftOutByServer(U32 id)
{
    const Quill* const controller = Quill::GetExisting();
    if (!controller || !controller->IsServerSide() || controller->HasDeckOverride())
        return false;
    const Deck::Template card(DB_CARD_ID(id), 0);
    for (EPlayers side : {Player_1, Player_2})
    {
        const Player* const player = Quill::GetCurrentPlayerOf(side);
        if (player && player->GetDeck().GetCardCount(card) > 0)
            return false;
    }
    return true;
}

// An absent attribute keeps the level.
void ReadCardLevels(XmlNode* element, Cards::Level& levels)
{
    RapidXMLUtility::ExtractAttribute(element, "MightLevel", levels[Resource_Might]);
    RapidXMLUtility::ExtractAttribute(element, "MagicLevel", levels[Resource_Magic]);
    RapidXMLUtility::ExtractAttribute(element, "DestinyLevel", levels[Resource_Destiny]);
}

} // namespace

Card* CardManager::CreateCard(XmlNode* cardElement)
{
    if (!cardElement)
        return nullptr;
    const Cards::Type type = TypeHelper::GetCardTypeFromString(Attribute(cardElement, "Type"));
    const char* const name = Attribute(cardElement, "Name");
    U32 id = CARD_ID_Invalid;
    RapidXMLUtility::ExtractAttribute(cardElement, "ID", id);
    if (id == CARD_ID_Invalid)
    {
        QUILL_ERROR(SourceFile, "Card has no ID");
        return nullptr;
    }
    const GP_CARD_ID gameplayID(id & ID_GameplayMask);
    if (!name || *name == '\0')
    {
        QUILL_ERROR(SourceFile, "Card has no Name !\n");
        return nullptr;
    }
    if (m_mapCard.Find(gameplayID) != m_mapCard.End())
    {
        QUILL_ERROR(SourceFile, "Two cards with the same ID (%i, %s)", static_cast<S32>(gameplayID.GetValue()), name);
        return nullptr;
    }
    if (IsLeftOutByServer(id))
        return nullptr;
    Card* const card = NewCardOfType(type, gameplayID, name);
    if (!card)
        return nullptr;
    if (IsUnrevealedTemplateName(name))
        m_mapUnrevealedTemplate[card->GetType()] = card;
    const VimbleStringA key(name);
    QUILL_ASSERT_MSG(m_mapCardNameToID.Find(key) == m_mapCardNameToID.End(), SourceFile,
                     "Adding the same card name twice. (%s)", name);
    m_mapCardNameToID[key] = gameplayID;
    m_mapCard[gameplayID] = card;
    InitCardFromXML(cardElement, card);
    card->SetActive(false);
    card->SetTemplateCard(card);
    m_mapCardNode[gameplayID] = cardElement;
    return card;
}

Card* CardManager::NewCardOfType(Cards::Type type, GP_CARD_ID gameplayID, const char* name)
{
    switch (type)
    {
    case Cards::Type_Hero:
        return QUILL_NEW(CardHero, gameplayID, name);
    case Cards::Type_Creature:
        return QUILL_NEW(CardUnit, gameplayID, name);
    case Cards::Type_Spell:
        return QUILL_NEW(CardSpell, gameplayID, name);
    case Cards::Type_Fortune:
        return QUILL_NEW(CardFortune, gameplayID, name);
    case Cards::Type_Event:
        return QUILL_NEW(CardEvent, gameplayID, name);
    case Cards::Type_Building:
        return QUILL_NEW(CardBuilding, gameplayID, name);
    default:
        QUILL_ERROR(SourceFile, "Unsupported card type");
        return nullptr;
    }
}

void CardManager::InitCardFromXML(XmlNode* cardElement, Card* card)
{
    if (!cardElement || !card)
        return;
    ReadCardLevels(cardElement, card->GetRefLevels());
    const char* const name = Attribute(cardElement, "Name");
    card->SetName(name ? name : "");
    if (const char* const displayName = Attribute(cardElement, "DisplayName"))
    {
        VimbleStringA key(displayName);
        key.MakeLower();
        m_mapDisplayNameToName[key] = card->GetName();
        card->SetDisplayName(displayName);
    }
    else
        card->SetDisplayName(card->GetName().CZar());
    const char* const resourceName = Attribute(cardElement, "ResourceName");
    card->SetResourceName(resourceName ? resourceName : card->GetName().CZar());
    card->ParseTypeSpecificCardInfo(cardElement);
    // The common values come before the effects: a step without a duration
    // takes the card's ongoing duration.
    card->ParseCommonCardInfo(cardElement);
    card->ParsePlayabilityConditions(cardElement);
    card->ParseAdditionalCost(cardElement);
    ParseCardEffects(cardElement, card, card->GetTargetInfoList(), card->GetTriggerListRef());
    card->Validate();
    card->GetTargetInfoList().PostLoad();
    card->UpdateCardStartingData();
}

void CardManager::RegisterAbilityTemplate(XmlNode* templateElement)
{
    const EAbility ability = AbilityDef::GetAbilityFromString(Attribute(templateElement, "Name"));
    TargetInfoList* const targets = QUILL_NEW(TargetInfoList);
    if (!targets)
        return;
    // Read with no card: the steps and triggers are copied into each card
    // that carries the ability.
    CardTriggerList* triggers = nullptr;
    ParseCardEffects(templateElement, nullptr, *targets, triggers);
    SetAbilityTemplate(ability, targets, triggers);
}

void CardManager::SetAbilityTemplate(EAbility ability, TargetInfoList* targets, CardTriggerList* triggers)
{
    AbilityTemplate& entry = m_mapAbilityTemplates[ability];
    QUILL_DELETE(entry.m_pTargets);
    QUILL_DELETE(entry.m_pTriggers);
    entry = {targets, triggers};
}
