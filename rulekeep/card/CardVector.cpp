#include "rulekeep/card/CardVector.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/inputoutput/FileReader.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/quill/Quill.h"
#include "vimble/core/Assert.h"

using Vimble::S32;
using Vimble::U32;
using Vimble::VimbleStringA;

namespace
{
constexpr const char* SourceName = "card/cardvector";
// Reorder reads at most this many characters of a token.
constexpr U32 OrderTokenSize = 32;
// The shuffle statistics seed their generator with this value, one more each pass.
U32 g_StatisticsSeed = 1;

// Server or spectator, with reveal on: the clients know the cards by ids that
// the server's hidden deck order does not follow.
bool IsHiddenDeckMode()
{
    const Quill* const quill = Quill::GetExisting();
    return quill && (quill->IsServerSide() || quill->IsSpectatorMode()) && quill->GetRevealEnabled();
}

// j in [0, i) from the given generator or the duel's main stream.
S32 DrawMain(RandomGenerator::Stream* generator, S32 i)
{
    if (generator)
        return generator->RandInt(0, i);
    RandomGenerator* const duel = RandomGenerator::Instance();
    return duel ? duel->RandInt(0, i) : 0;
}

// k in [0, i] from the duel's second stream.
S32 DrawSecond(S32 i)
{
    RandomGenerator* const duel = RandomGenerator::Instance();
    return duel ? duel->MtRandInt(0, i) : i;
}

// The unique id of the entity known by clientSideID. Every client-side id of
// a list names an existing entity; one that does not is reported and stands
// for itself.
U32 ClientListEntry(U32 clientSideID)
{
    const GameEntity* const entity = GameEntityManager::Instance()->GetEntityFromUniqueID(clientSideID);
    QUILL_ASSERT_MSG(entity != nullptr, SourceName, "CardVector: no entity for client-side id %u", clientSideID);
    return entity ? entity->GetUniqueID() : clientSideID;
}

// The leading decimal digits of text; a value past 32 bits saturates.
U32 ReadUniqueID(const char* text)
{
    Vimble::U64 value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
    {
        value = value * 10 + static_cast<Vimble::U64>(*text - '0');
        if (value > 0xFFFFFFFFu)
            return 0xFFFFFFFFu;
    }
    return static_cast<U32>(value);
}

// a + b without overflow.
S32 SaturatingAdd(S32 a, S32 b)
{
    const Vimble::S64 sum = Vimble::S64(a) + Vimble::S64(b);
    if (sum > 0x7FFFFFFF)
        return 0x7FFFFFFF;
    if (sum < -0x7FFFFFFF - 1)
        return -0x7FFFFFFF - 1;
    return static_cast<S32>(sum);
}

void SwapEntries(CardVector::CardList& cards, U32 first, U32 second)
{
    Card* const card = cards[first];
    cards[first] = cards[second];
    cards[second] = card;
}

void LogServerSideIDs(const char* format, const CardVector::CardList& cards)
{
    for (U32 i = 0; i < cards.Size(); ++i)
    {
        GameplayReport::NetworkDetails(format, static_cast<S32>(i), static_cast<S32>(cards[i]->GetClientSideUniqueID()),
                                       static_cast<S32>(cards[i]->GetUniqueID()));
    }
}
} // namespace

U32 CardVector::Size(Cards::Type typeMask, bool skipInTransaction) const
{
    if ((typeMask == Cards::Type_None || typeMask == Cards::Type_All) && !skipInTransaction)
        return m_cards.Size();
    const Cards::Type mask = typeMask == Cards::Type_None ? Cards::Type_All : typeMask;
    U32 count = 0;
    for (ConstIterator it = m_cards.Begin(); it != m_cards.End(); ++it)
    {
        const Card* const card = *it;
        if ((card->GetType() & mask) != 0 && !(skipInTransaction && card->IsInTransaction()))
            ++count;
    }
    return count;
}

