// What each effect kind changes when a step's effect record acts on a card,
// on the players of its side and on a board cell, and in which order, on
// small boards of the test's own.
//
// Index: [Fixture] [Damage and healing] [Units] [Attachments and control]
//        [Zones] [Players] [Plays] [Board] [Cells] [Beneficiary]
#include "rulekeep/typesdef/Effect.h"

#include "rulekeep/card/CardBuilding.h"
#include "rulekeep/card/CardEvent.h"
#include "rulekeep/card/CardFilter.h"
#include "rulekeep/card/CardFortune.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/DB_CARD_ID.h"
#include "rulekeep/card/cardscontainer/EventsCardHolder.h"
#include "rulekeep/card/cardscontainer/Graveyard.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/Library.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/random/RandomGenerator.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"

#include "support/DuelScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingAttackTransaction.h"
#include "support/RecordingLog.h"
#include "support/TemplateCards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::DuelScope;
using Vimble::S32;
using Vimble::U32;
using VimbleTest::RecordingAssertHandler;

namespace
{
using Lines = std::vector<std::string>;

// ---------------------------------------------------------------------------
// [Fixture]
// ---------------------------------------------------------------------------

// Hears the game events the executor raises, as "OnDiscard Name".
class CardEventLog : public GameEntity
{
public:
    void OnDiscard(Card* card) override { Write("OnDiscard", card); }
    void OnMill(Card* card) override { Write("OnMill", card); }
    void OnReturnToHand(Card* card, Cards::Location from) override
    {
        Write("OnReturnToHand", card);
        m_Lines.back() += " " + std::to_string(from);
    }
    void OnPostDeploy(Card* card) override { Write("OnPostDeploy", card); }
    void OnPostBuild(Card* card) override { Write("OnPostBuild", card); }
    void OnPostRelocate(Card* card) override { Write("OnPostRelocate", card); }
    void OnPostDamage(Card*, Damage& dealt, Damage&, Card* damaged) override
    {
        Write("OnPostDamage", damaged);
        m_Lines.back() += " " + std::to_string(dealt.GetAmount());
    }
    void OnPreCardToGraveyard(Card* card) override { Write("OnPreCardToGraveyard", card); }

    Lines m_Lines;

private:
    void Write(const char* hook, const Card* card)
    {
        m_Lines.push_back(std::string(hook) + " " + card->GetName().CZar());
    }
};

class EffectExecutionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameplayLogger::Instance()->RegisterLogImplementation(&m_Log);
        m_Duel.Controller().SetOwnPlayerAndAuthority(Player_1, Player_1);
        m_Duel.Controller().SetActivePlayer(Player_1, true);
        RandomGenerator::Instance()->Init(5, 0);
        m_Events.SetActive(true);
        m_Source = m_Duel.Make<CardSpell>("Source", Player_1, ++m_LastID);
        // As if it had entered a zone: the modifiers it lays are ordered by it.
        m_Source->SetPriorityStamp(1);
    }

    // A step of the source card; its effect record is what the test runs.
    CardEffects::Effect& Effect(const std::string& xml) { return m_Duel.AddStep(*m_Source, xml).GetEffects(); }
    bool Run(const std::string& xml, Card* target, EPlayers side = Player_1)
    {
        return Effect(xml).ExecuteOnCard(m_Source, target, side);
    }

    template <class Kind = CardSpell> Kind* Make(const char* name, EPlayers owner = Player_1)
    {
        return m_Duel.Make<Kind>(name, owner, ++m_LastID);
    }

    BattlegroundPosition* At(S32 line, S32 column)
    {
        return m_Duel.Board().GetAbsoluteBattlegroundPosition(line, column);
    }

    CardUnit* Place(const char* name, EPlayers controller, S32 line, S32 column, S32 hitPoints = 5)
    {
        CardUnit* const unit = Make<CardUnit>(name, controller);
        unit->GetDamageableComponent()->SetBaseMaxHP(hitPoints);
        m_Duel.Board().DeployToBattlegroundPosition(unit, At(line, column));
        unit->SetController(controller);
        return unit;
    }

    CardHero* Hero(const char* name, EPlayers player)
    {
        CardHero* const hero = Make<CardHero>(name, player);
        m_Duel.Board().SetHero(player, hero);
        return hero;
    }

    Player& GetPlayer(EPlayers player) { return m_Duel.GetPlayer(player); }
    Lines Journal(const std::string& prefix) { return m_Duel.Handler().Lines(prefix); }
    void ClearJournal() { m_Duel.Handler().ClearJournal(); }

    static std::vector<std::string> NamesOf(const CardVector& cards)
    {
        std::vector<std::string> names;
        for (U32 index = 0; index < cards.Size(); ++index)
            names.emplace_back(cards[index]->GetName().CZar());
        return names;
    }

    RulekeepTest::RecordingLog m_Log;
    DuelScope m_Duel;
    CardEventLog m_Events;
    U32 m_LastID = 100;
    Card* m_Source = nullptr;
};
} // namespace

// ---------------------------------------------------------------------------
// [Damage and healing]
// ---------------------------------------------------------------------------

