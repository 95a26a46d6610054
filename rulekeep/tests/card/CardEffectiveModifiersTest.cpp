// A card's effective modifiers, rebuilt at each update from every source that
// acts on it, and what the board's global effects and attached cards make of
// an event or an attack.
#include "rulekeep/card/Card.h"

#include "rulekeep/card/CardBuilding.h"
#include "rulekeep/card/CardEffectsXml.h"
#include "rulekeep/card/CardEvent.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"

#include "support/DuelScope.h"
#include "support/ParsedXml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Vimble::S32;
using Vimble::U32;

namespace
{
const char* const SelfAttackPlus2 =
    R"(<Target Zone="Battleground" Amount="Self" Shape="Self"><Effect Type="ModifyAttack" Value="2" Duration="Permanent"/></Target>)";

class CardEffectiveModifiersTest : public ::testing::Test
{
protected:
    CardEffectiveModifiersTest()
        : m_Unit(Place<CardUnit>("Unit", Player_1, 2, 1))
    {
        m_Unit->SetAttack(1);
        m_Unit->SetRetaliate(1);
    }

    // A card of player on the cell (line, column), one of the duel's cards.
    template <class Kind> Kind* Place(const char* name, EPlayers player, S32 line, S32 column)
    {
        Kind* const card = m_Duel.Make<Kind>(name, player, ++m_LastID);
        card->SetPriorityStamp(m_LastID);
        Battleground& board = m_Duel.Board();
        board.DeployToBattlegroundPosition(card, board.GetAbsoluteBattlegroundPosition(line, column));
        CardManager::Instance()->AddCardInstance(card, false);
        return card;
    }

    // The update of one card: its own list copied, then everything else.
    static void Update(Card* card)
    {
        card->PrePreTick();
        card->UpdateEffectiveModifiers();
    }

    static std::vector<std::string> Sources(const Card& card, CardModifier::Type type)
    {
        std::vector<std::string> sources;
        for (const CardModifier* modifier : card.GetEffectiveModifiers().GetModifiers())
        {
            if (modifier->GetType() == type)
                sources.push_back(modifier->GetEffectCard() ? modifier->GetEffectCard()->GetName().CZar() : "-");
        }
        return sources;
    }

    RulekeepTest::DuelScope m_Duel;
    U32 m_LastID = 0;
    CardUnit* m_Unit;
};
} // namespace

TEST_F(CardEffectiveModifiersTest, OfItsOwnStepsOnlyTheLastingSelfTargetedOnesCount)
{
    m_Duel.AddStep(*m_Unit, SelfAttackPlus2);
    m_Duel.AddStep(
        *m_Unit,
        R"(<Target Zone="Battleground" Amount="1"><Effect Type="ModifyAttack" Value="5" Duration="Permanent"/></Target>)");
    m_Duel.AddStep(
        *m_Unit,
        R"(<Target Zone="Battleground" Amount="All"><Effect Type="ModifyAttack" Value="7" Duration="Permanent"/></Target>)");
    Update(m_Unit);
    EXPECT_EQ(Sources(*m_Unit, CardModifier::MT_Attack), std::vector<std::string>{"Unit"});
    EXPECT_EQ(m_Unit->GetAttack(), 3);
    // Rebuilt, not piled up.
    Update(m_Unit);
    EXPECT_EQ(m_Unit->GetAttack(), 3);
}

