#include "rulekeep/quill/Quill.h"

#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/EventsCardHolder.h"
#include "rulekeep/card/cardscontainer/Graveyard.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/dllsupport/QuillServerCallbackHandler.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/typesdef/CardChecksumInfo.h"

#include "support/DuelScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::DuelScope;
using Vimble::S32;
using Vimble::U32;

namespace
{
// One record as its ten words, in their order.
std::vector<S32> Words(const CardChecksumInfo& record)
{
    const S32* const words = reinterpret_cast<const S32*>(&record);
    return std::vector<S32>(words, words + 10);
}

std::vector<std::vector<S32>> AllWords(const Vector<CardChecksumInfo>& records)
{
    std::vector<std::vector<S32>> all;
    for (const CardChecksumInfo& record : records)
        all.push_back(Words(record));
    return all;
}

S32 Id(const Card* card)
{
    return static_cast<S32>(card->GetUniqueID());
}

// A started duel with one card in each of the six lists of the checksum and
// a hero for Player_1.
class QuillChecksumTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Duel.StartDuel();
        m_OwnHand = Spell("Spe_OwnHand", Player_1, 11, 3);
        m_Duel.GetPlayer(Player_1).GetHand().AddCard(m_OwnHand, false);
        m_OtherHand = Spell("Spe_OtherHand", Player_2, 12, 4);
        m_Duel.GetPlayer(Player_2).GetHand().AddCard(m_OtherHand, false);
        m_Unit = m_Duel.Make<CardUnit>("Uni_OnBoard", Player_2, 13);
        m_Unit->SetAttack(4);
        m_Unit->SetRetaliate(2);
        m_Unit->GetDamageableComponent()->SetBaseMaxHP(6);
        m_Unit->SetActive(true);
        Battleground& board = m_Duel.Board();
        board.DeployToBattlegroundPosition(m_Unit, board.GetAbsoluteBattlegroundPosition(3, 2));
        m_Event = m_Duel.Make<CardSpell>("Spe_Event", Player_1, 14);
        m_Duel.Controller().GetEvents()->GetAllCards().AddCard(m_Event);
        m_OwnGrave = Spell("Spe_OwnGrave", Player_1, 15, 1);
        m_Duel.GetPlayer(Player_1).GetGraveyard().GetAllCards().AddCard(m_OwnGrave);
        m_OtherGrave = Spell("Spe_OtherGrave", Player_2, 16, 2);
        m_Duel.GetPlayer(Player_2).GetGraveyard().GetAllCards().AddCard(m_OtherGrave);
        m_Hero = m_Duel.Make<CardHero>("Her_One", Player_1, 17);
        m_Hero->GetDamageableComponent()->SetBaseMaxHP(20);
        m_Hero->SetLevel(Resource_Might, 1, false);
        m_Hero->SetLevel(Resource_Magic, 2, false);
        m_Hero->SetLevel(Resource_Destiny, 3, false);
        board.SetHero(Player_1, m_Hero);
    }

    // The lists the cards were put into directly give them back.
    void TearDown() override
    {
        m_Duel.Controller().GetEvents()->GetAllCards().RemoveCard(m_Event);
        m_Duel.GetPlayer(Player_1).GetGraveyard().GetAllCards().RemoveCard(m_OwnGrave);
        m_Duel.GetPlayer(Player_2).GetGraveyard().GetAllCards().RemoveCard(m_OtherGrave);
    }

    CardSpell* Spell(const char* name, EPlayers owner, U32 id, S32 cost)
    {
        CardSpell* const spell = m_Duel.Make<CardSpell>(name, owner, id);
        spell->SetCost(cost);
        return spell;
    }

    // The record of a card that its viewer fully knows.
    std::vector<S32> Full(const Card* card, S32 cost, S32 column = 0, S32 line = 0, S32 parent = 0)
    {
        return {cost, 0, 0, 0, 0, Id(card), static_cast<S32>(card->GetGameplayID().GetValue()), column, line, parent};
    }
    std::vector<S32> Hidden(const Card* card) { return {0, 0, 0, 0, 0, Id(card), 0, 0, 0, 0}; }

    DuelScope m_Duel;
    CardSpell* m_OwnHand = nullptr;
    CardSpell* m_OtherHand = nullptr;
    CardUnit* m_Unit = nullptr;
    CardSpell* m_Event = nullptr;
    CardSpell* m_OwnGrave = nullptr;
    CardSpell* m_OtherGrave = nullptr;
    CardHero* m_Hero = nullptr;
};
} // namespace