void CardVector::AddCard(Card* card, bool atFront)
{
    if (atFront)
        m_cards.Insert(m_cards.Begin(), card);
    else
        m_cards.PushBack(card);
}

void CardVector::AddCardAtPosition(Card* card, S32 position)
{
    if (position < 0 || static_cast<U32>(position) >= m_cards.Size())
    {
        m_cards.PushBack(card);
        return;
    }
    const Iterator before = Vimble::Find(m_cards.Begin(), m_cards.End(), m_cards[static_cast<U32>(position)]);
    m_cards.Insert(before, card);
}

void CardVector::AddCards(const CardVector& other)
{
    const CardList cards(other.m_cards); // the other list may be this one
    for (U32 index = 0; index < cards.Size(); ++index)
        m_cards.Insert(m_cards.Begin() + index, cards[index]);
}

void CardVector::AddUniqueCard(Card* card)
{
    if (!Contains(card))
        m_cards.PushBack(card);
}

bool CardVector::Contains(const Card* card) const
{
    return Vimble::Find(m_cards.Begin(), m_cards.End(), card) != m_cards.End();
}

void CardVector::RemoveCard(const Card* card)
{
    const Iterator found = Vimble::Find(m_cards.Begin(), m_cards.End(), card);
    if (found != m_cards.End())
        m_cards.Erase(found);
}

void CardVector::SwapCard(Card* oldCard, Card* newCard)
{
    const Iterator itOldCard = Vimble::Find(m_cards.Begin(), m_cards.End(), oldCard);
    QUILL_ASSERT_MSG(itOldCard != m_cards.End(), SourceName, "CardVector::SwapCard: Invalid oldCard");
    if (itOldCard == m_cards.End())
        return;
    const Iterator itNewCard = Vimble::Find(m_cards.Begin(), m_cards.End(), newCard);
    if (itNewCard != m_cards.End())
    {
        *itNewCard = oldCard;
        *itOldCard = newCard;
        return;
    }
    const S32 position = GetPositionOfUniqueIdCard(oldCard->GetUniqueID());
    m_cards[static_cast<U32>(position)] = newCard;
}

Card* CardVector::Front() const
{
    VIMBLE_ASSERT_MSG(!m_cards.IsEmpty(), "Container is empty");
    return m_cards.IsEmpty() ? nullptr : m_cards[0];
}

Card* CardVector::Back() const
{
    VIMBLE_ASSERT_MSG(!m_cards.IsEmpty(), "Container is empty");
    return m_cards.IsEmpty() ? nullptr : m_cards.Back();
}

Card* CardVector::operator[](U32 index) const
{
    VIMBLE_ASSERT_MSG(index < m_cards.Size(), "Index out of bound");
    return index < m_cards.Size() ? m_cards[index] : nullptr;
}

void CardVector::ClearAndDeleteCards()
{
    for (Iterator it = m_cards.Begin(); it != m_cards.End(); ++it)
        QUILL_DELETE(*it);
    m_cards.Clear();
}

void CardVector::SortByLocation()
{
    Vimble::Sort(m_cards.Begin(), m_cards.End(),
                 [](const Card* a, const Card* b)
                 {
                     const S32 locationA = static_cast<S32>(a->GetLocation());
                     const S32 locationB = static_cast<S32>(b->GetLocation());
                     if (locationA != locationB)
                         return locationA > locationB;
                     return a->GetUniqueID() > b->GetUniqueID();
                 });
}

S32 CardVector::GetPositionOfUniqueIdCard(U32 uniqueID) const
{
    for (U32 index = 0; index < m_cards.Size(); ++index)
    {
        if (m_cards[index]->GetUniqueID() == uniqueID)
            return static_cast<S32>(index);
    }
    return -1;
}

