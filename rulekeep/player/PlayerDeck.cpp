// Player's deck: the side's card instances built from its deck definition and
// placed in their zones, the starting hand, the mulligan and the server's
// reveals of hidden cards (the [Deck and mulligan] part of Player.h).
#include "rulekeep/player/Player.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/cardscontainer/EventsCardHolder.h"
#include "rulekeep/card/cardscontainer/Graveyard.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/Library.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/cardscontainer/battleground/BattlegroundPosition.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/log/ProfiledMethodScope.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/network/GameCommandText.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/random/RandomGenerator.h"
#include "rulekeep/rules/RuleManager.h"
#include "rulekeep/rules/modifiers/CardHolderModifier.h"
#include "rulekeep/rules/modifiers/HandModifier.h"

#include <cstdio>

using Vimble::S32;
using Vimble::U32;
using Vimble::VimbleStringA;

namespace
{
constexpr const char* SourceFile = "player/player";

// Fields of a reveal record.
enum RevealField : U32
{
    Reveal_ClientCard,
    Reveal_DatabaseID,
    Reveal_RevealedCard,
    Reveal_CardHolder,
    Reveal_FieldCount,
};

// Both debug configurations ask for the decks to be validated.
bool IsDeckValidationEnabled(Quill& controller)
{
    return controller.GetDebugConfig(true).IsDeckValidationEnabled() &&
           controller.GetDebugConfig(false).IsDeckValidationEnabled();
}

// Takes the card out of every list that refers to it, without any rule
// running, so that it can be freed.
void ForgetCard(Card* card, Battleground* board)
{
    if (CardHolder* const zone = card->GetCardHolder())
        zone->GetAllCards().RemoveCard(card);
    if (BattlegroundPosition* const cell = card->GetBattlegroundPosition())
        cell->RemoveCard(card);
    if (board != nullptr)
    {
        board->GetAllCards().RemoveCard(card);
        for (const EPlayers side : {Player_1, Player_2})
        {
            if (board->GetHeroCard(side) == card)
                board->SetHero(side, nullptr);
        }
    }
    if (CardManager* const cards = CardManager::GetExisting())
        cards->GetCardInstances().RemoveCard(card);
}

Card* FindCard(S32 uniqueID)
{
    GameEntityManager* const entities = GameEntityManager::Instance();
    return entities ? dynamic_cast<Card*>(entities->GetEntityFromUniqueID(static_cast<U32>(uniqueID))) : nullptr;
}
} // namespace

bool Player::ms_bHadPendingReveals = false;

void Player::SetDeck(const char* deckText)
{
    m_DeckDefinition = deckText;
    const Quill* const controller = Quill::GetExisting();
    if (controller != nullptr && controller->IsServerSide() && !controller->HasDeckOverride())
        m_Deck.LoadFromDefinition(m_DeckDefinition, true);
}

bool Player::LoadDeck()
{
    Quill* const controller = Quill::Instance();
    // The obfuscation rewrites the text it reads; the definition stays as the
    // host gave it, so that a line naming no card is refused below.
    VimbleStringA definition = m_DeckDefinition;
    CardVector::GenerateObfuscatedDeckFromDefinition(definition, m_ObfuscatedDeckDefinition);
    ClearDeckList();
    if (!LoadCardVectorFromDefinition(m_DeckDefinition, m_DeckList))
    {
        QUILL_ERROR(SourceFile, "Deck is invalid");
        controller->SetPlayerLost(m_ePlayer);
        return false;
    }
    AddCardInstance();
    PlaceDeckCards();
    for (CardHolder* const zone : {static_cast<CardHolder*>(m_pHand), static_cast<CardHolder*>(m_pLibrary),
                                   static_cast<CardHolder*>(m_pGraveyard), static_cast<CardHolder*>(m_pEvents),
                                   static_cast<CardHolder*>(m_pBattleground)})
    {
        if (zone != nullptr)
            zone->SetActive(true);
    }
    m_pLibrary->Shuffle(true, nullptr);
    // The event deck takes both sides' events: it is laid out once both
    // players loaded, Player_1 first.
    if (m_ePlayer == Player_2)
        ShuffleEventCardHolder();
    controller->Update();
    controller->ProcessServerMessageDone();
    for (U32 index = 0; index < m_DeckList.Size(); ++index)
    {
        Card* const card = m_DeckList[index];
        card->SetOwner(m_ePlayer);
        card->SetController(m_ePlayer);
        controller->GetCallbackHandler()->OnCardCreated(card);
    }
    DrawStartingHand();
    m_DeckList.SortByLocation();
    m_bDeckValid = ValidateLoadedDeck();
    return true;
}