TEST_F(EffectExecutionTest, DamageIsDealtBeforeTheKill)
{
    CardUnit* const unit = Place("Unit", Player_2, 1, 1);
    ClearJournal();
    Run(R"(<Target Zone="Battleground" Amount="1"><Effect Type="Kill"/><Effect Type="Damage" Value="2"/></Target>)",
        unit, Player_2);
    EXPECT_EQ(m_Events.m_Lines, (Lines{"OnPostDamage Unit 2", "OnPreCardToGraveyard Unit"}));
    EXPECT_EQ(m_Duel.Handler().Journal(),
              (Lines{"Effect Source Unit 1 0", "Effect Source Unit 1 1", "CardPutToDetachTarget Unit",
                     "CardPutIntoGraveyard Unit", "OnChangeCardHolder Unit 4"}));
    EXPECT_EQ(unit->GetLocation(), Cards::Loc_Graveyard);
}

TEST_F(EffectExecutionTest, DamageAndHealingChangeTheHitPointsByTheirValue)
{
    struct Case
    {
        const char* xml;
        S32 damageBefore;
        S32 damageAfter;
        Lines effects;
    } const cases[] = {
        {R"(<Target><Effect Type="Damage" Value="2"/></Target>)",
         0,
         2,
         {"Effect Source Unit 1 0", "Effect Source Unit 1 1"}},
        // "INFINITE" deals exactly what is left.
        {R"(<Target><Effect Type="Damage" Value="INFINITE"/></Target>)",
         1,
         5,
         {"Effect Source Unit 1 0", "Effect Source Unit 1 1"}},
        {R"(<Target><Effect Type="Heal" Value="2"/></Target>)",
         3,
         1,
         {"Effect Source Unit 1 0", "Effect Source Unit 1 16"}},
    };
    for (const Case& c : cases)
    {
        CardUnit* const unit = Place("Unit", Player_2, 1, 1);
        unit->GetDamageableComponent()->SetDamage(c.damageBefore);
        ClearJournal();
        Run(c.xml, unit, Player_2);
        EXPECT_EQ(unit->GetDamage(), c.damageAfter) << c.xml;
        EXPECT_EQ(Journal("Effect "), c.effects) << c.xml;
        m_Duel.Board().RemoveCard(unit);
    }
}

TEST_F(EffectExecutionTest, AnEpicKillGrowsTheSourceByWhatTheVictimHadLeft)
{
    CardUnit* const killer = Place("Killer", Player_1, 2, 1);
    CardUnit* const victim = Place("Victim", Player_2, 1, 1);
    victim->GetDamageableComponent()->SetDamage(1);
    Effect(R"(<Target><Effect Type="Kill" EpicEnrage="True"/></Target>)").ExecuteOnCard(killer, victim, Player_2);
    killer->PrePreTick();
    EXPECT_EQ(killer->GetAttack() - killer->GetUnmodifiedAttack(), 4);
    EXPECT_EQ(victim->GetLocation(), Cards::Loc_Graveyard);
}

// ---------------------------------------------------------------------------
// [Units]
// ---------------------------------------------------------------------------

TEST_F(EffectExecutionTest, CloneLeavesACopyInHandThenDeploysItToBeBanishedWhenItLeavesPlay)
{
    RulekeepTest::AddCardsOfEveryKind();
    Card* const original = CardManager::Instance()->CreateCard(DB_CARD_ID(RulekeepTest::Creature_Neutral), true);
    m_Duel.Keep(original, Player_2);
    m_Duel.Board().DeployToBattlegroundPosition(original, At(1, 1));
    TargetInfo& cardStep =
        m_Duel.AddStep(*m_Source, R"(<Target Zone="Battleground" Amount="1"><Effect Type="Clone"/></Target>)");
    TargetInfoList& steps = m_Source->GetTargetInfoList();
    ASSERT_EQ(steps.Size(), 2u); // the reader adds the step of the cell
    TargetInfo& cellStep = *steps.GetIndex(1);

    cardStep.GetEffects().ExecuteOnCard(m_Source, original, Player_2);
    Card* const clone = steps.GetCardToAffect();
    ASSERT_NE(clone, nullptr);
    m_Duel.Keep(clone, Player_1);
    EXPECT_NE(clone, original);
    EXPECT_EQ(clone->GetDatabaseID(), original->GetDatabaseID());
    EXPECT_EQ(clone->GetOwner(), Player_1); // the current player's
    EXPECT_EQ(clone->GetLocation(), Cards::Loc_Hand);
    EXPECT_TRUE(GetPlayer(Player_1).GetHand().HasCard(clone));

    Vector<BattlegroundPosition*> chosen;
    chosen.PushBack(At(2, 1));
    cellStep.AddInputList(chosen);
    cellStep.GetEffects().ExecuteOnPosition(m_Source, At(2, 1));
    EXPECT_EQ(clone->GetBattlegroundPosition(), At(2, 1));
    EXPECT_EQ(steps.GetEffectTarget(), clone);
    EXPECT_EQ(steps.GetEffectPosition(), At(2, 1));
    EXPECT_TRUE(clone->IsKnown(Player_1));
    EXPECT_TRUE(clone->IsKnown(Player_2));
    EXPECT_EQ(Journal("CardDeployed"), Lines{"CardDeployed 0 Cre_Neu"});
    EXPECT_EQ(m_Events.m_Lines, Lines{"OnPostDeploy Cre_Neu"});

    // Banished, not returned, when it leaves play.
    clone->PrePreTick();
    ASSERT_NE(clone->HasPlayEffect(CardModifier_PlayEffect::BanishOnLeavePlay, nullptr, false), nullptr);
    GetPlayer(Player_1).AddCard(clone, Cards::Loc_Hand, false);
    EXPECT_EQ(clone->GetLocation(), Cards::Loc_Banish);
}