void CardVector::Reorder(const char* order)
{
    if (!order)
        return;
    char* cursor = const_cast<char*>(order); // ReadToken only reads the text
    char token[OrderTokenSize];
    for (U32 k = 0; ReadToken(&cursor, token, OrderTokenSize, ","); ++k)
    {
        // More ids than cards: the rest has no place to go.
        if (k >= m_cards.Size())
        {
            GameplayReport::AssertFailed("k < m_cards.Size()", SourceName, __LINE__,
                                         "CardVector::Reorder: more ids than cards");
            return;
        }
        const S32 currentCardPosition = GetPositionOfUniqueIdCard(ReadUniqueID(token));
        QUILL_ASSERT_MSG(currentCardPosition != -1, SourceName, "Invalid UniqueID");
        if (currentCardPosition != -1 && static_cast<U32>(currentCardPosition) != k)
            SwapEntries(m_cards, k, static_cast<U32>(currentCardPosition));
    }
}

void CardVector::PutSpecifyCardOnTheTopDisordered(U32 uniqueID)
{
    QUILL_ASSERT_MSG(m_cards.Size() > 0, SourceName, "Empty card vector!");
    const S32 position = GetPositionOfUniqueIdCard(uniqueID);
    const U32 top = m_cards.Size() - 1;
    if (position < 0 || static_cast<U32>(position) == top)
        return;
    SwapEntries(m_cards, static_cast<U32>(position), top);
    Quill::GetCurrentCallbackHandler()->OnCardSwap(m_cards[top], m_cards[static_cast<U32>(position)]);
}

void CardVector::PutSpecifyCardOnTheTopOrdered(U32 uniqueID)
{
    QUILL_ASSERT_MSG(m_cards.Size() > 0, SourceName, "Empty card vector!");
    const CardList previousCardPosVector(m_cards);
    const S32 position = GetPositionOfUniqueIdCard(uniqueID);
    if (position >= 0 && static_cast<U32>(position) + 1 < m_cards.Size())
    {
        Card* const card = m_cards[static_cast<U32>(position)];
        m_cards.Erase(m_cards.Begin() + position);
        m_cards.PushBack(card);
    }
    QUILL_ASSERT_MSG(previousCardPosVector.Size() == m_cards.Size(), SourceName,
                     "Card should not be removed by calling CardVector::PutSpecifyCardOnTheTopOrdered");
    const U32 count = previousCardPosVector.Size() < m_cards.Size() ? previousCardPosVector.Size() : m_cards.Size();
    for (U32 i = 0; i < count; ++i)
    {
        if (previousCardPosVector[i] != m_cards[i])
            Quill::GetCurrentCallbackHandler()->OnCardSwap(previousCardPosVector[i], m_cards[i]);
    }
}

void CardVector::Shuffle(RandomGenerator::Stream* generator)
{
    const bool hidden = IsHiddenDeckMode();
    const U32 size = Size(Cards::Type_None, false);

    // The clients' view: the unique ids that the client-side ids name.
    Vector<U32> clientList;
    if (hidden)
    {
        for (ConstIterator it = m_cards.Begin(); it != m_cards.End(); ++it)
            clientList.PushBack(ClientListEntry((*it)->GetClientSideUniqueID()));
    }

    // The order of the draws is part of the duel protocol.
    for (S32 i = static_cast<S32>(size) - 1; i >= 1; --i)
    {
        const S32 j = DrawMain(generator, i);
        if (!hidden)
        {
            if (j != i)
                SwapEntries(m_cards, static_cast<U32>(i), static_cast<U32>(j));
            continue;
        }
        if (j != i)
        {
            const U32 entry = clientList[static_cast<U32>(i)];
            clientList[static_cast<U32>(i)] = clientList[static_cast<U32>(j)];
            clientList[static_cast<U32>(j)] = entry;
        }
        const S32 k = DrawSecond(i);
        if (k != i)
            SwapEntries(m_cards, static_cast<U32>(i), static_cast<U32>(k));
    }

    if (hidden)
    {
        for (U32 i = 0; i < size; ++i)
            m_cards[i]->SetClientSideUniqueID(clientList[i]);
    }
}

