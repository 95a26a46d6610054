#include "rulekeep/card/CardManager.h"

#include "rulekeep/memory/QuillMemory.h"

VIMBLE_DEFINE_DYNAMIC_SINGLETON(CardManager)

CardManager::CardManager() = default;

CardManager::~CardManager() = default;

CardManager* CardManager::GetExisting()
{
    return m_singletonInstanceCardManager;
}

void CardManager::DestroyInstance()
{
    QUILL_DELETE(m_singletonInstanceCardManager);
    m_singletonInstanceCardManager = nullptr;
}

void CardManager::SetDataDirectory(const char* directory)
{
    m_DataDirectory = directory;
}

GP_CARD_ID CardManager::GetGameplayIDFromDatabaseID(DB_CARD_ID databaseID)
{
    return GP_CARD_ID(databaseID.GetValue() & ID_GameplayMask);
}

Vimble::S32 CardManager::GetSetFromDatabaseID(DB_CARD_ID databaseID)
{
    return static_cast<Vimble::S32>((databaseID.GetValue() & ID_SetMask) >> ID_SetShift);
}

Vimble::S32 CardManager::GetAlternateArtFromDatabaseID(DB_CARD_ID databaseID)
{
    return static_cast<Vimble::S32>((databaseID.GetValue() & ID_AlternateArtMask) >> ID_AlternateArtShift);
}

bool CardManager::GetPremiumFromDatabaseID(DB_CARD_ID databaseID)
{
    return ((databaseID.GetValue() & ID_PremiumMask) >> ID_PremiumShift) != 0;
}

DB_CARD_ID CardManager::GetDatabaseIDFromGameplayID(GP_CARD_ID gameplayID, Vimble::S32 set, bool premium)
{
    return DB_CARD_ID(gameplayID.GetValue() | (static_cast<Vimble::U32>(set) << ID_SetShift) |
                      (static_cast<Vimble::U32>(premium ? 1 : 0) << ID_PremiumShift));
}
