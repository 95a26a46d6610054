#include "rulekeep/card/cardscontainer/CardHolder.h"

#include "rulekeep/card/CardFilter.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/Library.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/dllsupport/LogInterface.h"
#include "rulekeep/dllsupport/QuillServerCallbackHandler.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/random/RandomGenerator.h"
#include "rulekeep/typesdef/TransactionTargetInfoData.h"

#include "support/DuelScope.h"
#include "support/RecordingCallbackHandler.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CardHolderTest, AZoneHearsGameEventsFromItsConstruction)
{
    RulekeepTest::RulesLibraryScope rules;
    CardHolder banish(Cards::Loc_Banish, false);
    EXPECT_TRUE(banish.IsActive());
    EXPECT_TRUE(GameEntityManager::Instance()->IsRegisteredEntity(&banish));
    EXPECT_EQ(banish.GetPriority(), GameEntity::Priority_Default);
    EXPECT_EQ(banish.GetLocation(), Cards::Loc_Banish);
    EXPECT_EQ(banish.GetPlayer(), Player_Invalid);
    EXPECT_FALSE(banish.IsActiveZone());
    EXPECT_FALSE(banish.IsBattleground());
    EXPECT_FALSE(banish.IsChooseCardMode());
}

namespace
{
class CardHolderCardsTest : public ::testing::Test
{
protected:
    RulekeepTest::RulesLibraryScope m_Rules;
    RulekeepTest::RecordingCallbackHandler m_Handler;
};
} // namespace

TEST_F(CardHolderCardsTest, ACardMovesFromZoneToZone)
{
    Quill::Instance()->SetCallbackHandler(&m_Handler);
    CardHolder library(Cards::Loc_Library, false);
    CardHolder hand(Cards::Loc_Hand, true);
    hand.SetPlayer(Player_2);
    CardSpell first(GP_CARD_ID(1), "Spe_001");
    CardSpell second(GP_CARD_ID(2), "Spe_002");
    first.SetActive(true);
    library.AddCard(&first, false);
    library.AddCard(&second, true);
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(first.GetCardHolder(), &library);
    EXPECT_EQ(library.GetAllCards()[0], &second);
    EXPECT_LT(first.GetPriorityStamp(), second.GetPriorityStamp());

    library.AddCard(&second, false); // within the zone it only moves
    EXPECT_EQ(library.GetAllCards()[1], &second);
    EXPECT_EQ(library.GetAllCards().Size(), 2u);

    hand.AddCard(&first, false);
    EXPECT_EQ(first.GetCardHolder(), &hand);
    EXPECT_EQ(first.GetLocation(), Cards::Loc_Hand);
    EXPECT_EQ(first.GetController(), Player_2);
    EXPECT_FALSE(library.GetAllCards().Contains(&first));
    EXPECT_TRUE(hand.RemoveCard(&first));
    EXPECT_FALSE(hand.RemoveCard(&first));
    EXPECT_EQ(first.GetCardHolder(), nullptr);
    Quill::Instance()->SetCallbackHandler(nullptr);
}

TEST_F(CardHolderCardsTest, TheServerRenumbersTheHiddenZoneThatACardLeaves)
{
    QuillServerCallbackHandler server;
    Quill::Instance()->SetServerCallbackHandler(&server);
    CardHolder library(Cards::Loc_Library, false);
    CardHolder hand(Cards::Loc_Hand, true);
    CardSpell a(GP_CARD_ID(1), "Spe_001");
    CardSpell b(GP_CARD_ID(2), "Spe_002");
    library.AddCard(&a, false);
    library.AddCard(&b, false);
    // The clients know the top card b by a's id, and a by b's.
    a.SetClientSideUniqueID(b.GetUniqueID());
    b.SetClientSideUniqueID(a.GetUniqueID());
    hand.AddCard(&b, false);
    // The card that stays takes the id that is left.
    EXPECT_EQ(a.GetClientSideUniqueID(), a.GetUniqueID());
    Quill::Instance()->SetServerCallbackHandler(nullptr);
}

// ---------------------------------------------------------------------------
// The zone rules, on the controller's own zones and board.
// ---------------------------------------------------------------------------