void CardVector::UpdateServerSideIDOnCardHolderChange(const Card* card)
{
    const Quill* const quill = Quill::GetExisting();
    if (!card || !quill || !quill->GetRevealEnabled() || !quill->IsServerSide())
        return;

    LogServerSideIDs("BEFORE: CardHolder::AddCard Client-Side CardID:%d %d: , Server-Side CardID:%d\n", m_cards);

    const U32 addedID = card->GetUniqueID();
    Vector<U32> clientList;
    U32 addedCount = 0;
    for (ConstIterator it = m_cards.Begin(); it != m_cards.End(); ++it)
    {
        const Card* const listed = *it;
        if (listed->GetUniqueID() == addedID)
            ++addedCount;
        if (listed->GetClientSideUniqueID() != addedID)
            clientList.PushBack(ClientListEntry(listed->GetClientSideUniqueID()));
    }

    // The renumbering needs the added card listed once and its id held as a
    // client-side id by exactly one card; otherwise it would walk past the
    // client list, so the ids stay as they are.
    const bool consistent = addedCount == 1 && clientList.Size() + 1 == m_cards.Size();
    if (!consistent)
    {
        GameplayReport::AssertFailed("addedCount == 1 && clientList.Size() + 1 == m_cards.Size()", SourceName, __LINE__,
                                     "CardVector::UpdateServerSideIDOnCardHolderChange: ids out of step");
    }
    else
    {
        U32 skipCount = 0;
        for (U32 i = 0; i < m_cards.Size(); ++i)
        {
            if (m_cards[i]->GetUniqueID() == addedID)
                ++skipCount;
            else
                m_cards[i]->SetClientSideUniqueID(clientList[i - skipCount]);
        }
    }

    LogServerSideIDs("AFTER: CardHolder::AddCard Client-Side CardID:%d %d: , Server-Side CardID:%d\n", m_cards);
}

namespace
{
// One type's share of a deck text: its lines and its number of cards.
struct DeckGroup
{
    VimbleStringA lines;
    S32 count = 0;
};

// The line starting at text, up to "\r\n", "\n" or "\r"; returns where the
// next line starts (null after the last).
const char* NextLine(const char* text, VimbleStringA& line)
{
    const char* end = text;
    while (*end != '\0' && *end != '\r' && *end != '\n')
        ++end;
    line = VimbleStringA(text, static_cast<U32>(end - text));
    if (*end == '\0')
        return nullptr;
    if (end[0] == '\r' && end[1] == '\n')
        return end + 2;
    return end + 1;
}
} // namespace

