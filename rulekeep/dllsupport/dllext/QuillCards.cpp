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
