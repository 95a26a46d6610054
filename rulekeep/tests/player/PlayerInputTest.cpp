#include "rulekeep/player/Player.h"

#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/cardscontainer/battleground/BattlegroundPosition.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/player/ClickInfo.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/tutorials/TutorialManager.h"

#include "support/DuelScope.h"
#include "support/RecordingLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::DuelScope;
using Vimble::S32;
using Vimble::U32;

namespace
{
// What a button designates, as text: "c<name> b<column>,<line> o<option>
// k<bits> clicked".
std::string Describe(const ButtonClickInfo& button)
{
    const ButtonClickContext& context = button.GetButtonClickContext();
    std::string text = context.GetCard() ? "c" + std::string(context.GetCard()->GetName().CZar()) : "c-";
    const BattlegroundPosition* const position = context.GetBattlegroundPosition();
    text += position ? " b" + std::to_string(position->GetColumn()) + "," + std::to_string(position->GetLine()) : " b-";
    text += " o" + std::to_string(context.GetOption()) + " k" + std::to_string(context.GetButtonClick());
    return text + (button.IsClicked() ? " clicked" : "");
}

// A started duel whose tutorial previews every click, so that the click an
// action text became can be read back.
class PlayerInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Duel.StartDuel();
        m_Card = m_Duel.Make<CardSpell>("Spe_Clicked");
        m_Tutorials = TutorialManager::Instance();
        m_Tutorials->SetPreviewing(true);
    }

    std::string Id() const { return std::to_string(m_Card->GetUniqueID()); }

    DuelScope m_Duel;
    CardSpell* m_Card = nullptr;
    TutorialManager* m_Tutorials = nullptr;
};
} // namespace