void Player::ClearDeckList()
{
    Quill* const controller = Quill::GetExisting();
    Battleground* const board = controller ? controller->GetExistingBattleground() : nullptr;
    for (U32 index = 0; index < m_DeckList.Size(); ++index)
        ForgetCard(m_DeckList[index], board);
    m_DeckList.ClearAndDeleteCards();
}

bool Player::LoadCardVectorFromDefinition(const VimbleStringA& definition, CardVector& cards)
{
    m_Deck.ClearCards();
    // A deck larger than any scheme accepts makes no card at all, and a side
    // without cards cannot play: both count as an unreadable deck.
    return m_Deck.LoadFromDefinition(definition, false) && m_Deck.FillCardVector(cards);
}

void Player::AddCardInstance()
{
    CardManager* const cards = CardManager::GetExisting();
    for (U32 index = 0; cards != nullptr && index < m_DeckList.Size(); ++index)
        cards->AddCardInstance(m_DeckList[index], true);
}

void Player::PlaceDeckCards()
{
    for (U32 index = 0; index < m_DeckList.Size(); ++index)
    {
        Card* const card = m_DeckList[index];
        switch (card->GetType())
        {
        case Cards::Type_Hero:
            if (m_pBattleground != nullptr)
                m_pBattleground->SetHero(m_ePlayer, card->GetHeroCard());
            break;
        case Cards::Type_Creature:
        case Cards::Type_Spell:
        case Cards::Type_Fortune:
        case Cards::Type_Building:
            m_pLibrary->AddCard(card, false);
            break;
        case Cards::Type_Event:
            QUILL_ASSERT_TEXT(m_pEvents != nullptr, "m_EventsCardHolder", SourceFile, "An event without events zone");
            if (m_pEvents != nullptr)
                m_pEvents->GetEventsDeck().AddCard(card, false);
            break;
        default:
            break;
        }
    }
}

bool Player::IsDeckValid() const
{
    Quill* const controller = Quill::GetExisting();
    if (controller == nullptr)
        return m_bDeckValid;
    return IsDeckValidationEnabled(*controller) ? m_bDeckValid : true;
}

bool Player::ValidateLoadedDeck()
{
    if (!IsDeckValidationEnabled(*Quill::Instance()))
        return true;
    Deck* const deck = QUILL_NEW(Deck);
    if (deck == nullptr)
        return false;
    deck->SetType(DeckTypes::DeckType_Standard);
    deck->SetCards(&m_DeckList);
    const bool valid = deck->ValidateDeck();
    QUILL_DELETE(deck);
    return valid;
}

void Player::ShuffleEventCardHolder()
{
    if (m_pEvents == nullptr)
        return;
    if (const RuleManager* const rules = RuleManager::GetExisting())
    {
        Vector<RuleModifier*> modifiers;
        rules->GetActiveModifiers(RuleModifierType_CardHolder, modifiers);
        for (RuleModifier* const modifier : modifiers)
        {
            const CardHolderModifier* const zone = static_cast<const CardHolderModifier*>(modifier);
            if (zone->GetZone() == Zones::Zone_Events)
            {
                modifier->Apply();
                return;
            }
        }
    }
    m_pEvents->Shuffle(true, nullptr);
}