TEST_F(CardEffectiveModifiersTest, AttachedCardsBuildingsAndGlobalEffectsActOnTheCard)
{
    CardSpell* const aura = m_Duel.Make<CardSpell>("Aura", Player_1, 50);
    m_Duel.AddStep(
        *aura,
        R"(<Target Zone="Battleground" Amount="Parent"><Effect Type="ModifyAttack" Value="1" Duration="Permanent"/></Target>)");
    m_Unit->Attach(aura);
    CardBuilding* const tower = Place<CardBuilding>("Tower", Player_1, 3, 3);
    m_Duel.AddStep(
        *tower,
        R"(<Target Zone="Battleground" Side="Friendly" Amount="1"><Effect Type="ModifyRetaliate" Value="1" Duration="Permanent"/></Target>)");
    CardSpell* const rally = m_Duel.Make<CardSpell>("Rally", Player_1, 51);
    m_Duel.AddStep(
        *rally,
        R"(<Target Zone="Battleground" Side="Friendly" Amount="All" NeedActivation="True"><Effect Type="ModifyAttack" Value="3" Duration="UntilEndOfTurn"/></Target>)");
    Battleground& board = m_Duel.Board();
    board.AddActivatedGlobalEffectsOfTargetInfoList(rally->GetTargetInfoList());
    CardUnit* const enemy = Place<CardUnit>("Enemy", Player_2, 1, 1);
    enemy->SetAttack(1);
    enemy->SetRetaliate(1);

    Update(m_Unit);
    Update(enemy);
    EXPECT_EQ(Sources(*m_Unit, CardModifier::MT_Attack), (std::vector<std::string>{"Aura", "Rally"}));
    EXPECT_EQ(m_Unit->GetAttack(), 5);
    EXPECT_EQ(m_Unit->GetRetaliate(), 2);
    EXPECT_EQ(enemy->GetAttack(), 1);
    EXPECT_EQ(enemy->GetRetaliate(), 1);

    board.OnTurnEnd();
    Update(m_Unit);
    EXPECT_EQ(m_Unit->GetAttack(), 2);
}

TEST_F(CardEffectiveModifiersTest, AWardGainedInTheUpdateKeepsOutTheWardedCardsModifiersAtOnce)
{
    CardBuilding* const curse = Place<CardBuilding>("Curse", Player_2, 1, 3);
    m_Duel.AddStep(
        *curse,
        R"(<Target Zone="Battleground" Side="Enemy" Amount="1"><Effect Type="ModifyAttack" Value="-1" Duration="Permanent"/></Target>)");
    Update(m_Unit);
    EXPECT_EQ(m_Unit->GetAttack(), 0);

    CardSpell* const shield = m_Duel.Make<CardSpell>("Shield", Player_1, 60);
    m_Duel.AddStep(*shield, R"(<Target Zone="Battleground" Amount="Parent">
        <Effect Type="PlayEffect" PlayEffectType="Ward" Duration="Permanent"><CardFilter Side="Enemy"/></Effect></Target>)");
    m_Unit->Attach(shield);
    Update(m_Unit);
    EXPECT_EQ(Sources(*m_Unit, CardModifier::MT_PlayEffect), std::vector<std::string>{"Shield"});
    EXPECT_EQ(m_Unit->GetAttack(), 1);
}

TEST_F(CardEffectiveModifiersTest, RemovedAbilitiesLeaveTheEffectiveListAndACardWithoutControllerTakesNothingElse)
{
    CardModifierList& own = m_Unit->GetModifierList();
    own.AddAbilityModifier(Ability_Swift, Cards::Duration_Static, m_Unit, false, Ability_Invalid, false, false);
    own.AddAbilityModifier(Ability_Swift, Cards::Duration_Permanent, m_Unit, true, Ability_Invalid, false, false);
    m_Duel.AddStep(*m_Unit, SelfAttackPlus2);
    Update(m_Unit);
    EXPECT_FALSE(m_Unit->GetAbility(Ability_Swift, false));
    EXPECT_EQ(Sources(*m_Unit, CardModifier::MT_Ability), std::vector<std::string>{});

    m_Unit->SetController(Player_Invalid);
    Update(m_Unit);
    EXPECT_EQ(Sources(*m_Unit, CardModifier::MT_Ability), (std::vector<std::string>{"Unit", "Unit"}));
    EXPECT_EQ(Sources(*m_Unit, CardModifier::MT_Attack), std::vector<std::string>{});
}