namespace
{
// Writes the zone events it hears, and the lines logged, into the host
// handler's journal.
class ZoneWitness : public GameEntity, public LogInterface
{
public:
    explicit ZoneWitness(RulekeepTest::RecordingCallbackHandler& handler)
        : m_Handler(handler)
    {
        SetActive(true);
        GameplayLogger::Instance()->RegisterLogImplementation(this);
    }
    ~ZoneWitness() override { GameplayLogger::Instance()->RegisterLogImplementation(nullptr); }

    void OnPreCardLeavePlay(Card* card) override { m_Handler.Write(std::string("OnPreCardLeavePlay ") + Name(card)); }
    void OnPostCardRemoved(Card* card, GameEntity* zone) override
    {
        m_Handler.Write(std::string("OnPostCardRemoved ") + Name(card) + " " +
                        std::to_string(static_cast<CardHolder*>(zone)->GetLocation()));
    }
    void Log(const char* text) override
    {
        if (m_bLogging)
            m_Handler.Write(std::string("Log ") + text);
    }
    void SetLogging(bool logging) { m_bLogging = logging; }

private:
    static const char* Name(const Card* card) { return card->GetName().CZar(); }

    RulekeepTest::RecordingCallbackHandler& m_Handler;
    bool m_bLogging = true;
};

class ZoneRulesTest : public ::testing::Test
{
protected:
    // count spells of player named Card1, Card2 ... with costs 1, 2 ...,
    // added to zone from the bottom up.
    std::vector<CardSpell*> Fill(CardHolder& zone, int count, EPlayers player = Player_1)
    {
        std::vector<CardSpell*> cards;
        for (int index = 1; index <= count; ++index)
        {
            const std::string name = "Card" + std::to_string(index);
            CardSpell* const card = m_Duel.Make<CardSpell>(name.c_str(), player, static_cast<Vimble::U32>(index));
            card->SetCost(index);
            zone.AddCard(card, false);
            cards.push_back(card);
        }
        return cards;
    }

    static std::vector<Card*> Cards(const CardVector& cards) { return std::vector<Card*>(cards.Begin(), cards.End()); }

    RulekeepTest::DuelScope m_Duel;
};
} // namespace

TEST_F(ZoneRulesTest, ACardLeavingPlayForAnotherZoneRaisesItsEventsInOrder)
{
    Battleground& board = m_Duel.Board();
    CardUnit* const goblin = m_Duel.Make<CardUnit>("Goblin");
    goblin->SetDisplayName("Goblin");
    goblin->SetActive(true);
    board.DeployToBattlegroundPosition(goblin, board.GetAbsoluteBattlegroundPosition(2, 1));
    CardHolder& library = m_Duel.Zone(Cards::Loc_Library, false);
    library.SetPlayer(Player_2);
    const Vimble::U32 stamp = goblin->GetPriorityStamp();
    ZoneWitness witness(m_Duel.Handler());
    m_Duel.Handler().ClearJournal();

    library.AddCard(goblin, false);
    const std::string move = "Log GameplayTrace: Move card " + std::to_string(goblin->GetUniqueID()) +
                             ": \"Goblin\" from Player_1 InPlay, current card count: 1\n\n";
    EXPECT_EQ(m_Duel.Handler().Journal(),
              (std::vector<std::string>{move, "OnPreCardLeavePlay Goblin", "OnPostCardRemoved Goblin 32",
                                        "OnPostCardRemoved Goblin 32", "OnChangeCardHolder Goblin 1"}));
    EXPECT_EQ(goblin->GetCardHolder(), &library);
    EXPECT_EQ(goblin->GetController(), Player_2);
    EXPECT_GT(goblin->GetPriorityStamp(), stamp);
    EXPECT_FALSE(goblin->IsActive());
    EXPECT_EQ(goblin->GetBattlegroundPosition(), nullptr);
    EXPECT_FALSE(board.GetAllCards().Contains(goblin));
    EXPECT_EQ(board.GetAbsoluteBattlegroundPosition(2, 1)->GetCard(Cards::Type_Creature), nullptr);

    // Added again it only moves, is told to the host again and keeps its stamp.
    CardSpell* const other = m_Duel.Make<CardSpell>("Other");
    library.AddCard(other, false);
    const Vimble::U32 moved = goblin->GetPriorityStamp();
    m_Duel.Handler().ClearJournal();
    library.AddCard(goblin, false);
    EXPECT_EQ(Cards(library.GetAllCards()), (std::vector<Card*>{other, goblin}));
    EXPECT_EQ(goblin->GetPriorityStamp(), moved);
    EXPECT_EQ(m_Duel.Handler().Journal(), (std::vector<std::string>{"OnChangeCardHolder Goblin 1"}));
    library.AddCard(goblin, true);
    EXPECT_EQ(Cards(library.GetAllCards()), (std::vector<Card*>{goblin, other}));
}