void Player::DrawStartingHand()
{
    S32 draws = StartingHandSize;
    if (const RuleManager* const rules = RuleManager::GetExisting())
    {
        Vector<RuleModifier*> modifiers;
        rules->GetActiveModifiers(RuleModifierType_StartingHand, modifiers);
        HandModifier* rule = nullptr;
        for (RuleModifier* const modifier : modifiers)
        {
            HandModifier* const hand = static_cast<HandModifier*>(modifier);
            if (hand->GetPlayer() == m_ePlayer && hand->GetAmount() != -1)
                rule = hand;
        }
        if (rule != nullptr)
        {
            rule->Apply();
            draws = rule->GetRemainingDraws();
        }
    }
    for (S32 draw = 0; draw < draws; ++draw)
        DrawFromLibrary(false, 0);
}

void Player::Mulligan(bool keep, bool start, bool tabletLayout)
{
    if (start)
    {
        m_bTabletLayout = tabletLayout;
        m_bMulliganStarted = true;
        return;
    }
    Quill* const controller = Quill::Instance();
    if (!keep)
    {
        while (Card* const card = m_pHand->GetTopCard())
            m_pLibrary->AddCard(card, false);
        RandomGenerator* const random = RandomGenerator::Instance();
        m_pLibrary->Shuffle(true, random ? random->GetMulliganGenerator(m_ePlayer) : nullptr);
        controller->ProcessServerMessageDone();
        DrawStartingHand();
    }
    if (controller->GetOwnerPlayer() == m_ePlayer)
        controller->GetCallbackHandler()->OnTimeoutWarning(TimeoutType_None, 0);
    m_bMulliganDone = true;
    m_bMulliganResult = keep;
}

bool Player::OnReceiveReveal(const char* text)
{
    Quill* const controller = Quill::Instance();
    if (!controller->GetRevealEnabled())
        return true;
    if (controller->IsSpectatorMode())
    {
        GameplayReport::Trace("Player::OnReceiveReveal: Reveal skipped in Spectator mode");
        return true;
    }
    QUILL_PROFILE_POINT("Player::OnReceiveReveal");
    Vector<VimbleStringA> fields;
    GameCommandText::SplitFields(VimbleStringA(text), fields, ';');
    if (fields.Size() != Reveal_FieldCount)
        return false;
    S32 values[Reveal_FieldCount] = {};
    for (U32 index = 0; index < Reveal_FieldCount; ++index)
        GameCommandText::ReadNumber(fields[index].CZar(), values[index]);
    const DB_CARD_ID databaseID(static_cast<U32>(values[Reveal_DatabaseID]));
    const bool disclosed = values[Reveal_DatabaseID] != 0;
    if (controller->GetAuthority() == Quill::Authority_Both && !disclosed)
        return true;

    Card* const revealed = FindCard(values[Reveal_RevealedCard]);
    Card* const temporary = FindCard(values[Reveal_ClientCard]);
    CardManager* const cards = CardManager::GetExisting();
    const GP_CARD_ID gameplayID = CardManager::GetGameplayIDFromDatabaseID(databaseID);
    Card* const templateCard = disclosed && cards ? cards->GetTemplateCard(gameplayID) : nullptr;
    if (revealed == nullptr)
    {
        GameplayReport::AssertFailed("pRevealedCard != 0", SourceFile, __LINE__,
                                     "Player::OnReceiveReveal: Cannot find Revealed Card");
        return true;
    }
    if (templateCard == nullptr && disclosed)
    {
        GameplayReport::AssertFailed("pRevealedCardTemplate != 0 || iRevealedDBId.n == 0", SourceFile, __LINE__,
                                     "Player::OnReceiveReveal: Cannot find Template Card");
        return true;
    }
    if (templateCard != nullptr)
        RevealIdentity(revealed, temporary, templateCard, databaseID);
    if (temporary != nullptr && temporary->GetUniqueID() != revealed->GetUniqueID() &&
        !SwapRevealedCard(revealed, temporary))
        return true;
    if (!disclosed)
        return true;
    if (!controller->IsWaitingForServerAcknowledgement())
    {
        for (const EPlayers side : {Player_1, Player_2})
            controller->GetPlayer(side)->ResumeTransaction();
    }
    return true;
}