TEST_F(CardEffectiveModifiersTest, AnAttachedCardThatStrikesBackDealsTheAttackersAttack)
{
    CardUnit* const attacker = Place<CardUnit>("Attacker", Player_2, 1, 1);
    attacker->SetAttack(4);
    EXPECT_EQ(m_Unit->GetFromTriggerDamage(attacker), 0);
    CardSpell* const thorns = m_Duel.Make<CardSpell>("Thorns", Player_1, 70);
    const RulekeepTest::ParsedXml xml(R"(<Trigger Type="OnTurnEnd"><Target Zone="Battleground" Amount="FromTrigger">
        <Effect Type="Damage" Value="1"/></Target></Trigger>)");
    ParseTrigger(xml.Root(), thorns, thorns->GetTriggerListRef());
    m_Unit->Attach(thorns);
    EXPECT_EQ(m_Unit->GetFromTriggerDamage(attacker), 4);
    EXPECT_EQ(m_Unit->GetFromTriggerDamage(thorns), 0); // only a unit is struck back
    EXPECT_EQ(m_Unit->GetFromTriggerDamage(nullptr), 0);
}

TEST_F(CardEffectiveModifiersTest, AnEventIsUsableActivableAndActivatedByItsSteps)
{
    struct Case
    {
        const char* step;
        bool usable;
        bool activable;
    } const cases[] = {
        {R"(<Target Zone="Battleground" Amount="All"><Effect Type="Damage" Duration="Immediate"/></Target>)", true,
         false},
        {R"(<Target Zone="Battleground" Amount="All"><Effect Type="ModifyAttack" Duration="Permanent"/></Target>)",
         false, false},
        {R"(<Target Zone="Battleground" Amount="All" NeedActivation="True"><Effect Type="ModifyAttack" Duration="Permanent"/></Target>)",
         true, true},
        {R"(<Target Zone="Battleground" Amount="1"><Effect Type="ModifyAttack" Duration="Permanent"/></Target>)", true,
         true},
    };
    U32 id = 80;
    for (const Case& c : cases)
    {
        CardEvent* const event = m_Duel.Make<CardEvent>("Event", Player_1, ++id);
        m_Duel.AddStep(*event, c.step);
        EXPECT_FALSE(event->SpecificCheckPlayability()) << "not in play: " << c.step;
        m_Duel.Board().AddCard(event, false);
        EXPECT_EQ(event->SpecificCheckPlayability(), c.usable) << c.step;
        EXPECT_EQ(event->HasActivableOngoingEffect(), c.activable) << c.step;
        EXPECT_FALSE(event->HasActivatedOngoingEffect()) << c.step;
    }
}

TEST_F(CardEffectiveModifiersTest, AnEventIsActivatedWhileItsGlobalEffectOrAModifierOfItActs)
{
    CardEvent* const event = m_Duel.Make<CardEvent>("Event", Player_1, 90);
    m_Duel.AddStep(
        *event,
        R"(<Target Zone="Battleground" Amount="All" NeedActivation="True"><Effect Type="ModifyAttack" Value="1" Duration="UntilEndOfTurn"/></Target>)");
    Battleground& board = m_Duel.Board();
    EXPECT_FALSE(event->HasActivatedOngoingEffect());
    board.AddActivatedGlobalEffectsOfTargetInfoList(event->GetTargetInfoList());
    EXPECT_TRUE(event->HasActivatedOngoingEffect());
    EXPECT_TRUE(event->HasActiveGlobalEffect());
    EXPECT_TRUE(event->HasActivableActiveGlobalEffect());
    board.OnTurnEnd();
    EXPECT_FALSE(event->HasActivatedOngoingEffect());

    // A modifier it laid on a card in play, unless it persists for good.
    m_Unit->GetEffectiveModifiers().AddAttackModifier(IntOperator(1), Cards::Duration_Permanent, event, Ability_Invalid,
                                                      true, false);
    EXPECT_FALSE(event->HasActivatedOngoingEffect());
    m_Unit->GetEffectiveModifiers().AddAttackModifier(IntOperator(1), Cards::Duration_UntilEndOfTurn, event,
                                                      Ability_Invalid, true, false);
    EXPECT_TRUE(event->HasActivatedOngoingEffect());
}