TEST(QuillChecksumRecordsTest, BeforeAnyCardIsDealtThereAreTheTwoPlayerRecords)
{
    DuelScope duel;
    duel.StartDuel();
    Vector<CardChecksumInfo> records;
    duel.Controller().GetPlayerChecksumInfo(Player_1, records);
    ASSERT_EQ(records.Size(), 2u);
    EXPECT_EQ(records.Size() * sizeof(CardChecksumInfo), 80u);
    // Player_1 gained 1 resource in its first supply phase.
    EXPECT_EQ(Words(records[0]), (std::vector<S32>{0, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Words(records[1]), (std::vector<S32>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(QuillChecksumTest, PlayersFirstThenTheCardsOfTheSixListsInTheirOrder)
{
    Vector<CardChecksumInfo> records;
    m_Duel.Controller().GetPlayerChecksumInfo(Player_1, records);
    const std::vector<S32> unit{0, 4, 2, 6, 6, Id(m_Unit), 13, 2, 3, 0};
    const std::vector<S32> hero{0, 0, 0, 20, 20, 0, 0, 0, 0, 0};
    EXPECT_EQ(AllWords(records), (std::vector<std::vector<S32>>{
                                     {0, 1, 0, 1, 1, 0, 0, 2, 1, 3}, // Magic before Might
                                     {1, 1, 0, 1, 0, 0, 0, 0, 0, 0},
                                     Full(m_OwnHand, 3),
                                     unit, // the board in the order its cards came
                                     hero,
                                     Full(m_Event, 0),
                                     Hidden(m_OtherHand),
                                     Full(m_OwnGrave, 1),
                                     Full(m_OtherGrave, 2),
                                 }));

    // The other player sees the hands swapped and the graveyards swapped.
    m_Duel.Controller().GetPlayerChecksumInfo(Player_2, records);
    EXPECT_EQ(AllWords(records), (std::vector<std::vector<S32>>{
                                     {0, 1, 0, 1, 1, 0, 0, 2, 1, 3},
                                     {1, 1, 0, 1, 0, 0, 0, 0, 0, 0},
                                     Full(m_OtherHand, 4),
                                     unit,
                                     hero,
                                     Full(m_Event, 0),
                                     Hidden(m_OwnHand),
                                     Full(m_OtherGrave, 2),
                                     Full(m_OwnGrave, 1),
                                 }));
}

TEST_F(QuillChecksumTest, TheDumpShowsTheSameRecords)
{
    m_Duel.Controller().SetCallbackHandler(nullptr);
    Vimble::VimbleStringA text;
    m_Duel.Controller().GetPlayerChecksumDebugInfo(Player_1, text);
    const std::string id = std::to_string(Id(m_Unit));
    const std::string expected =
        "  OwnerPlayer_0\n  CurrentPlayer: Player_0\n  Opponent: Player_1\n"
        "\n[Player 0]\nHand : 1\nLibrary : 0\nGraveyard : 1\nResources : 1\nMight : 1\nMagic : 2\nDestiny : 3\n"
        "\n[Player 1]\nHand : 1\nLibrary : 0\nGraveyard : 1\nResources : 0\nMight : 0\nMagic : 0\nDestiny : 0\n"
        "\n[Hand CurrentPlayer]\nCost(3) Att(0) Ret(0) Hp(0/0) Id(" +
        std::to_string(Id(m_OwnHand)) +
        ") GPId(11) Col(0) Line(0) Parent(0)\n"
        "\n[Battleground]\nCost(0) Att(4) Ret(2) Hp(6/6) Id(" +
        id +
        ") GPId(13) Col(2) Line(3) Parent(0)\n"
        "Cost(0) Att(0) Ret(0) Hp(20/20) Id(0) GPId(0) Col(0) Line(0) Parent(0)\n"
        "\n[Events]\nCost(0) Att(0) Ret(0) Hp(0/0) Id(" +
        std::to_string(Id(m_Event)) +
        ") GPId(14) Col(0) Line(0) Parent(0)\n"
        "\n[Hand Opponent]\nCost(0) Att(0) Ret(0) Hp(0/0) Id(" +
        std::to_string(Id(m_OtherHand)) +
        ") GPId(0) Col(0) Line(0) Parent(0)\n"
        "\n[Graveyard CurrentPlayer]\nCost(1) Att(0) Ret(0) Hp(0/0) Id(" +
        std::to_string(Id(m_OwnGrave)) +
        ") GPId(15) Col(0) Line(0) Parent(0)\n"
        "\n[Graveyard Opponent]\nCost(2) Att(0) Ret(0) Hp(0/0) Id(" +
        std::to_string(Id(m_OtherGrave)) + ") GPId(16) Col(0) Line(0) Parent(0)\n";
    EXPECT_EQ(std::string(text.CZar()), expected);
    // A client's dump names its own player first.
    m_Duel.Controller().SetCallbackHandler(&m_Duel.Handler());
    m_Duel.Controller().GetPlayerChecksumDebugInfo(Player_1, text);
    EXPECT_EQ(std::string(text.CZar()), "\nOriginatingPlayer: Player_0\n" + expected);
}

TEST_F(QuillChecksumTest, OnAServerWithRevealTheIdsAreTheClientSideOnes)
{
    QuillServerCallbackHandler server;
    m_Duel.Controller().SetServerCallbackHandler(&server);
    m_OwnHand->SetClientSideUniqueID(77);
    const CardChecksumInfo revealed(m_OwnHand, Player_1);
    EXPECT_EQ(revealed.m_iUniqueID, 77u);
    m_Duel.Controller().SetRevealEnabled(false);
    const CardChecksumInfo plain(m_OwnHand, Player_1);
    EXPECT_EQ(plain.m_iUniqueID, m_OwnHand->GetUniqueID());
    m_Duel.Controller().SetServerCallbackHandler(nullptr);
}

TEST_F(QuillChecksumTest, AnAttachedSpellCarriesItsParentsIdAndCell)
{
    CardSpell* const aura = m_Duel.Make<CardSpell>("Spe_Aura", Player_2, 18);
    aura->SetCost(5);
    m_Unit->Attach(aura);
    const CardChecksumInfo record(aura, Player_1);
    EXPECT_EQ(Words(record), (std::vector<S32>{5, 0, 0, 0, 0, Id(aura), 18, 2, 3, Id(m_Unit)}));
    m_Unit->Detach(aura);
}

TEST(QuillChecksumRecordsTest, AViewerThatIsNoPlayerIsReportedAndGetsNothing)
{
    DuelScope duel;
    duel.StartDuel();
    Vector<CardChecksumInfo> records;
    records.PushBack(CardChecksumInfo());
    VimbleTest::RecordingAssertHandler asserts;
    duel.Controller().GetPlayerChecksumInfo(Player_Invalid, records);
    EXPECT_TRUE(records.IsEmpty());
    EXPECT_EQ(asserts.ConditionsAndMessages(),
              std::vector<std::string>{"player != Player_Invalid / GameplayAssert: Invalid player\n"});
}