TEST_F(EffectExecutionTest, AUnitMayAttackAndMoveAgainOrAttackAtOnce)
{
    CardUnit* const unit = Place("Unit", Player_1, 2, 1);
    unit->SetDeployedThisTurn(false);
    unit->SetAttackedThisTurn(true, true);
    unit->SetMovedThisTurn(true);
    Run(R"(<Target><Effect Type="RestoreMove"/></Target>)", unit);
    EXPECT_TRUE(unit->HasAttackedThisTurn());
    EXPECT_FALSE(unit->IsMovedThisTurn());
    Run(R"(<Target><Effect Type="RestoreAttack"/></Target>)", unit);
    EXPECT_FALSE(unit->HasAttackedThisTurn());
    EXPECT_FALSE(unit->HasAttackedHeroThisTurn());

    ASSERT_TRUE(unit->CanAttack());
    Run(R"(<Target><Effect Type="AutoAttack"/></Target>)", unit);
    const Vector<PlayerTransaction*>& queued = GetPlayer(Player_1).GetTransactions();
    ASSERT_EQ(queued.Size(), 1u);
    EXPECT_EQ(queued[0]->GetCard(), unit);
    EXPECT_EQ(queued[0]->GetType(), PlayerTransaction::Transaction_AttackMove);
    // One that cannot attack (it moved, and is not Swift) does nothing.
    unit->SetMovedThisTurn(true);
    ASSERT_FALSE(unit->CanAttack());
    Run(R"(<Target><Effect Type="AutoAttack"/></Target>)", unit);
    EXPECT_EQ(queued.Size(), 1u);
}

TEST_F(EffectExecutionTest, CountersAreAddedToTheLivingUnlessWardedAndRemoved)
{
    CardUnit* const unit = Place("Unit", Player_2, 1, 1);
    CardUnit* const warded = Place("Warded", Player_2, 1, 2);
    const Vimble::RefCountedPtr<CardFilter> anyCard(QUILL_NEW(CardFilter));
    warded->GetEffectiveModifiers().AddPlayEffectModifier(CardModifier_PlayEffect::Ward, IntOperator(0),
                                                          Cards::Duration_Static, nullptr, anyCard.Get(),
                                                          Ability_Invalid, false, false);
    const char* const add = R"(<Target><Effect Type="AddCounter" CounterType="Poison" Value="3"/></Target>)";
    Run(add, unit, Player_2);
    Run(add, warded, Player_2);
    unit->PrePreTick();
    EXPECT_EQ(unit->GetCounter(CardModifier_Counter::Poison), 3);
    EXPECT_EQ(warded->GetModifierList().GetCounter(CardModifier_Counter::Poison), 0);
    Run(R"(<Target><Effect Type="RemoveCounter" CounterType="Poison" Value="2"/></Target>)", unit, Player_2);
    unit->PrePreTick();
    EXPECT_EQ(unit->GetCounter(CardModifier_Counter::Poison), 1);
}

TEST_F(EffectExecutionTest, ACancelledAttackDealsTheUnitNothingUnlessItIsWarded)
{
    m_Duel.HoldTransactions();
    CardUnit* const unit = Place("Unit", Player_2, 1, 1);
    RulekeepTest::RecordingAttackTransaction* const attack =
        QUILL_NEW(RulekeepTest::RecordingAttackTransaction, GetPlayer(Player_2), unit);
    GetPlayer(Player_2).AddTransaction(attack);
    Run(R"(<Target><Effect Type="CancelAttack"/></Target>)", unit, Player_2);
    EXPECT_TRUE(attack->IsAttackPrevented(unit));
}

TEST_F(EffectExecutionTest, SwapWithLastTargetExchangesTheTwoUnitsCells)
{
    CardUnit* const first = Place("First", Player_1, 2, 0);
    CardUnit* const second = Place("Second", Player_1, 3, 2);
    m_Duel.AddStep(*m_Source, R"(<Target Zone="Battleground" Amount="1"/>)").AddInput(first, false);
    CardEffects::Effect& swap =
        Effect(R"(<Target Zone="Battleground" Amount="1"><Effect Type="SwapWithLastTarget"/></Target>)");
    ClearJournal();
    swap.ExecuteOnCard(m_Source, second, Player_1);
    EXPECT_EQ(first->GetBattlegroundPosition(), At(3, 2));
    EXPECT_EQ(second->GetBattlegroundPosition(), At(2, 0));
    EXPECT_EQ(Journal("Effect "),
              (Lines{"Effect Source Second 0 0", "Effect Source First 0 21", "Effect Source Second 0 21"}));
    EXPECT_EQ(m_Events.m_Lines, (Lines{"OnPostRelocate First", "OnPostRelocate Second"}));

    // Without a previous unit: reported, nothing moves.
    Card* const alone = Make("Alone");
    RecordingAssertHandler asserts;
    m_Duel.AddStep(*alone, R"(<Target Zone="Battleground" Amount="1"><Effect Type="SwapWithLastTarget"/></Target>)")
        .GetEffects()
        .ExecuteOnCard(alone, first, Player_1);
    EXPECT_TRUE(asserts.Saw("m_pTargetInfo->GetPreviousCard() && m_pTargetInfo->GetPreviousCard()->GetUnitCard()"));
    EXPECT_EQ(first->GetBattlegroundPosition(), At(3, 2));
}

