#include "rulekeep/card/CardManager.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/log/ProfiledMethodScope.h"
#include "rulekeep/memory/QuillMemory.h"
#include "vimble/core/Assert.h"

VIMBLE_DEFINE_DYNAMIC_SINGLETON(CardManager)

namespace
{
constexpr const char* SourceFile = "card/cardmanager";
} // namespace

CardManager::CardManager()
    : m_bInitialized(false)
{
}

CardManager::~CardManager()
{
    Uninit();
}

CardManager* CardManager::GetExisting()
{
    return m_singletonInstanceCardManager;
}

void CardManager::DestroyInstance()
{
    QUILL_DELETE(m_singletonInstanceCardManager);
    m_singletonInstanceCardManager = nullptr;
}

void CardManager::Init(const char* dataDirectory)
{
    QUILL_PROFILE_POINT("CardManager::Init");
    if (m_bInitialized)
        return;
    SetDataDirectory(dataDirectory);
    m_bInitialized = true;
}

void CardManager::Uninit()
{
    QUILL_PROFILE_POINT("CardManager::Uninit");
    for (auto entry = m_mapCard.Begin(); entry != m_mapCard.End(); ++entry)
        QUILL_DELETE(entry->m_Second);
    m_mapCard.Clear();
    m_bInitialized = false;
}

bool CardManager::AddTemplateCard(Card* card)
{
    if (!VIMBLE_VERIFY(card != nullptr))
        return false;
    const GP_CARD_ID gameplayID = card->GetGameplayID();
    if (gameplayID.GetValue() > ID_GameplayMask || gameplayID.GetValue() == (CARD_ID_Invalid & ID_GameplayMask))
    {
        QUILL_ERROR(SourceFile, "Invalid card ID (%u, %s)", gameplayID.GetValue(), card->GetName().CZar());
        return false;
    }
    if (m_mapCard.Find(gameplayID) != m_mapCard.End())
    {
        QUILL_ERROR(SourceFile, "Two cards with the same ID (%i, %s)", static_cast<Vimble::S32>(gameplayID.GetValue()),
                    card->GetName().CZar());
        return false;
    }
    return m_mapCard.Insert(gameplayID, card).m_Second;
}

bool CardManager::IsValidID(DB_CARD_ID databaseID) const
{
    return m_mapCard.Find(GetGameplayIDFromDatabaseID(databaseID)) != m_mapCard.End();
}

Card* CardManager::GetTemplateCard(GP_CARD_ID iTemplateID) const
{
    const Vimble::U32 id = iTemplateID.GetValue();
    if (id == CARD_ID_Invalid || id == (CARD_ID_Invalid & ID_GameplayMask))
        GameplayReport::AssertFailed("iTemplateID!=CARD_ID_Invalid && iTemplateID!=(CARD_ID_Invalid&ID_GameplayMask)",
                                     SourceFile, __LINE__, "Trying to get invalid card");
    const auto found = m_mapCard.Find(iTemplateID);
    return found != m_mapCard.End() ? found->m_Second : nullptr;
}

Card* CardManager::CreateCardInstance(DB_CARD_ID databaseID, bool active)
{
    if (!VIMBLE_VERIFY(IsValidID(databaseID)))
        return nullptr;
    Card* const templateCard = GetTemplateCard(GetGameplayIDFromDatabaseID(databaseID));
    Card* const card = templateCard->DuplicateCard();
    if (card == nullptr)
        return nullptr;
    card->SetDatabaseId(databaseID);
    card->SetTemplateCard(templateCard);
    card->SetActive(active);
    card->NeedUpdate();
    GameplayReport::Trace("Creating Card Instance: %s.  GameEntityUniqueID: %u, TemplateID: %u, DatabaseID: %u",
                          card->GetDisplayName().CZar(), card->GetUniqueID(), templateCard->GetGameplayID().GetValue(),
                          databaseID.GetValue());
    return card;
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