void Player::RevealIdentity(Card* revealed, const Card* temporary, Card* templateCard, DB_CARD_ID databaseID)
{
    revealed->SetRevealState(true);
    if (revealed->GetTemplateCard() == templateCard)
        return;
    CardManager* const cards = CardManager::GetExisting();
    const GP_CARD_ID gameplayID = templateCard->GetGameplayID();
    if (CardManager::XmlNode* const definition = cards->GetCardXMLNode(gameplayID))
        cards->InitCardFromXML(definition, revealed);
    revealed->SetActive(true);
    revealed->SetTemplateCard(templateCard);
    revealed->SetTemplateId(gameplayID);
    revealed->SetDatabaseId(databaseID);
    revealed->CheckPlayability();
    Quill::Instance()->GetCallbackHandler()->CardRevealedByServerSide(revealed, m_ePlayer);
    char line[256];
    std::snprintf(line, sizeof(line),
                  "Player::OnReceiveReveal TempClientCard: ID=%d, Name=%s, Location=%d | RevealedCard TemplateID=%d, "
                  "Name=%s, Location=%d\r\n",
                  temporary ? static_cast<S32>(temporary->GetUniqueID()) : 0,
                  temporary ? temporary->GetDisplayName().CZar() : "", temporary ? static_cast<S32>(temporary->GetLocation()) : 0,
                  static_cast<S32>(revealed->GetUniqueID()), revealed->GetDisplayName().CZar(),
                  static_cast<S32>(revealed->GetLocation()));
    GameplayReport::Trace("%s", line);
}

bool Player::SwapRevealedCard(Card* revealed, Card* temporary)
{
    CardHolder* const revealedZone = revealed->GetCardHolder();
    CardHolder* const temporaryZone = temporary->GetCardHolder();
    const S32 revealedIndex = revealedZone ? revealedZone->GetIndexFromCard(revealed, true) : -1;
    const S32 temporaryIndex = temporaryZone ? temporaryZone->GetIndexFromCard(temporary, true) : -1;
    if (revealedIndex < 0)
    {
        GameplayReport::AssertFailed("revealedCardIndex > -1", SourceFile, __LINE__,
                                     "Player::OnReceiveReveal: RevealedCard CardHolder index is invalid");
        return false;
    }
    if (temporaryIndex < 0)
    {
        GameplayReport::AssertFailed("swappedCardIndex > -1", SourceFile, __LINE__,
                                     "Player::OnReceiveReveal: swappedCardIndex CardHolder index is invalid");
        return false;
    }
    for (const EPlayers side : {Player_1, Player_2})
    {
        const bool revealedKnown = revealed->IsKnown(side);
        revealed->SetKnowledge(side, temporary->IsKnown(side));
        temporary->SetKnowledge(side, revealedKnown);
    }
    temporaryZone->AddCardAtPosition(revealed, temporaryIndex);
    revealedZone->AddCardAtPosition(temporary, revealedIndex);
    if (temporary->IsUsedAsInputInTransaction())
        temporary->SwapTransactionInput(revealed);
    return true;
}

U32 Player::GetKnownUnrevealedCardsCount() const
{
    const CardManager* const cards = CardManager::GetExisting();
    U32 count = 0;
    if (cards != nullptr)
    {
        // Asked at every update: walked by iterator, not through the list's
        // size and index calls.
        const CardVector& instances = cards->GetCardInstances();
        for (CardVector::ConstIterator it = instances.Begin(); it != instances.End(); ++it)
        {
            if ((*it)->IsKnown(m_ePlayer) && !(*it)->IsCardBeRevealed())
                ++count;
        }
    }
    if (count == 0 && ms_bHadPendingReveals)
        GameplayReport::Warning("NetworkTrace: Player: %d received all pending reveals.", static_cast<S32>(m_ePlayer));
    ms_bHadPendingReveals = count > 0;
    return count;
}