TEST_F(ZoneRulesTest, AShuffleAskedForTheNextTickHappensOnceAtThePreTick)
{
    RandomGenerator::Instance()->Init(5, 5);
    CardHolder& library = m_Duel.Zone(Cards::Loc_Library, false);
    const std::vector<CardSpell*> cards = Fill(library, 6);
    for (CardSpell* card : cards)
        card->SetInternalKnowledge(Player_Both, true);
    const std::vector<Card*> before = Cards(library.GetAllCards());
    library.Shuffle(false, nullptr);
    library.Shuffle(false, nullptr);
    EXPECT_TRUE(library.IsShufflePending());
    EXPECT_EQ(Cards(library.GetAllCards()), before);
    EXPECT_EQ(m_Duel.Controller().GetShuffleIndex(), 0u);

    CardVector expected = library.GetAllCards();
    RandomGenerator::Stream reference(5);
    expected.Shuffle(&reference);
    m_Duel.Handler().ClearJournal();
    GameEntityManager::Instance()->PreTick();
    EXPECT_EQ(Cards(library.GetAllCards()), Cards(expected));
    EXPECT_FALSE(library.IsShufflePending());
    EXPECT_EQ(m_Duel.Controller().GetShuffleIndex(), 1u);
    EXPECT_EQ(m_Duel.Handler().Lines("OnShuffle").size(), 1u);
    for (CardSpell* card : cards)
    {
        EXPECT_FALSE(card->IsKnown(Player_1));
        EXPECT_FALSE(card->IsKnown(Player_2));
        EXPECT_TRUE(card->IsWaitingForUnreveal());
    }
    GameEntityManager::Instance()->PreTick();
    EXPECT_EQ(m_Duel.Controller().GetShuffleIndex(), 1u);
}

TEST_F(ZoneRulesTest, ACardBanishedOnLeavingPlayNeverReachesAHandOrALibrary)
{
    struct Case
    {
        Cards::Location location;
        bool banished;
    } const cases[] = {{Cards::Loc_Hand, true}, {Cards::Loc_Library, true}, {Cards::Loc_Graveyard, false}};
    for (const Case& c : cases)
    {
        CardHolder& zone = m_Duel.Zone(c.location, false);
        CardSpell* const card = m_Duel.Make<CardSpell>("Fleeting");
        card->GetEffectiveModifiers().AddPlayEffectModifier(CardModifier_PlayEffect::BanishOnLeavePlay, IntOperator(),
                                                            Cards::Duration_Static, card, nullptr, Ability_Invalid,
                                                            false, false);
        m_Duel.Handler().ClearJournal();
        zone.AddCard(card, false);
        CardHolder* const expected = c.banished ? m_Duel.Controller().GetBanishCardHolder() : &zone;
        EXPECT_EQ(card->GetCardHolder(), expected) << c.location;
        EXPECT_EQ(m_Duel.Handler().Lines("OnChangeCardHolder"),
                  (std::vector<std::string>{"OnChangeCardHolder Fleeting 4"}))
            << c.location;
    }
    // A banished card stays banished.
    CardSpell* const banished = m_Duel.Make<CardSpell>("Banished");
    m_Duel.Controller().Banish(banished);
    EXPECT_EQ(banished->GetLocation(), Cards::Loc_Banish);
    EXPECT_FALSE(banished->IsActive());
    m_Duel.GetPlayer(Player_1).GetHand().AddCard(banished, false);
    EXPECT_EQ(banished->GetLocation(), Cards::Loc_Banish);
}

