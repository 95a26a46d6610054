// Which player knows a card: each new piece of knowledge is told to the host
// once, and a server sends the clients concerned the card's identity.
#include "rulekeep/card/Card.h"

#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/dllsupport/QuillServerCallbackHandler.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/quill/Quill.h"

#include "support/DuelScope.h"
#include "support/RecordingLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Vimble::S32;
using Vimble::U32;

namespace
{
constexpr EPlayers Both = static_cast<EPlayers>(3);

// Records each reveal a server would relay as "toFirst toSecond text".
class RevealServer : public QuillServerCallbackHandler
{
public:
    void OnRevealGameInfo(bool toPlayer1, bool toPlayer2, const char* text, U32 shuffleIndex) override
    {
        m_Messages.push_back(std::to_string(toPlayer1) + " " + std::to_string(toPlayer2) + " " + text);
        m_ShuffleIndexes.push_back(shuffleIndex);
    }

    std::vector<std::string> m_Messages;
    std::vector<U32> m_ShuffleIndexes;
};

class CardKnowledgeTest : public ::testing::Test
{
protected:
    CardKnowledgeTest()
    {
        m_Duel.Controller().SetOwnPlayerAndAuthority(Player_1, Player_1);
        GameplayLogger::Instance()->RegisterLogImplementation(&m_Log);
    }
    ~CardKnowledgeTest() override
    {
        m_Duel.Controller().SetServerCallbackHandler(nullptr);
        GameplayLogger::Instance()->RegisterLogImplementation(nullptr);
    }

    CardSpell* MakeCard(const char* name, U32 databaseID)
    {
        CardSpell* const card = m_Duel.Make<CardSpell>(name);
        card->SetDatabaseId(DB_CARD_ID(databaseID));
        return card;
    }

    std::string Reveal(bool toFirst, bool toSecond, const Card& card, U32 databaseID) const
    {
        return std::to_string(toFirst) + " " + std::to_string(toSecond) + " RevealToOther " +
               std::to_string(card.GetClientSideUniqueID()) + " " + std::to_string(databaseID) + " " +
               std::to_string(card.GetUniqueID()) + " 0\n";
    }

    RulekeepTest::DuelScope m_Duel;
    RulekeepTest::RecordingLog m_Log;
    RevealServer m_Server;
};
} // namespace

TEST_F(CardKnowledgeTest, EachNewPieceOfKnowledgeIsToldOnceNamingWhoLearnedIt)
{
    struct Step
    {
        EPlayers player;
        bool known;
        std::vector<std::string> reports;
    };
    const std::vector<Step> steps = {
        {Player_Invalid, true, {}}, {Player_2, true, {"CardRevealed Spell 1"}},
        {Player_2, true, {}},       {Both, true, {"CardRevealed Spell 0"}},
        {Both, true, {}},           {Both, false, {}},
        {Player_1, false, {}},      {Both, true, {"CardRevealed Spell 3"}},
    };
    CardSpell* const card = MakeCard("Spell", 7);
    for (size_t index = 0; index < steps.size(); ++index)
    {
        m_Duel.Handler().ClearJournal();
        card->SetKnowledge(steps[index].player, steps[index].known);
        EXPECT_EQ(m_Duel.Handler().Lines("CardRevealed"), steps[index].reports) << "step " << index;
    }
    EXPECT_TRUE(card->IsKnown(Player_1));
    EXPECT_TRUE(card->IsKnown(Player_2));
    EXPECT_TRUE(m_Log.Lines().empty());
}

TEST_F(CardKnowledgeTest, TheServerSendsOneRevealToThePlayersWhoLearnTheCard)
{
    m_Duel.Controller().SetServerCallbackHandler(&m_Server);
    CardSpell* const card = MakeCard("Spell", 7);
    card->SetKnowledge(Both, true);
    card->SetKnowledge(Both, true);
    card->SetKnowledge(Player_1, false);
    card->SetKnowledge(Player_1, true);

    EXPECT_EQ(m_Server.m_Messages,
              (std::vector<std::string>{Reveal(true, true, *card, 7), Reveal(true, false, *card, 7)}));
    EXPECT_EQ(m_Server.m_ShuffleIndexes, (std::vector<U32>{0, 0}));
    EXPECT_EQ(m_Duel.Handler().Lines("CardRevealed"),
              (std::vector<std::string>{"CardRevealed Spell 3", "CardRevealed Spell 0"}));
}

TEST_F(CardKnowledgeTest, TheServerSendsNothingWithRevealOff)
{
    m_Duel.Controller().SetServerCallbackHandler(&m_Server);
    m_Duel.Controller().SetRevealEnabled(false);
    CardSpell* const card = MakeCard("Spell", 7);
    card->SetKnowledge(Both, true);
    m_Duel.Controller().SetRevealEnabled(true);

    EXPECT_TRUE(m_Server.m_Messages.empty());
    EXPECT_EQ(m_Duel.Handler().Lines("CardRevealed"), std::vector<std::string>{"CardRevealed Spell 3"});
}

TEST_F(CardKnowledgeTest, ARevealToOnePlayerHidesTheIdentityFromTheOtherAndSwapsClientSideIds)
{
    m_Duel.Controller().SetServerCallbackHandler(&m_Server);
    CardSpell* const card = MakeCard("Spell", 7);
    CardSpell* const stand = MakeCard("Stand", 0);
    CardManager* const cards = CardManager::Instance();
    cards->AddCardInstance(stand, true);
    cards->AddCardInstance(card, true);
    // The clients know this card by the other card's id, and the other one
    // by this card's id.
    const U32 cardID = card->GetUniqueID();
    const U32 standID = stand->GetUniqueID();
    card->SetClientSideUniqueID(standID);
    stand->SetClientSideUniqueID(cardID);

    card->SetKnowledge(Player_1, true);

    EXPECT_EQ(m_Server.m_Messages,
              (std::vector<std::string>{
                  "1 0 RevealToOther " + std::to_string(standID) + " 7 " + std::to_string(cardID) + " 0\n",
                  "0 1 RevealToOther " + std::to_string(standID) + " 0 " + std::to_string(cardID) + " 0\n"}));
    EXPECT_EQ(card->GetClientSideUniqueID(), cardID);
    EXPECT_EQ(stand->GetClientSideUniqueID(), standID);

    // Now known by its own id, the card's next reveal needs no second line.
    m_Server.m_Messages.clear();
    card->SetKnowledge(Player_2, true);
    EXPECT_EQ(m_Server.m_Messages, std::vector<std::string>{Reveal(false, true, *card, 7)});
}

TEST_F(CardKnowledgeTest, AClientWaitsForTheServerToRevealACardItsPlayerLearns)
{
    m_Duel.Handler().SetDrawCardEnabled(false);
    CardSpell* const hidden = MakeCard("Hidden", 7);
    m_Duel.Handler().SetDrawCardEnabled(true);
    CardSpell* const shown = MakeCard("Shown", 8);
    ASSERT_FALSE(hidden->IsCardBeRevealed());
    ASSERT_TRUE(shown->IsCardBeRevealed());

    hidden->SetKnowledge(Player_2, true);
    EXPECT_TRUE(m_Log.Lines().empty()) << "only the local player's knowledge waits";
    hidden->SetKnowledge(Player_1, true);
    shown->SetKnowledge(Player_1, true);

    EXPECT_EQ(m_Log.Lines(), std::vector<std::string>{"GameplayWarning: NetworkTrace: Player: 0 is now waiting for "
                                                      "Server-Side reveal for CardID: " +
                                                      std::to_string(hidden->GetUniqueID()) + "\n"});
}
