#include "rulekeep/deck/Deck.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardVector.h"
#include "rulekeep/deck/DeckManager.h"
#include "rulekeep/deck/DeckSchemeRule.h"
#include "rulekeep/inputoutput/FileReader.h"
#include "rulekeep/log/GameplayReport.h"
#include "vimble/container/VimbleMap.h"
#include "vimble/core/Assert.h"
#include "vimble/math/Scalar.h"

using Vimble::S32;
using Vimble::S64;
using Vimble::U32;
using Vimble::VimbleStringA;

namespace
{
constexpr const char* SourceFile = "deck/deck";

S32 SaturatedSum(S32 a, S64 b)
{
    return Vimble::SaturateToS32(static_cast<Vimble::f64>(a) + static_cast<Vimble::f64>(b));
}

// A count of copies as an unsigned number: a negative count adds nothing.
U32 Copies(S64 count)
{
    return count <= 0 ? 0u : count >= S64(UINT32_MAX) ? UINT32_MAX : static_cast<U32>(count);
}

// The template of an entry, reported when there is none.
const Card* TemplateOfEntry(GP_CARD_ID gameplayID)
{
    const Card* const templateCard = Deck::FindTemplateCard(gameplayID);
    if (templateCard == nullptr)
        GameplayReport::AssertFailed("templateCard!=0", SourceFile, __LINE__, "Invalid card id %i",
                                     static_cast<S32>(gameplayID.GetValue()));
    return templateCard;
}

// Reports an index past a list's end; true when the index is inside.
bool CheckIndex(U32 index, U32 size, const char* condition)
{
    if (index < size)
        return true;
    Vimble::ReportAssert(condition, "", SourceFile, static_cast<U32>(__LINE__), 0);
    return false;
}
} // namespace

Deck::Deck()
    : m_Type(DeckTypes::DeckType_Unchecked)
{
}

Deck::~Deck()
{
    ClearCards();
}

const Card* Deck::FindTemplateCard(GP_CARD_ID gameplayID)
{
    const CardManager* const cards = CardManager::GetExisting();
    return cards ? cards->GetTemplateCard(gameplayID) : nullptr;
}

// ---------------------------------------------------------------------------
// [Editing]
// ---------------------------------------------------------------------------

void Deck::ClearCards()
{
    m_Templates.Clear();
}

Deck::Template* Deck::FindTemplate(DB_CARD_ID databaseID)
{
    for (U32 index = 0; index < m_Templates.Size(); ++index)
    {
        if (m_Templates[index].m_First == databaseID)
            return &m_Templates[index];
    }
    return nullptr;
}

void Deck::AddCard(const Template& cards)
{
    if (Template* const entry = FindTemplate(cards.m_First))
        entry->m_Second = SaturatedSum(entry->m_Second, cards.m_Second);
    else
        m_Templates.PushBack(cards);
}

void Deck::AddCard(DB_CARD_ID databaseID, S32 count)
{
    AddCard(Template(databaseID, count));
}

void Deck::AddCard(GP_CARD_ID gameplayID, S32 count)
{
    AddCard(CardManager::GetDatabaseIDFromGameplayID(gameplayID, 0, false), count);
}

void Deck::RemoveCard(DB_CARD_ID databaseID, S32 count)
{
    if (Template* const entry = FindTemplate(databaseID))
    {
        const S32 left = SaturatedSum(entry->m_Second, -S64(count));
        entry->m_Second = left > 0 ? left : 0;
    }
}

void Deck::SetCards(const CardVector* cards)
{
    ClearCards();
    if (cards == nullptr)
        return;
    for (CardVector::ConstIterator card = cards->Begin(); card != cards->End(); ++card)
    {
        if (*card != nullptr)
            AddCard((*card)->GetDatabaseID(), 1);
    }
}

// ---------------------------------------------------------------------------
// [Queries]
// ---------------------------------------------------------------------------

U32 Deck::GetCardCount(const Template& cards) const
{
    for (U32 index = 0; index < m_Templates.Size(); ++index)
    {
        if (m_Templates[index].m_First == cards.m_First)
            return Copies(m_Templates[index].m_Second);
    }
    return 0;
}

GP_CARD_ID Deck::GetTemplateRefId(U32 index) const
{
    if (!CheckIndex(index, m_Templates.Size(), "index < m_Templates.Size()"))
        return GP_CARD_ID();
    return CardManager::GetGameplayIDFromDatabaseID(m_Templates[index].m_First);
}

