#include "rulekeep/deck/DeckManager.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/deck/CardRangeCountRule.h"
#include "rulekeep/deck/CardTypeExactCountRule.h"
#include "rulekeep/deck/Deck.h"
#include "rulekeep/deck/DuplicateMaxRule.h"
#include "rulekeep/deck/HeroFactionConstraint.h"
#include "rulekeep/deck/HeroSchoolConstraint.h"
#include "rulekeep/deck/UniqueDuplicateMaxRule.h"
#include "rulekeep/log/ProfiledMethodScope.h"
#include "rulekeep/memory/QuillMemory.h"
#include "vimble/core/Assert.h"

using Vimble::U32;

VIMBLE_DEFINE_DYNAMIC_SINGLETON(DeckManager)

namespace
{
constexpr const char* SourceFile = "deck/deckmanager";
// Types from 3 on have the standard scheme.
constexpr Vimble::S32 FirstTypeReadAsStandard = 3;
} // namespace

DeckManager::DeckManager()
    : m_Initialized(false)
    , m_OnlineDeck(nullptr)
{
}

DeckManager::~DeckManager() = default;

DeckManager* DeckManager::GetExisting()
{
    return m_singletonInstanceDeckManager;
}

void DeckManager::DestroyInstance()
{
    if (m_singletonInstanceDeckManager == nullptr)
        return;
    m_singletonInstanceDeckManager->Shutdown();
    QUILL_DELETE(m_singletonInstanceDeckManager);
    m_singletonInstanceDeckManager = nullptr;
}

void DeckManager::Init()
{
    QUILL_PROFILE_POINT("DeckManager::Init");
    if (m_Initialized)
        return;
    InitDeckSchemes();
    InitDecks();
    m_Initialized = true;
}

void DeckManager::Shutdown()
{
    QUILL_PROFILE_POINT("DeckManager::Shutdown");
    QUILL_DELETE(m_OnlineDeck);
    m_OnlineDeck = nullptr;
    for (auto scheme = m_DeckSchemes.Begin(); scheme != m_DeckSchemes.End(); ++scheme)
    {
        for (U32 index = 0; index < scheme->m_Second.Size(); ++index)
            QUILL_DELETE(scheme->m_Second[index]);
    }
    m_DeckSchemes.Clear();
    m_Initialized = false;
}

void DeckManager::InitDeckSchemes()
{
    QUILL_PROFILE_POINT("DeckManager::InitDeckSchemes");
    const auto add = [](Scheme& scheme, DeckSchemeRule* rule)
    {
        if (rule != nullptr)
            scheme.PushBack(rule);
    };
    Scheme standard;
    add(standard, QUILL_NEW(CardRangeCountRule, RuleId_CardCount, StandardMinCardCount, MaxCardCount));
    add(standard, QUILL_NEW(CardTypeExactCountRule, RuleId_HeroCount, Cards::Type_Hero, HeroCount));
    add(standard, QUILL_NEW(CardTypeExactCountRule, RuleId_EventCount, Cards::Type_Event, StandardEventCount));
    add(standard, QUILL_NEW(DuplicateMaxRule, RuleId_Duplicates, MaxDuplicates));
    add(standard, QUILL_NEW(UniqueDuplicateMaxRule, RuleId_UniqueDuplicates, MaxUniqueDuplicates));
    add(standard, QUILL_NEW(HeroFactionConstraint, RuleId_HeroFaction));
    add(standard, QUILL_NEW(HeroSchoolConstraint, RuleId_HeroSchool));
    Scheme shortScheme;
    add(shortScheme, QUILL_NEW(CardRangeCountRule, RuleId_CardCount, ShortMinCardCount, MaxCardCount));
    add(shortScheme, QUILL_NEW(CardTypeExactCountRule, RuleId_HeroCount, Cards::Type_Hero, HeroCount));
    add(shortScheme, QUILL_NEW(UniqueDuplicateMaxRule, RuleId_UniqueDuplicates, MaxUniqueDuplicates));
    add(shortScheme, QUILL_NEW(HeroFactionConstraint, RuleId_HeroFaction));
    add(shortScheme, QUILL_NEW(HeroSchoolConstraint, RuleId_HeroSchool));
    m_DeckSchemes[DeckTypes::DeckType_Standard] = standard;
    m_DeckSchemes[DeckTypes::DeckType_Short] = shortScheme;
}

void DeckManager::InitDecks()
{
    QUILL_PROFILE_POINT("DeckManager::InitDecks");
    QUILL_DELETE(m_OnlineDeck);
    m_OnlineDeck = QUILL_NEW(Deck);
    if (m_OnlineDeck != nullptr)
        m_OnlineDeck->SetType(DeckTypes::DeckType_Standard);
}

const DeckManager::Scheme* DeckManager::FindScheme(const Deck* deck) const
{
    if (deck == nullptr)
        return nullptr;
    const DeckTypes::DeckType type =
        deck->GetType() >= FirstTypeReadAsStandard ? DeckTypes::DeckType_Standard : deck->GetType();
    const auto scheme = m_DeckSchemes.Find(type);
    if (scheme == m_DeckSchemes.End())
    {
        Vimble::ReportAssert("cond", "", SourceFile, static_cast<U32>(__LINE__), 0);
        return nullptr;
    }
    return &scheme->m_Second;
}

U32 DeckManager::GetValidationRuleCount(const Deck* deck) const
{
    const Scheme* const scheme = FindScheme(deck);
    return scheme ? scheme->Size() : 0;
}

DeckSchemeRule* DeckManager::GetValidationRule(const Deck* deck, U32 index) const
{
    const Scheme* const scheme = FindScheme(deck);
    if (scheme == nullptr)
        return nullptr;
    if (index >= scheme->Size())
    {
        Vimble::ReportAssert("index < GetValidationRuleCount( deck )", "", SourceFile, static_cast<U32>(__LINE__), 0);
        return nullptr;
    }
    return (*scheme)[index];
}

bool DeckManager::CanAddCard(const Deck* deck, GP_CARD_ID card) const
{
    if (deck == nullptr)
        return false;
    const Card* const templateCard = Deck::FindTemplateCard(card);
    if (templateCard == nullptr)
        return false;
    const CardHero* const hero = deck->GetHeroCardTemplate();
    if (hero != nullptr && templateCard->GetHeroCard() == nullptr)
        return templateCard->LegalWithHero(hero);
    return templateCard->GetHeroCard() != nullptr;
}
