#include "rulekeep/dllsupport/dllext/QuillCards.h"

#include "rulekeep/card/CardManager.h"
#include "rulekeep/deck/DeckManager.h"

void Quill_CardManager_SetDataDirectory(const char* directory)
{
    if (CardManager* const cards = CardManager::Instance())
        cards->SetDataDirectory(directory);
}

const char* Quill_CardManager_GetDataDirectory()
{
    const CardManager* const cards = CardManager::GetExisting();
    return cards ? cards->GetDataDirectory() : "";
}

bool Quill_CardManager_IsCardManagerInitialized()
{
    const CardManager* const cards = CardManager::GetExisting();
    return cards && cards->IsInitialized();
}

const char* Quill_CardManager_GetSetPrefixe(Vimble::U32 set)
{
    const CardManager* const cards = CardManager::GetExisting();
    return cards ? cards->GetSetPrefix(static_cast<Vimble::S32>(set)) : nullptr;
}

DB_CARD_ID Quill_CardManager_GetCardIDFromString(const char* text)
{
    const CardManager* const cards = CardManager::Instance();
    return cards ? cards->GetIDFromString(text) : DB_CARD_ID();
}

void Quill_LoadDefinitions()
{
    if (CardManager* const cards = CardManager::Instance())
        cards->Reload();
}

Vimble::U32 Quill_CardManager_GetPlayableCardCount()
{
    const CardManager* const cards = CardManager::GetExisting();
    return cards ? cards->GetPlayableCardCount() : 0;
}

GP_CARD_ID Quill_CardManager_GetGameplayIDFromDatabaseID(DB_CARD_ID databaseID)
{
    return CardManager::GetGameplayIDFromDatabaseID(databaseID);
}

DB_CARD_ID Quill_CardManager_GetDatabaseIDFromGameplayID(GP_CARD_ID gameplayID, Vimble::U32 set, bool premium)
{
    return CardManager::GetDatabaseIDFromGameplayID(gameplayID, static_cast<Vimble::S32>(set), premium);
}

Vimble::U32 Quill_CardManager_GetSetFromDatabaseID(DB_CARD_ID databaseID)
{
    return static_cast<Vimble::U32>(CardManager::GetSetFromDatabaseID(databaseID));
}

Vimble::U32 Quill_CardManager_GetAlternateArtFromDatabaseID(DB_CARD_ID databaseID)
{
    return static_cast<Vimble::U32>(CardManager::GetAlternateArtFromDatabaseID(databaseID));
}

bool Quill_CardManager_GetPremiumFromDatabaseID(DB_CARD_ID databaseID)
{
    return CardManager::GetPremiumFromDatabaseID(databaseID);
}

bool Quill_CardManager_IsValidID(DB_CARD_ID databaseID)
{
    const CardManager* const cards = CardManager::GetExisting();
    return cards != nullptr && cards->IsValidID(databaseID);
}

const Card* Quill_CardManager_GetTemplateCardFromGameplayID(GP_CARD_ID gameplayID)
{
    const CardManager* const cards = CardManager::GetExisting();
    return cards ? cards->GetTemplateCard(gameplayID) : nullptr;
}

const Card* Quill_CardManager_GetTemplateCardFromDatabaseID(DB_CARD_ID databaseID)
{
    return Quill_CardManager_GetTemplateCardFromGameplayID(CardManager::GetGameplayIDFromDatabaseID(databaseID));
}

DB_CARD_ID Quill_CardManager_GetNextDBCardID(DB_CARD_ID databaseID)
{
    const CardManager* const cards = CardManager::GetExisting();
    return cards ? cards->GetNextDBCardID(databaseID) : DB_CARD_ID(CARD_ID_Invalid);
}

void Quill_LoadDLCCards()
{
    if (CardManager* const cards = CardManager::Instance())
        cards->LoadDLCCards();
}

void Quill_DLC_ExtendCardPackage(const char* xmlText)
{
    if (CardManager* const cards = CardManager::Instance())
        cards->CreateCardsFromXMLStream(xmlText, "DLC", CardManager::NoSetIndex);
}

Deck* Quill_DeckManager_GetOnlineDeck()
{
    DeckManager* const decks = DeckManager::GetExisting();
    return decks ? decks->GetOnlineDeck() : nullptr;
}