U32 Deck::GetTemplateRefCountById(GP_CARD_ID gameplayID) const
{
    S64 total = 0;
    for (U32 index = 0; index < m_Templates.Size(); ++index)
    {
        if (CardManager::GetGameplayIDFromDatabaseID(m_Templates[index].m_First) == gameplayID)
            total += m_Templates[index].m_Second;
    }
    return Copies(total);
}

U32 Deck::CountCards(Cards::Type typeMask) const
{
    S64 total = 0;
    for (U32 index = 0; index < m_Templates.Size(); ++index)
    {
        const Template& entry = m_Templates[index];
        const Card* const templateCard = TemplateOfEntry(CardManager::GetGameplayIDFromDatabaseID(entry.m_First));
        if (templateCard == nullptr || entry.m_Second <= 0)
            continue;
        if (typeMask == Cards::Type_None || (templateCard->GetType() & typeMask) != Cards::Type_None)
            total += entry.m_Second;
    }
    return Copies(total);
}

const CardHero* Deck::GetHeroCardTemplate() const
{
    for (U32 index = 0; index < m_Templates.Size(); ++index)
    {
        const Card* const templateCard =
            FindTemplateCard(CardManager::GetGameplayIDFromDatabaseID(m_Templates[index].m_First));
        if (templateCard != nullptr && templateCard->GetType() == Cards::Type_Hero)
            return templateCard->GetHeroCard();
    }
    return nullptr;
}

bool Deck::CanAddCard(GP_CARD_ID gameplayID) const
{
    const DeckManager* const manager = DeckManager::Instance();
    return manager != nullptr && manager->CanAddCard(this, gameplayID);
}

U32 Deck::GetRuleCount() const
{
    const DeckManager* const manager = DeckManager::Instance();
    return manager ? manager->GetValidationRuleCount(this) : 0;
}

const DeckSchemeRule* Deck::GetRule(U32 index) const
{
    const DeckManager* const manager = DeckManager::Instance();
    return manager ? manager->GetValidationRule(this, index) : nullptr;
}

void Deck::FillDeckInfoStruct(DeckInfoStruct& info) const
{
    info = DeckInfoStruct();
    info.m_HeroId = -1;
    for (U32 index = 0; index < m_Templates.Size(); ++index)
    {
        const GP_CARD_ID gameplayID = CardManager::GetGameplayIDFromDatabaseID(m_Templates[index].m_First);
        const S32 count = m_Templates[index].m_Second;
        const Card* const templateCard = TemplateOfEntry(gameplayID);
        if (templateCard == nullptr)
            continue;
        switch (templateCard->GetType())
        {
        case Cards::Type_Hero:
            info.m_HeroId = static_cast<S32>(gameplayID.GetValue());
            info.m_Faction = templateCard->GetFaction();
            break;
        case Cards::Type_Creature:
            info.m_CreatureCount = SaturatedSum(info.m_CreatureCount, count);
            break;
        case Cards::Type_Spell:
            info.m_SpellCount = SaturatedSum(info.m_SpellCount, count);
            break;
        case Cards::Type_Fortune:
            info.m_FortuneCount = SaturatedSum(info.m_FortuneCount, count);
            break;
        case Cards::Type_Event:
            info.m_EventCount = SaturatedSum(info.m_EventCount, count);
            break;
        case Cards::Type_Building:
            info.m_BuildingCount = SaturatedSum(info.m_BuildingCount, count);
            break;
        default:
            break;
        }
        S32* const rarityCounts[] = {&info.m_CommonCount, &info.m_UncommonCount, &info.m_RareCount, &info.m_EpicCount,
                                     &info.m_HeroicCount};
        const S32 rarity = templateCard->GetRarity();
        if (rarity >= Cards::Rarity_Common && rarity <= Cards::Rarity_Heroic)
            *rarityCounts[rarity] = SaturatedSum(*rarityCounts[rarity], count);
        if (templateCard->GetType() != Cards::Type_Hero)
        {
            const CardInfo& levels = templateCard->GetInfo();
            info.m_MaxMightLevel = levels.GetMight() > info.m_MaxMightLevel ? levels.GetMight() : info.m_MaxMightLevel;
            info.m_MaxMagicLevel = levels.GetMagic() > info.m_MaxMagicLevel ? levels.GetMagic() : info.m_MaxMagicLevel;
            info.m_MaxDestinyLevel =
                levels.GetMovement() > info.m_MaxDestinyLevel ? levels.GetMovement() : info.m_MaxDestinyLevel;
        }
        info.m_CardCount = SaturatedSum(info.m_CardCount, count);
    }
}