TEST_F(PlayerInputTest, TheActionGrammarAcceptsClicksOnCardsCellsAndOptions)
{
    struct Case
    {
        std::string action;
        bool accepted;
        std::string left;
        std::string right;
        bool namesCard;
    };
    const std::string unclicked = "c- b- o-1 k0";
    const Case cases[] = {
        {"click c" + Id(), true, "cSpe_Clicked b- o-1 k2 clicked", unclicked, true},
        {"click b(2,1)", true, "c- b2,1 o-1 k1 clicked", unclicked, false},
        {"click c" + Id() + " b(0,0)", true, "cSpe_Clicked b0,0 o-1 k3 clicked", unclicked, true},
        {"click c" + Id() + " o0", true, "cSpe_Clicked b- o0 k6 clicked", unclicked, true},
        {"click o2 o3", true, "c- b- o3 k4 clicked", unclicked, false},
        {"click", true, unclicked, unclicked, false},
        {"rclick", true, unclicked, unclicked + " clicked", false},
        {"rclick o1", true, unclicked, "c- b- o1 k4 clicked", false},
        // Refused: the trailing blank makes an empty last token.
        {"click c" + Id() + " ", false, "", "", true},
        {"click c", false, "", "", false},
        {"click x1", false, "", "", false},
        {"Click c" + Id(), false, "", "", false},
        {" click", false, "", "", false},
        {"click c99999", false, "", "", false},
        {"click c-1", false, "", "", false},
        {"click b(5,0)", false, "", "", false},
        {"click b(2;1)", false, "", "", false},
        {"click b2,1", false, "", "", false},
        {"click oX", false, "", "", false},
        {"click o99999999999", false, "", "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.action);
        m_Tutorials->SetAwaitingClick(false);
        m_Tutorials->SetPreviewedClick(ClickInfo());
        m_Tutorials->SetAwaitingClick(false);
        const Card* const named = m_Duel.GetPlayer(Player_1).HandleActionImpl(Vimble::VimbleStringA(c.action.c_str()));
        EXPECT_EQ(named, c.namesCard ? m_Card : nullptr);
        EXPECT_EQ(m_Tutorials->IsAwaitingClick(), c.accepted);
        if (!c.accepted)
            continue;
        EXPECT_EQ(Describe(m_Tutorials->GetPreviewedClick().GetLeftButton()), c.left);
        EXPECT_EQ(Describe(m_Tutorials->GetPreviewedClick().GetRightButton()), c.right);
    }
}

TEST_F(PlayerInputTest, AnIdThatNamesNoCardIsRefused)
{
    // The board is an entity too; a line from a peer may name it.
    const std::string action = "click c" + std::to_string(m_Duel.Board().GetUniqueID());
    EXPECT_EQ(m_Duel.GetPlayer(Player_1).HandleActionImpl(Vimble::VimbleStringA(action.c_str())), nullptr);
    EXPECT_FALSE(m_Tutorials->IsAwaitingClick());
}

TEST_F(PlayerInputTest, APreviewedClickKeepsItsOptionAsTheForcedOne)
{
    Player& player = m_Duel.GetPlayer(Player_1);
    player.HandleActionImpl(Vimble::VimbleStringA("click o2"));
    EXPECT_EQ(player.GetForcedOption(), 2);
    player.ConsumeForcedOption();
    EXPECT_EQ(player.GetForcedOption(), -1);
}

TEST_F(PlayerInputTest, AnAwaitedClickIsAcknowledgedOnlyWhenItIsTheSameOrAnOption)
{
    Player& player = m_Duel.GetPlayer(Player_1);
    player.HandleActionImpl(Vimble::VimbleStringA(("click c" + Id()).c_str()));
    m_Tutorials->SetPreviewing(false);
    m_Duel.Handler().ClearJournal();
    player.HandleActionImpl(Vimble::VimbleStringA("click b(1,1)"));
    EXPECT_TRUE(m_Tutorials->IsAwaitingClick());
    EXPECT_TRUE(m_Duel.Handler().Lines("OnScriptedActionResolved").empty());
    player.HandleActionImpl(Vimble::VimbleStringA(("click c" + Id()).c_str()));
    EXPECT_FALSE(m_Tutorials->IsAwaitingClick());
    EXPECT_EQ(m_Duel.Handler().Lines("OnScriptedActionResolved"),
              std::vector<std::string>{"OnScriptedActionResolved click"});
}

TEST_F(PlayerInputTest, AClickOfTheHostTravelsAsAnActionText)
{
    m_Tutorials->SetPreviewing(false);
    RulekeepTest::RecordingLog log;
    GameplayLogger::Instance()->RegisterLogImplementation(&log);
    Player& player = m_Duel.GetPlayer(Player_1);
    const BattlegroundPosition* const cell = m_Duel.Board().GetAbsoluteBattlegroundPosition(1, 2);
    player.HandleInputClick(true, m_Card, cell, 3);
    player.HandleInputClick(true, nullptr, nullptr, -1);
    player.HandleInputClick(false, m_Card, nullptr, 0);
    const std::string prefix = "GameplayTrace: HandleAction parameters : (action=";
    std::vector<std::string> actions;
    for (const std::string& line : log.Lines())
    {
        if (line.rfind(prefix, 0) == 0)
            actions.push_back(line.substr(prefix.size()));
    }
    EXPECT_EQ(actions, std::vector<std::string>{"click c" + Id() + " b(2,1) o3)\n\n"});
    // The click changed nothing, so nothing travels.
    EXPECT_TRUE(m_Duel.Handler().Sent().empty());
    GameplayLogger::Instance()->UnregisterLogImplementation();
}

TEST(ButtonClickInfoTest, TheSettersDeriveTheClickedFlagAndTheBits)
{
    ButtonClickInfo button;
    EXPECT_FALSE(button.IsClicked());
    button.SetOption(0);
    EXPECT_TRUE(button.IsClicked());
    EXPECT_EQ(button.GetButtonClickContext().GetButtonClick(), ButtonClickContext::ButtonClick_Option);
    button.SetOption(-1);
    EXPECT_FALSE(button.IsClicked());
    EXPECT_EQ(button.GetButtonClickContext().GetButtonClick(), ButtonClickContext::ButtonClick_None);
    // The computer player's decision sets the fields only.
    button.SetDecision(nullptr, nullptr, 2);
    EXPECT_FALSE(button.IsClicked());
    EXPECT_EQ(button.GetButtonClickContext().GetOption(), 2);
    EXPECT_TRUE(ButtonClickContext() == ButtonClickContext());
    EXPECT_FALSE(button.GetButtonClickContext() == ButtonClickContext());
}