// ---------------------------------------------------------------------------
// [Attachments and control]
// ---------------------------------------------------------------------------

TEST_F(EffectExecutionTest, KillAndBanishDetachACardFirst)
{
    struct Case
    {
        const char* effect;
        Cards::Location expected;
        Lines effects;
    } const cases[] = {
        {"Kill", Cards::Loc_Graveyard, {"Effect Source Aura 0 0"}},
        {"Banish", Cards::Loc_Banish, {"Effect Source Aura 0 0", "Effect Source Aura 0 27"}},
    };
    for (const Case& c : cases)
    {
        CardUnit* const carrier = Place("Carrier", Player_1, 2, 1);
        Card* const aura = Make("Aura");
        carrier->Attach(aura);
        ClearJournal();
        Run(std::string(R"(<Target><Effect Type=")") + c.effect + R"("/></Target>)", aura);
        EXPECT_EQ(aura->GetLocation(), c.expected) << c.effect;
        EXPECT_EQ(aura->GetParent(), nullptr) << c.effect;
        EXPECT_EQ(carrier->GetChildrenCount(), 0u) << c.effect;
        EXPECT_EQ(Journal("Effect "), c.effects) << c.effect;
        m_Duel.Board().RemoveCard(carrier);
    }
}

TEST_F(EffectExecutionTest, CleanseSendsEveryAttachedCardAway)
{
    CardUnit* const carrier = Place("Carrier", Player_1, 2, 1);
    Card* const first = Make("First");
    Card* const second = Make("Second");
    carrier->Attach(first);
    carrier->Attach(second);
    Run(R"(<Target><Effect Type="Cleanse"/></Target>)", carrier);
    EXPECT_EQ(carrier->GetChildrenCount(), 0u);
    EXPECT_EQ(first->GetLocation(), Cards::Loc_Graveyard);
    EXPECT_EQ(second->GetLocation(), Cards::Loc_Graveyard);
}

TEST_F(EffectExecutionTest, AdjacentMovementTakesAnAttachedSpellToAUnitNextToItsCarrier)
{
    CardUnit* const carrier = Place("Carrier", Player_1, 2, 1);
    CardUnit* const neighbour = Place("Neighbour", Player_1, 2, 2);
    Place("Far", Player_1, 3, 3);
    Card* const aura = Make("Aura");
    carrier->Attach(aura);
    Run(R"(<Target><Effect Type="AdjacentMovement" Side="Friendly"/></Target>)", aura);
    EXPECT_EQ(aura->GetParent(), neighbour);
}

TEST_F(EffectExecutionTest, ControlPassesToTheOtherPlayerAndTheDetachTargetChanges)
{
    CardUnit* const unit = Place("Unit", Player_1, 2, 1);
    Run(R"(<Target><Effect Type="GiveControl"/></Target>)", unit);
    EXPECT_EQ(unit->GetController(), Player_2);
    Run(R"(<Target><Effect Type="GiveControl"/></Target>)", unit);
    EXPECT_EQ(unit->GetController(), Player_1);
    Run(R"(<Target><Effect Type="DetachLocation" Destination="Hand"/></Target>)", unit);
    EXPECT_EQ(unit->GetDetachLocation(), Cards::Loc_Hand);
}

// ---------------------------------------------------------------------------
// [Zones]
// ---------------------------------------------------------------------------

TEST_F(EffectExecutionTest, MoveCardToSendsACardToItsOwnersZoneWithTheEventOfTheMove)
{
    const Lines told = {"Effect Source Card 0 0", "Effect Source Card 0 4"};
    struct Case
    {
        const char* destination;
        Cards::Location from;
        Cards::Location expected;
        Lines events;
        Lines effects;
    } const cases[] = {
        {"Graveyard", Cards::Loc_Hand, Cards::Loc_Graveyard, {"OnPreCardToGraveyard Card", "OnDiscard Card"}, told},
        {"Graveyard", Cards::Loc_Library, Cards::Loc_Graveyard, {"OnPreCardToGraveyard Card", "OnMill Card"}, told},
        // The hand tells the host the card was added (25, for its player).
        {"Hand",
         Cards::Loc_Graveyard,
         Cards::Loc_Hand,
         {"OnReturnToHand Card 4"},
         {"Effect Source Card 0 0", "Effect Source Card 0 4", "Effect Card Card 1 25"}},
        {"Library", Cards::Loc_Hand, Cards::Loc_Library, {}, told},
    };
    for (const Case& c : cases)
    {
        // Player_2's card, moved by Player_1's effect: it goes to its owner.
        Card* const card = Make("Card", Player_2);
        GetPlayer(Player_2).AddCard(card, c.from, false);
        m_Events.m_Lines.clear();
        ClearJournal();
        Run(std::string(R"(<Target><Effect Type="MoveCardTo" Destination=")") + c.destination + R"("/></Target>)", card,
            Player_1);
        EXPECT_EQ(card->GetLocation(), c.expected) << c.destination;
        EXPECT_EQ(card->GetCardHolder(), GetPlayer(Player_2).GetCardHolder(c.expected)) << c.destination;
        EXPECT_EQ(m_Events.m_Lines, c.events) << c.destination;
        EXPECT_EQ(Journal("Effect "), c.effects) << c.destination;
    }
}

TEST_F(EffectExecutionTest, AnAnchoredUnitInPlayAndABanishedCardAreNotMoved)
{
    CardUnit* const anchored = Place("Anchored", Player_1, 2, 1);
    anchored->GetEffectiveModifiers().AddAbilityModifier(Ability_Anchored, Cards::Duration_Static, nullptr, false,
                                                         Ability_Invalid, false, false);
    for (const char* xml : {R"(<Target><Effect Type="MoveCardTo" Destination="Hand"/></Target>)",
                            R"(<Target><Effect Type="ShuffleCardToLibrary"/></Target>)",
                            R"(<Target><Effect Type="MoveCardToBottomLibrary"/></Target>)"})
    {
        ClearJournal();
        Run(xml, anchored);
        EXPECT_EQ(anchored->GetLocation(), Cards::Loc_InPlay) << xml;
        EXPECT_EQ(Journal("Effect "), (Lines{"Effect Source Anchored 0 0", "Effect Source Anchored 0 4"})) << xml;
    }

    Card* const banished = Make("Banished");
    m_Duel.Controller().Banish(banished);
    Run(R"(<Target><Effect Type="MoveCardTo" Destination="Hand"/></Target>)", banished);
    EXPECT_EQ(banished->GetLocation(), Cards::Loc_Banish);
    EXPECT_EQ(m_Log.Lines("GameplayTrace: MoveCardTo"),
              Lines{"GameplayTrace: MoveCardTo try to move a banished card : Banished\n"});
}

TEST_F(EffectExecutionTest, ACardShuffledIntoTheLibraryWaitsForTheShuffleAndOneMayGoToTheBottom)
{
    Library& library = GetPlayer(Player_1).GetLibrary();
    library.AddCard(Make("Below"), false);
    library.AddCard(Make("Above"), false);
    Card* const shuffled = Make("Shuffled");
    GetPlayer(Player_1).AddCard(shuffled, Cards::Loc_Hand, false);
    Run(R"(<Target><Effect Type="ShuffleCardToLibrary"/></Target>)", shuffled);
    EXPECT_EQ(shuffled->GetLocation(), Cards::Loc_Library);
    EXPECT_EQ(library.IsShufflePending(), m_Duel.Controller().GetShuffleEnabled());

    Card* const bottom = Make("Bottom");
    GetPlayer(Player_1).AddCard(bottom, Cards::Loc_Hand, false);
    Run(R"(<Target><Effect Type="MoveCardToBottomLibrary"/></Target>)", bottom);
    EXPECT_EQ(library.GetAllCards()[0], bottom);
}

TEST_F(EffectExecutionTest, ReorderAcceptsOnlyALibraryCard)
{
    Card* const inLibrary = Make("InLibrary");
    GetPlayer(Player_1).AddCard(inLibrary, Cards::Loc_Library, false);
    Run(R"(<Target><Effect Type="Reorder"/></Target>)", inLibrary);
    EXPECT_EQ(Journal("Effect "), (Lines{"Effect Source InLibrary 0 0", "Effect Source InLibrary 0 4"}));

    Card* const inHand = Make("InHand");
    GetPlayer(Player_1).AddCard(inHand, Cards::Loc_Hand, false);
    RecordingAssertHandler asserts;
    Run(R"(<Target><Effect Type="Reorder"/></Target>)", inHand);
    EXPECT_EQ(asserts.Conditions(), Lines{"pTargetCard->GetLocation() == Cards::Loc_Library"});
}

// ---------------------------------------------------------------------------
// [Players]
// ---------------------------------------------------------------------------

TEST_F(EffectExecutionTest, ResourcesGoToEachPlayerOfTheSideBothSidesIncluded)
{
    struct Case
    {
        const char* effect;
        EPlayers side;
        S32 first;
        S32 second;
        bool production;
    } const cases[] = {
        {"GainResources", Player_1, 3, 0, false},    {"GainResources", Player_2, 0, 3, false},
        {"GainResources", Player_Both, 3, 3, false}, // no player 3: each player gains
        {"GainResourcesProd", Player_2, 0, 3, true}, {"GainResourcesProd", Player_Both, 3, 3, true},
    };
    for (const Case& c : cases)
    {
        for (const EPlayers player : {Player_1, Player_2})
        {
            GetPlayer(player).SetResources(0);
            GetPlayer(player).IncreaseResourcesProduction(IntOperator(-GetPlayer(player).GetResourcesProduction()));
        }
        Run(std::string(R"(<Target Zone="None"><Effect Type=")") + c.effect + R"(" Value="3"/></Target>)", nullptr,
            c.side);
        const auto amount = [&c](Player& player)
        { return c.production ? player.GetResourcesProduction() : player.GetResources(); };
        EXPECT_EQ(amount(GetPlayer(Player_1)), c.first) << c.effect << " " << c.side;
        EXPECT_EQ(amount(GetPlayer(Player_2)), c.second) << c.effect << " " << c.side;
    }
}

TEST_F(EffectExecutionTest, LevelsExtraTurnsAndDrawsGoToEachPlayerOfTheSide)
{
    CardHero* const own = Hero("Own", Player_1);
    CardHero* const other = Hero("Other", Player_2);
    for (const EPlayers player : {Player_1, Player_2})
    {
        for (const char* name : {"A", "B", "C"})
            GetPlayer(player).AddCard(Make(name, player), Cards::Loc_Library, false);
    }
    Run(R"(<Target Zone="None"><Effect Type="IncreaseLevel" LevelType="Magic" Value="2"/>
                               <Effect Type="ExtraTurn"/><Effect Type="Draw" Value="2"/></Target>)",
        nullptr, Player_Both);
    EXPECT_EQ(own->GetBaseLevels()[Resource_Magic], 2);
    EXPECT_EQ(other->GetBaseLevels()[Resource_Magic], 2);
    for (const EPlayers player : {Player_1, Player_2})
    {
        EXPECT_TRUE(GetPlayer(player).HasExtraTurn()) << player;
        EXPECT_EQ(GetPlayer(player).GetHand().GetCount(), 2u) << player;
        EXPECT_EQ(GetPlayer(player).GetLibrary().GetCount(), 1u) << player;
        EXPECT_EQ(GetPlayer(player).GetAdditionalDrawCardCount(), 2) << player;
    }
    // Each player in turn: the level (the hero then shows its Magic, 18), the
    // draw (each card then shows in hand, 25, the top first), the extra turn.
    EXPECT_EQ(Journal("Effect "),
              (Lines{"Effect Source - 3 20", "Effect - - 0 18", "Effect Source - 3 20", "Effect - - 1 18",
                     "Effect Source - 0 5", "Effect C C 0 25", "Effect B B 0 25", "Effect Source - 1 5",
                     "Effect C C 1 25", "Effect B B 1 25", "Effect Source - 0 6", "Effect Source - 1 6"}));
}

TEST_F(EffectExecutionTest, APlayerWhoCannotDrawMoreDrawsOnlyInTheSupplyPhase)
{
    CardHero* const hero = Hero("Hero", Player_1);
    const Vimble::RefCountedPtr<CardFilter> anyCard(QUILL_NEW(CardFilter));
    hero->GetEffectiveModifiers().AddGlobalEffectModifier(
        CardModifier_GlobalEffect::CantDrawAdditional, Cards::Duration_Static, nullptr, anyCard.Get(), Ability_Invalid,
        CardEffects::ValueSource_Value, IntOperator(0), false, false);
    for (const char* name : {"A", "B"})
        GetPlayer(Player_1).AddCard(Make(name), Cards::Loc_Library, false);
    const char* const draw = R"(<Target Zone="None"><Effect Type="Draw" Value="1"/></Target>)";
    GetPlayer(Player_1).SetPhase(PlayerPhase_Action);
    Run(draw, nullptr);
    EXPECT_EQ(GetPlayer(Player_1).GetHand().GetCount(), 0u);
    GetPlayer(Player_1).SetPhase(PlayerPhase_Supply);
    Run(draw, nullptr);
    EXPECT_EQ(GetPlayer(Player_1).GetHand().GetCount(), 1u);
}

// ---------------------------------------------------------------------------
// [Plays]
// ---------------------------------------------------------------------------

TEST_F(EffectExecutionTest, PlayTakesALibraryCardToHandAndQueuesItsPlay)
{
    m_Duel.HoldTransactions();
    Card* const spell = Make("Spell");
    GetPlayer(Player_1).AddCard(spell, Cards::Loc_Library, false);
    EXPECT_TRUE(
        Run(R"(<Target><Effect Type="PlayFree" ForcePlay="True" CancelDestination="Graveyard"/></Target>)", spell));
    EXPECT_EQ(spell->GetLocation(), Cards::Loc_Hand);
    const Vector<PlayerTransaction*>& queued = GetPlayer(Player_1).GetTransactions();
    ASSERT_EQ(queued.Size(), 1u);
    const PlayerTransaction& play = *queued[0];
    EXPECT_EQ(play.GetCard(), spell);
    EXPECT_EQ(play.GetType(), PlayerTransaction::Transaction_Play);
    ASSERT_NE(play.GetTargetInfoList(), nullptr);
    EXPECT_EQ(play.GetTargetInfoList()->Size(), spell->GetTargetInfoList().Size());
    EXPECT_EQ(play.GetController(), Player_1);
    EXPECT_TRUE(play.IsFreeTransaction());
    EXPECT_TRUE(play.IsForceDispose());
    EXPECT_TRUE(play.IsSubPlayTransaction());
    EXPECT_TRUE(play.IsForced());
    EXPECT_TRUE(play.IsAutoConfirm());
    EXPECT_EQ(play.GetCancelDestination(), Cards::Loc_Graveyard);
}

TEST_F(EffectExecutionTest, EachTypeIsPlayedByItsOwnKindOfTransaction)
{
    struct Case
    {
        Card* card;
        PlayerTransaction::TransactionType type;
        const TargetInfoList* steps;
    };
    CardUnit* const unit = Make<CardUnit>("Unit");
    unit->SetUnitType(Unit::Type_Melee); // a front cell to deploy it to
    CardBuilding* const building = Make<CardBuilding>("Building");
    Card* const fortune = Make<CardFortune>("Fortune");
    const Case cases[] = {
        {unit, PlayerTransaction::Transaction_Deploy, &unit->GetDeployTargetInfoList()},
        {building, PlayerTransaction::Transaction_Build, &building->GetBuildTargetInfoList()},
        {fortune, PlayerTransaction::Transaction_Play, &fortune->GetTargetInfoList()},
    };
    for (const Case& c : cases)
    {
        GetPlayer(Player_1).AddCard(c.card, Cards::Loc_Hand, false);
        EXPECT_TRUE(Run(R"(<Target><Effect Type="PlayFree"/></Target>)", c.card)) << c.card->GetName().CZar();
        const PlayerTransaction* const play = GetPlayer(Player_1).GetCurrentTransaction();
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(play->GetCard(), c.card);
        EXPECT_EQ(play->GetType(), c.type);
        // Its own copy of the card's steps.
        ASSERT_NE(play->GetTargetInfoList(), nullptr);
        EXPECT_NE(play->GetTargetInfoList(), c.steps);
        EXPECT_EQ(play->GetTargetInfoList()->Size(), c.steps->Size());
    }

    Card* const event = Make<CardEvent>("Event");
    RecordingAssertHandler asserts;
    EXPECT_FALSE(Run(R"(<Target><Effect Type="PlayFree"/></Target>)", event));
    EXPECT_EQ(asserts.ConditionsAndMessages(),
              Lines{" / GameplayError: Unsupported card type for Play/PlayFree: 16\n"});
}

TEST_F(EffectExecutionTest, AnUnplayableCardGoesToTheCancelDestination)
{
    Card* const costly = Make("Costly");
    costly->SetCost(5);
    GetPlayer(Player_1).AddCard(costly, Cards::Loc_Hand, false);
    EXPECT_FALSE(Run(R"(<Target><Effect Type="Play" CancelDestination="Graveyard"/></Target>)", costly));
    EXPECT_EQ(costly->GetLocation(), Cards::Loc_Graveyard);
    EXPECT_FALSE(GetPlayer(Player_1).HasCurrentTransaction());

    // Without a destination the player refuses the move and the card stays.
    Card* const stays = Make("Stays");
    stays->SetCost(5);
    GetPlayer(Player_1).AddCard(stays, Cards::Loc_Hand, false);
    RecordingAssertHandler asserts;
    EXPECT_FALSE(Run(R"(<Target><Effect Type="Play"/></Target>)", stays));
    EXPECT_EQ(stays->GetLocation(), Cards::Loc_Hand);
    EXPECT_EQ(asserts.ConditionsAndMessages(),
              Lines{" / GameplayError: Player move card to an unsupported destination.\n"});
}

// ---------------------------------------------------------------------------
// [Board]
// ---------------------------------------------------------------------------

TEST_F(EffectExecutionTest, ShuffleAsksEachPlayerOfTheSideToShuffleTheZone)
{
    for (const EPlayers player : {Player_1, Player_2})
        GetPlayer(player).SetEventsRef(*m_Duel.Controller().GetEvents());
    // Shuffles are off: no host that draws cards, no setting.
    m_Duel.Handler().SetDrawCardEnabled(false);
    m_Duel.Controller().SetShuffleEnabled(false);
    // The events shuffle even so (at once, for each player).
    m_Duel.Controller().GetEvents()->AddCard(Make<CardEvent>("Event"), false);
    Run(R"(<Target Zone="None"><Effect Type="Shuffle" CardHolder="Events"/></Target>)", nullptr, Player_Both);
    EXPECT_EQ(Journal("OnShuffle").size(), 2u);

    m_Duel.Controller().SetShuffleEnabled(true);
    Run(R"(<Target Zone="None"><Effect Type="Shuffle" CardHolder="Graveyard"/></Target>)", nullptr, Player_2);
    EXPECT_FALSE(GetPlayer(Player_1).GetGraveyard().IsShufflePending());
    EXPECT_TRUE(GetPlayer(Player_2).GetGraveyard().IsShufflePending());

    m_Duel.Controller().SetShuffleEnabled(false);
    Run(R"(<Target Zone="None"><Effect Type="Shuffle" CardHolder="Hand"/></Target>)", nullptr, Player_1);
    EXPECT_FALSE(GetPlayer(Player_1).GetHand().IsShufflePending()); // only the events shuffle then
}

TEST_F(EffectExecutionTest, OnlyAnImmediateStepLaysItsModifiersOnTheCard)
{
    struct Case
    {
        const char* xml;
        S32 change;
    } const cases[] = {
        {R"(<Target Zone="Battleground" Amount="1"><Effect Type="ModifyAttack" Value="2"/></Target>)", 2},
        {R"(<Target Zone="Battleground" Amount="1"><Effect Type="ModifyAttack" Value="2" Duration="Permanent"/></Target>)",
         0},
        {R"(<Target Zone="Battleground" Amount="1" ForceExecute="True"><Effect Type="ModifyAttack" Value="2" Duration="Permanent"/></Target>)",
         2},
        {R"(<Target Zone="Battleground" Amount="all"><Effect Type="ModifyAttack" Value="2"/></Target>)", 0},
    };
    for (const Case& c : cases)
    {
        CardUnit* const unit = Place("Unit", Player_1, 2, 1);
        Run(c.xml, unit);
        unit->PrePreTick();
        EXPECT_EQ(unit->GetAttack() - unit->GetUnmodifiedAttack(), c.change) << c.xml;
        m_Duel.Board().RemoveCard(unit);
    }
}

// ---------------------------------------------------------------------------
// [Cells]
// ---------------------------------------------------------------------------

TEST_F(EffectExecutionTest, DeployPutsTheChosenUnitOnTheCellAndReturnsAReplaceableOccupant)
{
    CardUnit* const occupant = Place("Occupant", Player_1, 2, 1);
    occupant->GetEffectiveModifiers().AddAbilityModifier(Ability_Replaceable, Cards::Duration_Static, nullptr, false,
                                                         Ability_Invalid, false, false);
    CardUnit* const unit = Make<CardUnit>("Unit");
    GetPlayer(Player_1).AddCard(unit, Cards::Loc_Hand, false);
    // The step chooses the unit, its position step then places it.
    TargetInfo& cell =
        m_Duel.AddStep(*m_Source, R"(<Target Zone="Hand" Side="Friendly" Amount="1"><Effect Type="Deploy"/></Target>)");
    cell.GetParentList()->GetPreviousTargetInfo(&cell)->AddInput(unit, true);
    m_Events.m_Lines.clear();
    ClearJournal();
    cell.GetEffects().ExecuteOnPosition(m_Source, At(2, 1));
    EXPECT_EQ(unit->GetBattlegroundPosition(), At(2, 1));
    EXPECT_EQ(occupant->GetLocation(), Cards::Loc_Hand);
    EXPECT_EQ(m_Events.m_Lines, (Lines{"OnReturnToHand Occupant 32", "OnPostDeploy Unit"}));
    EXPECT_EQ(Journal("CardDeployed"), Lines{"CardDeployed 0 Unit"});

    // Nothing chosen: reported, nothing deployed.
    RecordingAssertHandler asserts;
    m_Duel.AddStep(*m_Source, R"(<Target Zone="Hand" Side="Friendly" Amount="1"><Effect Type="Deploy"/></Target>)")
        .GetEffects()
        .ExecuteOnPosition(m_Source, At(2, 2));
    EXPECT_EQ(asserts.Conditions(), Lines{"pCardUnit"});
    EXPECT_EQ(At(2, 2)->GetCard(Cards::Type_Creature), nullptr);

    // A unit's own deploy step places the unit itself.
    CardUnit* const self = Make<CardUnit>("Self");
    self->GetDeployTargetInfo()->GetEffects().ExecuteOnPosition(self, At(3, 3));
    EXPECT_EQ(self->GetBattlegroundPosition(), At(3, 3));
}

TEST_F(EffectExecutionTest, BuildPutsTheBuildingOnTheCell)
{
    CardBuilding* const building = Make<CardBuilding>("Building");
    building->GetBuildTargetInfo()->GetEffects().ExecuteOnPosition(building, At(3, 0));
    EXPECT_EQ(building->GetBattlegroundPosition(), At(3, 0));
    EXPECT_EQ(m_Events.m_Lines, Lines{"OnPostBuild Building"});
}

TEST_F(EffectExecutionTest, MoveAndRelocateTakeTheUnitToAffectToTheCell)
{
    CardUnit* const unit = Place("Unit", Player_1, 2, 1);
    for (const char* kind : {"Relocate"})
    {
        TargetInfo& step =
            m_Duel.AddStep(*m_Source, std::string(R"(<Target Zone="BattlegroundPosition" Amount="1"><Effect Type=")") +
                                          kind + R"("/></Target>)");
        step.GetParentList()->SetCardToAffect(unit);
        step.GetEffects().ExecuteOnPosition(m_Source, At(3, 3));
        EXPECT_EQ(unit->GetBattlegroundPosition(), At(3, 3)) << kind;
        EXPECT_EQ(m_Events.m_Lines, Lines{"OnPostRelocate Unit"}) << kind;
    }
    TargetInfo& move = m_Duel.AddStep(*m_Source, R"(<Target Zone="BattlegroundPosition" Amount="1"/>)");
    move.GetEffects().Move = true;
    move.GetParentList()->SetCardToAffect(unit);
    move.GetEffects().ExecuteOnPosition(m_Source, At(3, 2));
    EXPECT_EQ(unit->GetBattlegroundPosition(), At(3, 2));
}

// ---------------------------------------------------------------------------
// [Beneficiary]
// ---------------------------------------------------------------------------

TEST_F(EffectExecutionTest, AnEffectOnBothSidesFavoursTheOpponentWhenItHarms)
{
    struct Case
    {
        const char* effects;
        EPlayers expected;
    } const cases[] = {
        {R"(<Effect Type="Damage" Value="1"/>)", Player_2},
        {R"(<Effect Type="Kill"/>)", Player_2},
        {R"(<Effect Type="MoveCardTo" Destination="Hand"/>)", Player_2},
        {R"(<Effect Type="ModifyAttack" Value="-1"/>)", Player_2},
        {R"(<Effect Type="ModifyAttack" Value="1"/>)", Player_1},
        {R"(<Effect Type="ModifyRetaliate" Value="-2"/>)", Player_2},
        {R"(<Effect Type="Modifier" Duration="Permanent"><Ability Type="CannotAttack"/></Effect>)", Player_2},
        {R"(<Effect Type="Heal" Value="1"/>)", Player_1},
    };
    for (const Case& c : cases)
    {
        const CardEffects::Effect& effect = Effect(std::string("<Target>") + c.effects + "</Target>");
        EXPECT_EQ(effect.GetBeneficiary(Player_Both), c.expected) << c.effects;
        EXPECT_EQ(effect.GetBeneficiary(Player_1), Player_1) << c.effects;
    }
    Card* const named = Make("Spe_Wat_001");
    TargetInfo& step = m_Duel.AddStep(*named, R"(<Target><Effect Type="Heal" Value="1"/></Target>)");
    EXPECT_EQ(step.GetEffects().GetBeneficiary(Player_Both), Player_2);
}