bool Deck::FillCardVector(CardVector& cards) const
{
    S64 total = 0;
    for (U32 index = 0; index < m_Templates.Size(); ++index)
        total += Copies(m_Templates[index].m_Second);
    if (total > DeckManager::MaxDeckSize)
    {
        GameplayReport::Warning("FillCardVector: %u cards are more than a deck may hold (%u)", Copies(total),
                                DeckManager::MaxDeckSize);
        return false;
    }
    CardManager* const manager = CardManager::GetExisting();
    if (manager == nullptr)
        return total == 0;
    for (U32 index = 0; index < m_Templates.Size(); ++index)
    {
        for (U32 copy = 0; copy < Copies(m_Templates[index].m_Second); ++copy)
        {
            if (Card* const card = manager->CreateCardInstance(m_Templates[index].m_First, false))
                cards.AddCard(card, false);
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// [Validation results]
// ---------------------------------------------------------------------------

U32 Deck::GetDeckValidationRuleIndex(U32 index) const
{
    if (!CheckIndex(index, m_DeckValidationInfo.Size(), "index < m_DeckValidationInfo.Size()"))
        return 0;
    return m_DeckValidationInfo[index];
}

bool Deck::IsTemplateValid(GP_CARD_ID gameplayID) const
{
    for (U32 entry = 0; entry < m_TemplateValidationInfo.Size(); ++entry)
    {
        if (m_TemplateValidationInfo[entry].m_First == gameplayID)
            return m_TemplateValidationInfo[entry].m_Second.IsEmpty();
    }
    return false;
}

U32 Deck::GetTemplateValidationRulesCount(GP_CARD_ID gameplayID) const
{
    for (U32 entry = 0; entry < m_TemplateValidationInfo.Size(); ++entry)
    {
        if (m_TemplateValidationInfo[entry].m_First == gameplayID)
            return m_TemplateValidationInfo[entry].m_Second.Size();
    }
    return 0;
}

U32 Deck::GetTemplateValidationRuleIndex(GP_CARD_ID gameplayID, U32 index) const
{
    for (U32 entry = 0; entry < m_TemplateValidationInfo.Size(); ++entry)
    {
        const TemplateValidation& validation = m_TemplateValidationInfo[entry];
        if (!(validation.m_First == gameplayID))
            continue;
        if (!CheckIndex(index, validation.m_Second.Size(), "index < m_TemplateValidationInfo[i].second.Size()"))
            return 0;
        return validation.m_Second[index];
    }
    return 0;
}

U32 Deck::GetInsertionValidationRuleIndex(U32 index) const
{
    if (!CheckIndex(index, m_InsertionValidationInfo.Size(), "index < m_InsertionValidationInfo.Size()"))
        return 0;
    return m_InsertionValidationInfo[index];
}

// ---------------------------------------------------------------------------
// [Validation]
// ---------------------------------------------------------------------------

bool Deck::ValidateDeck()
{
    m_DeckValidationInfo.Clear();
    m_TemplateValidationInfo.Clear();
    for (U32 index = 0; index < m_Templates.Size(); ++index)
        m_TemplateValidationInfo.PushBack(TemplateValidation(GetTemplateRefId(index), RuleIndexes()));

    bool valid = true;
    const U32 ruleCount = GetRuleCount();
    for (U32 ruleIndex = 0; ruleIndex < ruleCount; ++ruleIndex)
    {
        const DeckSchemeRule* const rule = GetRule(ruleIndex);
        if (rule == nullptr)
            continue;
        bool perTemplateGiven = false;
        DeckSchemeRule::TemplateAnswers perTemplate;
        if (!rule->CheckDeck(this, perTemplateGiven, perTemplate))
        {
            valid = false;
            m_DeckValidationInfo.PushBack(ruleIndex);
        }
        if (!perTemplateGiven)
            continue;
        for (U32 entry = 0; entry < perTemplate.Size() && entry < m_TemplateValidationInfo.Size(); ++entry)
        {
            if (!perTemplate[entry].m_Second)
                m_TemplateValidationInfo[entry].m_Second.PushBack(ruleIndex);
        }
    }
    return valid;
}

bool Deck::ValidateInsertion(GP_CARD_ID gameplayID)
{
    m_InsertionValidationInfo.Clear();
    bool valid = true;
    const U32 ruleCount = GetRuleCount();
    for (U32 ruleIndex = 0; ruleIndex < ruleCount; ++ruleIndex)
    {
        const DeckSchemeRule* const rule = GetRule(ruleIndex);
        bool applies = false;
        if (rule != nullptr && !rule->CheckInsertion(this, applies, gameplayID) && applies)
        {
            m_InsertionValidationInfo.PushBack(ruleIndex);
            valid = false;
        }
    }
    return valid;
}

bool Deck::ValidateSet(const char* setName) const
{
    const CardManager* const cards = CardManager::GetExisting();
    const S32 setId = cards && setName ? cards->GetSetFromPrefix(setName) : CardManager::NoSet;
    if (setId == CardManager::NoSet)
        GameplayReport::AssertFailed("setId != 2147483647", SourceFile, __LINE__,
                                     "Trying to validate unexisting card set");
    for (U32 index = 0; index < m_Templates.Size(); ++index)
    {
        if (CardManager::GetSetFromDatabaseID(m_Templates[index].m_First) != setId)
            return false;
    }
    return true;
}

bool Deck::ValidateDeckMaxCardTemplateCount(S32 max) const
{
    for (U32 index = 0; index < m_Templates.Size(); ++index)
    {
        if (m_Templates[index].m_Second > max)
            return false;
    }
    return true;
}

bool Deck::ValidateDeckMaxCardGameplayTypeCount(S32 max) const
{
    Vimble::VimbleMap<GP_CARD_ID, S64> copies;
    bool valid = true;
    for (U32 index = 0; index < m_Templates.Size(); ++index)
    {
        S64& running = copies[CardManager::GetGameplayIDFromDatabaseID(m_Templates[index].m_First)];
        running += m_Templates[index].m_Second;
        valid = valid && running <= max;
    }
    return valid;
}

// ---------------------------------------------------------------------------
// [Loading]
// ---------------------------------------------------------------------------

void Deck::Load(const char* name)
{
    if (!FileReader::IsDataFileName(name))
    {
        GameplayReport::Warning("Deck::Load: %s is not a deck file name", name ? name : "(null)");
        return;
    }
    VimbleStringA path;
    path.Format("%s%s", "./", name);
    FileReader reader;
    if (reader.OpenPhysicalFile(path.CZar()))
        LoadFromDefinition(VimbleStringA(reader.GetBuffer(), reader.GetSize()), false);
}

bool Deck::LoadFromDefinition(const VimbleStringA& definition, bool databaseIDs)
{
    bool valid = true;
    const char* const text = definition.CZar();
    const U32 length = definition.Length();
    U32 start = 0;
    for (U32 index = 0; index <= length; ++index)
    {
        // '\n', '\r' and a zero character end a line; the empty line between
        // the two characters of "\r\n" is passed over like any empty line.
        if (index < length && text[index] != '\n' && text[index] != '\r' && text[index] != '\0')
            continue;
        VimbleStringA line;
        TrimLine(VimbleStringA(text + start, index - start).CZar(), line);
        start = index + 1;
        if (!line.IsEmpty() && !LoadDefinitionLine(line, databaseIDs))
            valid = false;
    }
    return valid;
}

bool Deck::LoadDefinitionLine(const VimbleStringA& line, bool databaseIDs)
{
    VimbleStringA text = line;
    // The readers below only read through the cursor.
    char* cursor = &text[0];
    S32 count = 1;
    if (*cursor >= '0' && *cursor <= '9')
        count = ReadInt(&cursor);
    if (count == 0)
        return true;
    // A count starts with a digit, so it is never negative.
    if (static_cast<U32>(count) > DeckManager::MaxCardCount)
    {
        GameplayReport::Warning("LoadCardVector: Invalid card count: %s", line.CZar());
        return false;
    }
    if (databaseIDs)
    {
        const DB_CARD_ID databaseID(static_cast<U32>(ReadInt(&cursor)));
        AddCard(CardManager::GetGameplayIDFromDatabaseID(databaseID), count);
        return true;
    }
    const CardManager* const cards = CardManager::GetExisting();
    const DB_CARD_ID databaseID = cards ? cards->GetIDFromString(cursor) : DB_CARD_ID();
    if (databaseID.GetValue() == CARD_ID_Invalid)
    {
        GameplayReport::Warning("LoadCardVector: Invalid card: %s", cursor);
        return false;
    }
    AddCard(databaseID, count);
    return true;
}