TEST_F(ZoneRulesTest, TheQueriesOfAZone)
{
    CardHolder& zone = m_Duel.Zone(Cards::Loc_Graveyard, false);
    EXPECT_EQ(zone.DrawCard(false, 0), nullptr);
    EXPECT_EQ(zone.GetTopCard(), nullptr);
    const std::vector<CardSpell*> cards = Fill(zone, 4);
    cards[0]->SetCost(3);
    cards[2]->SetCost(2);
    EXPECT_EQ(zone.GetCardFromTop(0), cards[3]);
    EXPECT_EQ(zone.GetCardFromTop(3), cards[0]);
    EXPECT_EQ(zone.GetCardFromTop(4), nullptr);
    EXPECT_TRUE(zone.IsCardOnTop(cards[3]));
    EXPECT_EQ(zone.GetCardIndex(cards[2]), 2);
    EXPECT_EQ(zone.FindCard(Vimble::VimbleStringA("CARD2")), cards[1]);
    EXPECT_EQ(zone.FindCard(GP_CARD_ID(3)), cards[2]);
    EXPECT_EQ(zone.FindCard(CardManager::GetDatabaseIDFromGameplayID(GP_CARD_ID(4), 2, true)), cards[3]);
    EXPECT_EQ(zone.FindCardByUniqueId(cards[1]->GetUniqueID()), cards[1]);
    EXPECT_EQ(zone.FindCard(GP_CARD_ID(9)), nullptr);

    Vector<const Card*> cheapest;
    zone.GetCardsWithLowestCost(Cards::Type_Spell, cheapest);
    EXPECT_EQ(std::vector<const Card*>(cheapest.Begin(), cheapest.End()),
              (std::vector<const Card*>{cards[1], cards[2]}));
    EXPECT_TRUE(zone.HasLowestCost(cards[2], Cards::Type_Spell));
    EXPECT_FALSE(zone.HasLowestCost(cards[3], Cards::Type_Spell));
    zone.GetCardsWithLowestCost(Cards::Type_Creature, cheapest);
    EXPECT_TRUE(cheapest.IsEmpty());

    CardFilter spells;
    spells.SetCardType(Cards::Type_Spell);
    cards[0]->SetInTransaction(true);
    EXPECT_EQ(zone.GetCount(spells, false), 4u);
    EXPECT_EQ(zone.GetCount(spells, true), 3u);
    EXPECT_EQ(zone.GetCount(true), 3u);

    // A card drawn leaves the zone for the caller to place.
    Card* const drawn = zone.DrawCard(true, cards[0]->GetUniqueID());
    EXPECT_EQ(drawn, cards[0]);
    EXPECT_EQ(drawn->GetCardHolder(), nullptr);
    EXPECT_EQ(zone.GetCount(), 3u);
    EXPECT_FALSE(zone.RemoveCard(drawn));
}

TEST_F(ZoneRulesTest, ACardPutAtAPositionSkipsTheRemovalSteps)
{
    CardHolder& from = m_Duel.Zone(Cards::Loc_Library, false);
    CardHolder& to = m_Duel.Zone(Cards::Loc_Graveyard, false);
    const std::vector<CardSpell*> under = Fill(to, 2);
    CardSpell* const card = m_Duel.Make<CardSpell>("Moved");
    from.AddCard(card, false);
    ZoneWitness witness(m_Duel.Handler());
    witness.SetLogging(false);
    m_Duel.Handler().ClearJournal();
    to.AddCardAtPosition(card, 1);
    EXPECT_EQ(Cards(to.GetAllCards()), (std::vector<Card*>{under[0], card, under[1]}));
    EXPECT_TRUE(from.GetAllCards().IsEmpty());
    EXPECT_EQ(card->GetCardHolder(), &to);
    EXPECT_TRUE(card->IsActive());
    EXPECT_EQ(m_Duel.Handler().Journal(), (std::vector<std::string>{"OnChangeCardHolder Moved 4"}));
}