void CardVector::GenerateObfuscatedDeckFromDefinition(VimbleStringA& definition, VimbleStringA& obfuscated)
{
    const VimbleStringA source(definition); // the caller may pass one string twice
    definition = "";
    obfuscated = "";

    VimbleStringA hero;
    DeckGroup events;
    DeckGroup creatures;
    DeckGroup spells;
    DeckGroup fortunes;
    DeckGroup buildings;

    VimbleStringA rawLine;
    VimbleStringA line;
    for (const char* next = source.CZar(); next != nullptr;)
    {
        next = NextLine(next, rawLine);
        TrimLine(rawLine.CZar(), line);
        if (line.IsEmpty())
            continue;

        S32 count = 1;
        char* name = const_cast<char*>(line.CZar()); // ReadInt only reads the text
        if (*name >= '0' && *name <= '9')
            count = ReadInt(&name);
        if (count == 0)
            continue;

        const DB_CARD_ID id = CardManager::Instance()->GetIDFromString(name);
        if (id == DB_CARD_ID())
            continue;
        const Card* const templateCard =
            CardManager::Instance()->GetTemplateCard(CardManager::GetGameplayIDFromDatabaseID(id));
        if (!templateCard)
            continue;

        DeckGroup* group = nullptr;
        switch (templateCard->GetType())
        {
        case Cards::Type_Hero:
            hero = line;
            continue;
        case Cards::Type_Event:
            group = &events;
            break;
        case Cards::Type_Creature:
            group = &creatures;
            break;
        case Cards::Type_Spell:
            group = &spells;
            break;
        case Cards::Type_Fortune:
            group = &fortunes;
            break;
        case Cards::Type_Building:
            group = &buildings;
            break;
        default:
            continue;
        }
        group->count = SaturatingAdd(group->count, count);
        group->lines += line;
        group->lines += "\r\n";
    }

    obfuscated.Format("%s\r\n%d,EventCard\r\n%d,CreatureCard\r\n%d,SpellCard\r\n%d,FortuneCard\r\n%d,BuildingCard",
                      hero.CZar(), events.count, creatures.count, spells.count, fortunes.count, buildings.count);
    definition = hero;
    definition += "\r\n";
    definition += events.lines;
    definition += creatures.lines;
    definition += spells.lines;
    definition += fortunes.lines;
    definition += buildings.lines;
}

void CardVector::LogShuffleStatistics()
{
    constexpr U32 DeckSize = 52;
    constexpr U32 Passes = 1000;
    constexpr U32 Values = 13;

    U32 testDeck[DeckSize];
    for (U32 index = 0; index < DeckSize; ++index)
        testDeck[index] = index / 4 + 1;

    // "%X," per value, behind the trace prefix.
    const auto logDeck = [](const char* head, const U32* values, U32 count)
    {
        VimbleStringA text(head);
        VimbleStringA item;
        for (U32 index = 0; index < count; ++index)
        {
            item.Format("%X,", values[index]);
            text += item;
        }
        GameplayReport::Trace("%s", text.CZar());
    };
    logDeck("", testDeck, DeckSize);

    Vector<U32> slots[DeckSize];
    for (U32 pass = 0; pass < Passes; ++pass)
    {
        U32 deck[DeckSize];
        for (U32 index = 0; index < DeckSize; ++index)
            deck[index] = testDeck[index];
        MersenneTwisterRandom twister;
        const U32 seed = g_StatisticsSeed++;
        twister.Seed(seed);
        GameplayReport::Trace("Seed: %i", static_cast<S32>(seed));
        for (S32 i = static_cast<S32>(DeckSize) - 1; i >= 1; --i)
        {
            const S32 j = twister.RandInt(0, i);
            if (j != i)
            {
                const U32 value = deck[i];
                deck[i] = deck[j];
                deck[j] = value;
            }
        }
        logDeck("", deck, DeckSize);
        for (U32 index = 0; index < DeckSize; ++index)
            slots[index].PushBack(deck[index]);
    }

    VimbleStringA head;
    for (U32 slot = 0; slot < DeckSize; ++slot)
    {
        head.Format("Slot [%2i]", static_cast<S32>(slot));
        logDeck(head.CZar(), slots[slot].Begin(), slots[slot].Size());
    }
    VimbleStringA item;
    for (U32 slot = 0; slot < DeckSize; ++slot)
    {
        U32 counts[Values + 1] = {};
        U32 total = 0;
        for (const U32* it = slots[slot].Begin(); it != slots[slot].End(); ++it)
        {
            const U32 value = *it;
            ++counts[value];
            total += value;
        }
        VimbleStringA text;
        text.Format("Slot [%2i] Average(%2.02f) :", static_cast<S32>(slot),
                    static_cast<double>(total) / static_cast<double>(Passes));
        for (U32 value = 1; value <= Values; ++value)
        {
            item.Format("%X:%3i, ", value, static_cast<S32>(counts[value]));
            text += item;
        }
        GameplayReport::Trace("%s", text.CZar());
    }
}
