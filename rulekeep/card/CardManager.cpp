#include "rulekeep/card/CardManager.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardTriggerList.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Ability.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/log/ProfiledMethodScope.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"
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
    m_mapDisplayNameToName.Clear();
    m_mapCardNameToID.Clear();
    m_CardInstances.Clear();
    for (auto entry = m_mapTemplateEffects.Begin(); entry != m_mapTemplateEffects.End(); ++entry)
    {
        QUILL_DELETE(entry->m_Second.m_pTargetInfos);
        QUILL_DELETE(entry->m_Second.m_pTriggers);
    }
    m_mapTemplateEffects.Clear();
    m_bInitialized = false;
}

void CardManager::AddCardInstance(Card* card, bool active)
{
    if (!VIMBLE_VERIFY(card != nullptr))
        return;
    card->SetActive(active);
    m_CardInstances.AddCard(card);
}

Card* CardManager::CreateCard(DB_CARD_ID databaseID, bool active)
{
    Card* const card = CreateCardInstance(databaseID, active);
    if (card == nullptr)
        return nullptr;
    Quill::GetCurrentCallbackHandler()->OnCardCreated(card);
    m_CardInstances.AddCard(card);
    return card;
}

void CardManager::Update()
{
    for (CardVector::Iterator it = m_CardInstances.Begin(); it != m_CardInstances.End(); ++it)
        (*it)->CheckForUpdate();
}

void CardManager::AddTemplateEffect(EAbility ability, TargetInfoList* targetInfos, CardTriggerList* triggers)
{
    TemplateEffect& entry = m_mapTemplateEffects[ability];
    if (entry.m_pTargetInfos != targetInfos)
        QUILL_DELETE(entry.m_pTargetInfos);
    if (entry.m_pTriggers != triggers)
        QUILL_DELETE(entry.m_pTriggers);
    entry.m_pTargetInfos = targetInfos;
    entry.m_pTriggers = triggers;
}

const CardManager::TemplateEffect* CardManager::GetTemplateEffect(EAbility ability) const
{
    const auto found = m_mapTemplateEffects.Find(ability);
    return found != m_mapTemplateEffects.End() ? &found->m_Second : nullptr;
}

Vimble::S32 CardManager::AttachAbilityTemplate(const CardModifier_Ability* ability, Card* card)
{
    const TemplateEffect* const templateEffect =
        ability != nullptr && card != nullptr ? GetTemplateEffect(ability->GetAbility()) : nullptr;
    if (templateEffect == nullptr)
        return 0;
    if (templateEffect->m_pTriggers != nullptr)
    {
        CardTriggerList*& triggers = card->GetTriggerListRef();
        if (triggers != nullptr)
            triggers->AppendTriggers(*templateEffect->m_pTriggers);
        else
            triggers = QUILL_NEW(CardTriggerList, *templateEffect->m_pTriggers);
        if (triggers != nullptr)
            triggers->SetCard(card);
    }
    if (const TargetInfoList* const templateSteps = templateEffect->m_pTargetInfos)
    {
        TargetInfoList& steps = card->GetTargetInfoList();
        for (Vimble::U32 index = 0; index < templateSteps->Size(); ++index)
        {
            if (TargetInfo* const copy = QUILL_NEW(TargetInfo, *templateSteps->GetIndex(index)))
                steps.PushBack(copy);
        }
        steps.SetCard(card);
    }
    return 0;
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
    if (!m_mapCard.Insert(gameplayID, card).m_Second)
        return false;
    m_mapCardNameToID[card->GetName()] = gameplayID;
    if (!card->GetDisplayName().IsEmpty())
    {
        Vimble::VimbleStringA displayName(card->GetDisplayName());
        displayName.MakeLower();
        m_mapDisplayNameToName[displayName] = card->GetName();
    }
    return true;
}

DB_CARD_ID CardManager::GetIDFromName(const char* name) const
{
    if (!name)
        return DB_CARD_ID();
    const auto found = m_mapCardNameToID.Find(Vimble::VimbleStringA(name));
    return found != m_mapCardNameToID.End() ? GetDatabaseIDFromGameplayID(found->m_Second, 0, false) : DB_CARD_ID();
}

Vimble::VimbleStringA CardManager::GetNameFromDisplayName(const char* text) const
{
    if (!text)
        return Vimble::VimbleStringA();
    Vimble::VimbleStringA key(text);
    key.MakeLower();
    const auto found = m_mapDisplayNameToName.Find(key);
    return found != m_mapDisplayNameToName.End() ? found->m_Second : Vimble::VimbleStringA();
}

DB_CARD_ID CardManager::GetIDFromString(const char* text) const
{
    if (!text)
        return DB_CARD_ID();
    // The leading decimal number, as "%u" reads it (blanks first; a value past
    // 32 bits names no card).
    const char* digits = text;
    while (*digits == ' ' || *digits == '\t')
        ++digits;
    DB_CARD_ID id;
    if (*digits >= '0' && *digits <= '9')
    {
        Vimble::U64 value = 0;
        for (; *digits >= '0' && *digits <= '9' && value <= CARD_ID_Invalid; ++digits)
            value = value * 10 + static_cast<Vimble::U64>(*digits - '0');
        if (value <= CARD_ID_Invalid)
            id = DB_CARD_ID(static_cast<Vimble::U32>(value));
    }
    if (!IsValidID(id))
        id = GetIDFromName(text);
    if (!IsValidID(id))
    {
        const Vimble::VimbleStringA name = GetNameFromDisplayName(text);
        if (!name.IsEmpty())
            id = GetIDFromName(name.CZar());
    }
    if (!IsValidID(id))
    {
        GameplayReport::Warning("GetIDFromString: Unknown card name %s\n", text);
        return DB_CARD_ID();
    }
    return id;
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