TEST_F(ZoneRulesTest, AChooseCardModeOffersTheTopCardsAndMakesThemKnown)
{
    m_Duel.Controller().SetOwnPlayerAndAuthority(Player_1, Player_1);
    Library& library = m_Duel.GetPlayer(Player_1).GetLibrary();
    const std::vector<CardSpell*> cards = Fill(library, 4);
    ChooseCardModeOption option;
    option.m_bActive = true;
    option.m_bOwnerKnowledge = true;
    option.m_iCount = 2;
    library.SetChooseCardMode(option);
    ASSERT_TRUE(library.IsChooseCardMode());
    EXPECT_EQ(Cards(library.GetCurrentCards()), (std::vector<Card*>{cards[3], cards[2]}));
    EXPECT_EQ(library.GetIndexFromCard(cards[2], false), 1);
    EXPECT_EQ(library.GetIndexFromCard(cards[2], true), 2);
    EXPECT_EQ(library.GetIndexFromCard(cards[0], false), -1);
    EXPECT_EQ(library.GetTopVisibleCard(0), cards[1]);
    EXPECT_TRUE(cards[3]->IsKnown(Player_1));
    EXPECT_FALSE(cards[3]->IsKnown(Player_2));
    EXPECT_FALSE(cards[1]->IsKnown(Player_1));

    // Every card, shown to the other player too.
    option.m_iCount = -1;
    option.m_bRevealToOther = true;
    library.SetChooseCardMode(option);
    EXPECT_EQ(library.GetCurrentCards().Size(), 4u);
    EXPECT_EQ(library.GetTopVisibleCard(0), nullptr);
    EXPECT_TRUE(cards[0]->IsKnown(Player_2));

    library.SetChooseCardMode(ChooseCardModeOption());
    EXPECT_FALSE(library.IsChooseCardMode());
    EXPECT_EQ(library.GetCurrentCards().Size(), 4u);

    // The board never offers its cards.
    m_Duel.Board().SetChooseCardMode(option);
    EXPECT_FALSE(m_Duel.Board().IsChooseCardMode());
}

namespace
{
// A spell that always finds a decision of its own, worth its value.
class DecidingSpell : public CardSpell
{
public:
    using CardSpell::CardSpell;

    bool EvaluateUtility(const TransactionTargetInfoData& data, AIPass pass) override
    {
        if (!GameEntity::EvaluateUtility(data, pass))
            return false;
        AddDecision(nullptr, this, m_fValue);
        return true;
    }

    Vimble::F32 m_fValue = 1.0f;
};
} // namespace

TEST_F(ZoneRulesTest, TheComputerPlayerEvaluatesTheCardsOfThePassTheyBelongTo)
{
    CardHolder& zone = m_Duel.Zone(Cards::Loc_Hand, true);
    DecidingSpell* const first = m_Duel.Make<DecidingSpell>("Cre_Neu_004");
    DecidingSpell* const absorbing = m_Duel.Make<DecidingSpell>("Absorbing");
    absorbing->SetOngoingDuration(Cards::Duration_UntilDamagedAbsorbed);
    DecidingSpell* const plain = m_Duel.Make<DecidingSpell>("Plain");
    plain->m_fValue = 2.0f;
    DecidingSpell* const dirty = m_Duel.Make<DecidingSpell>("Dirty");
    dirty->SetDirtyAI(true);
    for (Card* card : {static_cast<Card*>(first), static_cast<Card*>(absorbing), static_cast<Card*>(plain),
                       static_cast<Card*>(dirty)})
        zone.AddCard(card, false);
    struct Case
    {
        GameEntity::AIPass pass;
        std::vector<const Card*> decided;
    } const cases[] = {
        {GameEntity::AIPass_Early, {first}},
        {GameEntity::AIPass_Normal, {plain}},
        {GameEntity::AIPass_Late, {absorbing}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(zone.EvaluateUtility(TransactionTargetInfoData(), c.pass), !c.decided.empty());
        std::vector<const Card*> decided;
        for (auto it = zone.GetBestDecisionList().Begin(); it != zone.GetBestDecisionList().End(); ++it)
        {
            decided.push_back((*it)->m_pCard);
            EXPECT_EQ((*it)->m_fValue, (*it)->m_pCard == plain ? 2.0f : 1.0f) << c.pass;
        }
        EXPECT_EQ(decided, c.decided) << c.pass;
    }
}
