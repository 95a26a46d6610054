#include "rulekeep/card/Card.h"

#include "rulekeep/card/CardBuilding.h"
#include "rulekeep/card/CardCondition.h"
#include "rulekeep/card/CardEvent.h"
#include "rulekeep/card/CardFortune.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardTrigger.h"
#include "rulekeep/card/CardTriggerList.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/EffectVariable.h"
#include "rulekeep/card/cardscontainer/CardHolder.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"

#include "support/RecordingAssertHandler.h"
#include "support/RecordingLog.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::RecordingLog;
using RulekeepTest::RulesLibraryScope;
using Vimble::S32;
using Vimble::U32;
using VimbleTest::RecordingAssertHandler;

namespace
{
constexpr U32 GoblinID = 42;

// The host's side: records the cards it is told about.
class RecordingHandler : public QuillCallbackHandler
{
public:
    void CardUpdated(const Card* card) override { m_Updated.push_back(card); }
    void Effect(const Card* source, const Card* target, EPlayers player, E_Effect effect) override
    {
        m_Effects.push_back({source, target, player, effect});
    }
    void OnMoveCardToBattleground(const Card* card) override { m_MovedToBoard.push_back(card); }

    struct EffectRecord
    {
        const Card* source;
        const Card* target;
        EPlayers player;
        E_Effect effect;
    };
    std::vector<const Card*> m_Updated;
    std::vector<EffectRecord> m_Effects;
    std::vector<const Card*> m_MovedToBoard;
};

// A zone that says it is the board, as the board will.
class BoardZone : public CardHolder
{
public:
    BoardZone()
        : CardHolder(Cards::Loc_InPlay, true)
    {
        m_bIsBattleground = true;
    }
};

BattlegroundPosition* const g_PositionA = reinterpret_cast<BattlegroundPosition*>(0x1000);
BattlegroundPosition* const g_PositionB = reinterpret_cast<BattlegroundPosition*>(0x2000);

class CardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameEntity::ResetUniqueIDs();
        GameplayLogger::Instance()->RegisterLogImplementation(&m_Log);
    }

    // A creature template with everything a card owns: hit points, a trigger
    // with one step, a step, a playability condition, an ongoing condition
    // and two variables. The registry owns it.
    CardUnit* AddGoblinTemplate()
    {
        CardUnit* const goblin = QUILL_NEW(CardUnit, GP_CARD_ID(GoblinID), "Cre_Gob_001");
        goblin->SetDisplayName("Goblin");
        goblin->SetTemplateCard(goblin);
        goblin->GetDamageableComponent()->SetBaseMaxHP(5);
        goblin->GetTargetInfoList().PushBack(QUILL_NEW(TargetInfo, goblin));
        TargetInfoList triggerSteps;
        triggerSteps.PushBack(QUILL_NEW(TargetInfo, goblin));
        CardTriggerList*& triggers = goblin->GetTriggerListRef();
        triggers = QUILL_NEW(CardTriggerList, goblin);
        triggers->AddTrigger(TriggerType_OnTurnBegin, triggerSteps, Targets::Side_Friendly, Damage::All, Damage::None,
                             nullptr, false, false);
        goblin->AddPlayabilityCondition(QUILL_NEW(CardCondition, goblin));
        goblin->SetOngoingCondition(QUILL_NEW(CardCondition, goblin));
        goblin->SetVariable(0, QUILL_NEW(EffectVariable));
        goblin->SetVariable(7, QUILL_NEW(EffectVariable));
        CardManager::Instance()->AddTemplateCard(goblin);
        return goblin;
    }

    RecordingLog m_Log;
    RulesLibraryScope m_Rules;
};
} // namespace

TEST_F(CardTest, ACardFromTheCardDataStartsAtItsDefaults)
{
    const CardSpell card(GP_CARD_ID(7), "Spe_Fir_001");
    EXPECT_EQ(card.GetPriority(), GameEntity::Priority_Card);
    EXPECT_EQ(card.GetUniqueID(), 1u);
    EXPECT_EQ(card.GetClientSideUniqueID(), card.GetUniqueID());
    EXPECT_EQ(card.GetGameplayID(), GP_CARD_ID(7));
    EXPECT_STREQ(card.GetName().CZar(), "Spe_Fir_001");
    EXPECT_EQ(card.GetDatabaseID().GetValue(), 0xFFFFFFFFu);
    EXPECT_EQ(card.GetRarity(), Cards::Rarity_NotPlayable);
    EXPECT_FALSE(card.IsDeckable());
    // A spell is of no faction; every other card starts Neutral.
    EXPECT_EQ(card.GetFaction(), Cards::Faction_Factionless);
    EXPECT_EQ(card.GetOwner(), Player_Invalid);
    EXPECT_EQ(card.GetController(), Player_Invalid);
    EXPECT_EQ(card.GetLastOption(), -1);
    EXPECT_EQ(card.GetZone(), Zones::Zone_Unknown);
    EXPECT_EQ(card.GetDetachLocation(), Cards::Loc_Graveyard);
    EXPECT_EQ(card.GetOngoingDuration(), Cards::Duration_Immediate);
    EXPECT_EQ(card.GetLastCardHolderChange(), -1);
    EXPECT_EQ(card.GetLocation(), Cards::Loc_None);
    EXPECT_EQ(card.GetModifierList().GetCard(), &card);
    EXPECT_EQ(card.GetModifierList().GetParent(), &card);
    EXPECT_FALSE(card.GetEffectiveModifiers().GetExpireOnEvents());
    EXPECT_TRUE(card.IsCardBeRevealed());
    EXPECT_FALSE(card.IsActive());
}

TEST_F(CardTest, ATemplateIsTracedWhenItBecomesItsOwnTemplate)
{
    CardUnit* const goblin = AddGoblinTemplate();
    EXPECT_TRUE(goblin->IsTemplateCard());
    ASSERT_EQ(m_Log.Lines().size(), 1u);
    EXPECT_EQ(m_Log.Lines()[0],
              "GameplayTrace: Creating Card Template: Goblin.  GameEntityUniqueID: 1, TemplateID: 42, "
              "DatabaseID: 4294967295\n");
}

TEST_F(CardTest, AnInstanceFromATemplateSharesNothingItOwns)
{
    CardUnit* const goblin = AddGoblinTemplate();
    CardManager::Instance()->Init(".");
    const DB_CARD_ID databaseID = CardManager::GetDatabaseIDFromGameplayID(GP_CARD_ID(GoblinID), 2, true);
    Card* const instance = CardManager::Instance()->CreateCardInstance(databaseID, true);
    ASSERT_NE(instance, nullptr);

    EXPECT_EQ(instance->GetUniqueID(), 10001u);
    EXPECT_EQ(instance->GetClientSideUniqueID(), 10001u);
    EXPECT_EQ(instance->GetDatabaseID(), databaseID);
    EXPECT_EQ(instance->GetTemplateCard(), goblin);
    EXPECT_FALSE(instance->IsTemplateCard());
    EXPECT_STREQ(instance->GetDisplayName().CZar(), "Goblin");
    EXPECT_EQ(m_Log.Lines().back(), "GameplayTrace: Creating Card Instance: Goblin.  GameEntityUniqueID: 10001, "
                                    "TemplateID: 42, DatabaseID: 268566570\n");

    // Active with the parts that hear game events.
    GameEntityManager& entities = *GameEntityManager::Instance();
    EXPECT_TRUE(entities.IsRegisteredEntity(instance));
    EXPECT_TRUE(entities.IsRegisteredEntity(&instance->GetModifierList()));
    EXPECT_TRUE(entities.IsRegisteredEntity(instance->GetDamageableComponent()));
    EXPECT_FALSE(entities.IsRegisteredEntity(&instance->GetEffectiveModifiers()));

    // Its own parts, bound to it.
    EXPECT_EQ(instance->GetModifierList().GetCard(), instance);
    EXPECT_EQ(instance->GetEffectiveModifiers().GetCard(), instance);
    ASSERT_NE(instance->GetDamageableComponent(), nullptr);
    EXPECT_NE(instance->GetDamageableComponent(), goblin->GetDamageableComponent());
    EXPECT_EQ(instance->GetDamageableComponent()->GetCard(), instance);
    EXPECT_EQ(instance->GetMaxHP(), 5);
    ASSERT_EQ(instance->GetTargetInfoList().Size(), 1u);
    EXPECT_NE(instance->GetTargetInfoList().GetIndex(0), goblin->GetTargetInfoList().GetIndex(0));
    EXPECT_EQ(instance->GetTargetInfoList().GetIndex(0)->GetCard(), instance);
    EXPECT_EQ(instance->GetTargetInfoList().GetCardToAffect(), instance);
    const CardTriggerList* const triggers = instance->GetTriggerList();
    ASSERT_NE(triggers, nullptr);
    EXPECT_NE(triggers, goblin->GetTriggerList());
    EXPECT_EQ(triggers->GetCard(), instance);
    ASSERT_EQ(triggers->GetTriggers().Size(), 1u);
    EXPECT_EQ(triggers->GetTriggers()[0]->GetOwnerList(), triggers);
    EXPECT_EQ(triggers->GetTriggers()[0]->GetTargetInfos().GetIndex(0)->GetCard(), instance);
    ASSERT_EQ(instance->GetPlayabilityConditions().Size(), 1u);
    EXPECT_NE(instance->GetPlayabilityConditions()[0], goblin->GetPlayabilityConditions()[0]);
    EXPECT_EQ(instance->GetPlayabilityConditions()[0]->GetCard(), instance);
    ASSERT_NE(instance->GetOngoingCondition(), nullptr);
    EXPECT_NE(instance->GetOngoingCondition(), goblin->GetOngoingCondition());
    EXPECT_EQ(instance->GetOngoingCondition()->GetCard(), instance);
    for (const U32 slot : {0u, 7u})
    {
        ASSERT_NE(instance->GetVariable(slot), nullptr);
        EXPECT_NE(instance->GetVariable(slot), goblin->GetVariable(slot));
        EXPECT_EQ(instance->GetVariable(slot)->GetCard(), instance);
    }
    EXPECT_EQ(instance->GetVariable(3), nullptr);

    // The registry's templates go; the instance stays whole.
    CardManager::Instance()->Uninit();
    EXPECT_EQ(instance->GetTriggerList()->GetTriggers()[0]->GetOwnerList(), instance->GetTriggerList());
    EXPECT_EQ(instance->GetMaxHP(), 5);
    QUILL_DELETE(instance);
}

TEST_F(CardTest, AnUnknownDatabaseIdCreatesNoCard)
{
    AddGoblinTemplate();
    CardManager::Instance()->Init(".");
    const U32 entitiesBefore = GameEntityManager::Instance()->GetEntities().Size();
    RecordingAssertHandler asserts;
    EXPECT_EQ(CardManager::Instance()->CreateCardInstance(DB_CARD_ID(GoblinID + 1), true), nullptr);
    EXPECT_EQ(CardManager::Instance()->CreateCardInstance(DB_CARD_ID(), true), nullptr);
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"IsValidID(databaseID)", "IsValidID(databaseID)"}));
    EXPECT_EQ(GameEntityManager::Instance()->GetEntities().Size(), entitiesBefore);
}

TEST_F(CardTest, AUniqueIdFromOutsideIsCheckedBeforeUse)
{
    const CardFortune card(GP_CARD_ID(3), "For_Neu_001");
    const GameEntity zone;
    EXPECT_EQ(Card::GetCardFromUniqueID(card.GetUniqueID()), &card);

    RecordingAssertHandler asserts;
    for (const U32 id : {zone.GetUniqueID(), 999999u, 0u})
        EXPECT_EQ(Card::GetCardFromUniqueID(id), nullptr);
    ASSERT_EQ(asserts.Count(), 3u);
    EXPECT_EQ(asserts.Records()[1].message, "GameplayError: No card has the unique id 999999\n");
}

TEST_F(CardTest, ResetReturnsTheCardToItsPrintedState)
{
    AddGoblinTemplate();
    CardManager::Instance()->Init(".");
    Card* const goblin = CardManager::Instance()->CreateCardInstance(DB_CARD_ID(GoblinID), false);
    CardSpell spell(GP_CARD_ID(8), "Spe_Fir_002");
    goblin->GetDamageableComponent()->SetBaseMaxHP(9);
    goblin->GetDamageableComponent()->SetDamage(4);
    goblin->SetUsed();
    goblin->SetSelected(true);
    goblin->SetLastOption(2);
    goblin->Attach(&spell);
    goblin->GetTargetInfoList().GetIndex(0)->SetReady();
    goblin->GetUnitCard()->GetDeployTargetInfoList().SetCardToAffect(nullptr);

    goblin->ResetCard();
    EXPECT_EQ(goblin->GetMaxHP(), 5);
    EXPECT_EQ(goblin->GetDamage(), 0);
    EXPECT_EQ(goblin->GetDamageableComponent()->GetTotalDamageReceived(), 4);
    EXPECT_FALSE(goblin->IsUsed());
    EXPECT_FALSE(goblin->GetSelected());
    EXPECT_EQ(goblin->GetChildrenCount(), 0u);
    EXPECT_FALSE(spell.IsAttached());
    EXPECT_EQ(spell.GetLastKnownParent(), goblin);
    EXPECT_FALSE(goblin->GetTargetInfoList().GetIndex(0)->IsReady());
    EXPECT_EQ(goblin->GetUnitCard()->GetDeployTargetInfoList().GetCardToAffect(), goblin);
    // The option of the play is not part of the printed state.
    EXPECT_EQ(goblin->GetLastOption(), 2);
    QUILL_DELETE(goblin);
}

TEST_F(CardTest, TheLastOptionIsSavedOneDeep)
{
    struct Case
    {
        const char* steps; // 'p' pushes the next value, 'o' pops
        S32 lastOption;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"p", 10, {}},
        {"po", -1, {}},
        {"pp", 11, {"m_iPushedLastOption==CLastOptionPop"}},
        {"ppo", 10, {"m_iPushedLastOption==CLastOptionPop"}},
        {"o", -2, {"m_iPushedLastOption!=CLastOptionPop"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.steps);
        const CardEvent card(GP_CARD_ID(9), "Eve_Neu_001");
        RecordingAssertHandler asserts;
        S32 next = 10;
        for (const char* step = c.steps; *step != '\0'; ++step)
        {
            if (*step == 'p')
                card.PushLastOption(next++);
            else
                card.PopLastOption();
        }
        EXPECT_EQ(card.GetLastOption(), c.lastOption);
        EXPECT_EQ(asserts.Conditions(), c.reports);
    }
}

TEST_F(CardTest, AZoneChangeIsStampedWithTheTurn)
{
    CardFortune card(GP_CARD_ID(4), "For_Neu_002");
    CardHolder hand(Cards::Loc_Hand, true);
    CardHolder graveyard(Cards::Loc_Graveyard, true);
    Quill::Instance()->SetActivePlayer(Player_2, false);
    Quill::Instance()->SetActivePlayer(Player_1, false);

    card.SetCardHolder(&hand);
    EXPECT_EQ(card.GetLastCardHolderChange(), 2);
    EXPECT_EQ(card.GetLocation(), Cards::Loc_Hand);
    Quill::Instance()->SetActivePlayer(Player_2, false);
    RecordingAssertHandler asserts;
    card.SetCardHolder(&hand);
    EXPECT_EQ(card.GetLastCardHolderChange(), 2);

    card.SetCardHolder(&graveyard);
    // Both times the card still named a zone.
    EXPECT_EQ(asserts.Conditions(),
              (std::vector<std::string>{"pCardHolder==0 || m_pCardHolder==0", "pCardHolder==0 || m_pCardHolder==0"}));
    EXPECT_EQ(card.GetCardHolder(), &graveyard);
    EXPECT_EQ(card.GetLastCardHolderChange(), 3);
    card.SetCardHolder(nullptr);
    EXPECT_EQ(card.GetLocation(), Cards::Loc_None);
}

TEST_F(CardTest, TheKindOfACardGivesItsViewAndItsText)
{
    const CardHero hero(GP_CARD_ID(1), "Her_001");
    const CardUnit unit(GP_CARD_ID(2), "Cre_001");
    const CardSpell spell(GP_CARD_ID(3), "Spe_001");
    const CardFortune fortune(GP_CARD_ID(4), "For_001");
    const CardEvent event(GP_CARD_ID(5), "Eve_001");
    const CardBuilding building(GP_CARD_ID(6), "Bui_001");
    struct Case
    {
        const Card* card;
        const char* type;
        const void* view;
        bool hasHitPoints;
    };
    const Case cases[] = {
        {&hero, "Hero", hero.GetHeroCard(), true},      {&unit, "Unit", unit.GetUnitCard(), true},
        {&spell, "Spell", spell.GetSpellCard(), false}, {&fortune, "Fortune", fortune.GetFortuneCard(), false},
        {&event, "Event", event.GetEventCard(), false}, {&building, "Building", building.GetBuildingCard(), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        EXPECT_STREQ(c.card->GetTypeString(), c.type);
        EXPECT_EQ(c.view, c.card);
        EXPECT_EQ(c.card->GetDamageableComponent() != nullptr, c.hasHitPoints);
        const int views = (c.card->GetHeroCard() != nullptr) + (c.card->GetUnitCard() != nullptr) +
                          (c.card->GetSpellCard() != nullptr) + (c.card->GetFortuneCard() != nullptr) +
                          (c.card->GetEventCard() != nullptr) + (c.card->GetBuildingCard() != nullptr);
        EXPECT_EQ(views, 1);
    }
}

TEST_F(CardTest, ASpellNamesItsSchoolAndOtherCardsTheirFaction)
{
    CardSpell spell(GP_CARD_ID(3), "Spe_001");
    spell.SetSchool(Cards::School_Fire);
    CardUnit unit(GP_CARD_ID(2), "Cre_001");
    EXPECT_STREQ(spell.GetFactionSchool(), "Fire");
    EXPECT_STREQ(unit.GetFactionSchool(), "Neutral");
}

TEST_F(CardTest, AnAttachedCardStandsWhereItsCarrierStands)
{
    CardUnit carrier(GP_CARD_ID(2), "Cre_001");
    CardSpell spell(GP_CARD_ID(3), "Spe_001");
    RecordingHandler host;
    Quill::Instance()->SetCallbackHandler(&host);
    carrier.SetBattlegroundPosition(g_PositionA);
    spell.SetBattlegroundPosition(g_PositionB);

    carrier.Attach(&spell);
    EXPECT_TRUE(spell.IsAttached());
    EXPECT_EQ(spell.GetParent(), &carrier);
    EXPECT_EQ(carrier.GetChild(0), &spell);
    EXPECT_EQ(spell.GetBattlegroundPosition(), g_PositionA);
    EXPECT_EQ(host.m_MovedToBoard, std::vector<const Card*>{&spell});

    carrier.Detach(&spell);
    EXPECT_FALSE(spell.IsAttached());
    EXPECT_EQ(spell.GetLastKnownParent(), &carrier);
    EXPECT_EQ(spell.GetBattlegroundPosition(), g_PositionB);
    spell.SetBattlegroundPosition(nullptr);
    EXPECT_EQ(spell.GetPreviousBattlegroundPosition(), g_PositionB);

    RecordingAssertHandler asserts;
    carrier.Detach(&spell);
    EXPECT_EQ(asserts.Conditions(),
              (std::vector<std::string>{"pChildCard->IsAttached()", "pChildCard->m_pParent == this", "bFound"}));
}

TEST_F(CardTest, AGlobalCardLiesOnTheBoardWithoutAPosition)
{
    BoardZone board;
    CardHolder hand(Cards::Loc_Hand, true);
    CardFortune fortune(GP_CARD_ID(4), "For_001");
    CardHero hero(GP_CARD_ID(1), "Her_001");
    CardUnit unit(GP_CARD_ID(2), "Cre_001");
    fortune.SetCardHolder(&board);
    hero.SetCardHolder(&board);
    unit.SetCardHolder(&board);
    unit.SetBattlegroundPosition(g_PositionA);
    EXPECT_TRUE(fortune.IsGlobalCard());
    EXPECT_FALSE(hero.IsGlobalCard());
    EXPECT_FALSE(unit.IsGlobalCard());
    fortune.SetCardHolder(nullptr);
    fortune.SetCardHolder(&hand);
    EXPECT_FALSE(fortune.IsGlobalCard());
}

TEST_F(CardTest, APriorityStampReachesTheCardsOwnTriggerLists)
{
    CardSpell card(GP_CARD_ID(3), "Spe_001");
    card.GetTriggerListRef() = QUILL_NEW(CardTriggerList, &card);
    CardTriggerList* const dynamic = QUILL_NEW(CardTriggerList, &card);
    CardTriggerList* const injected = QUILL_NEW(CardTriggerList, &card);
    card.AddDynamicTriggerList(dynamic);
    card.AddInjectedTriggerList(injected);
    card.SetPriorityStamp(17);
    EXPECT_EQ(card.GetPriorityStamp(), 17u);
    EXPECT_EQ(card.GetTriggerList()->GetPriorityStamp(), 17u);
    EXPECT_EQ(dynamic->GetPriorityStamp(), 17u);
    EXPECT_EQ(injected->GetPriorityStamp(), CardTriggerList::NoPriorityStamp);
}

TEST_F(CardTest, LeavingPlayDropsTheDynamicTriggerListsUnlessTheTransactionKeepsTheCard)
{
    CardSpell kept(GP_CARD_ID(3), "Spe_001");
    CardSpell gone(GP_CARD_ID(4), "Spe_002");
    for (CardSpell* card : {&kept, &gone})
    {
        card->AddDynamicTriggerList(QUILL_NEW(CardTriggerList, card));
        card->SetLastOption(1);
    }
    Quill::Instance()->AddRemovedCard(&kept);
    kept.OutOfPlay();
    gone.OutOfPlay();
    EXPECT_EQ(kept.GetDynamicTriggerLists().Size(), 1u);
    EXPECT_EQ(gone.GetDynamicTriggerLists().Size(), 0u);
    EXPECT_EQ(kept.GetLastOption(), -1);
    EXPECT_EQ(gone.GetLastOption(), -1);
}

TEST_F(CardTest, TheHostHearsOfEachChangeOnce)
{
    RecordingHandler host;
    Quill::Instance()->SetCallbackHandler(&host);
    CardSpell card(GP_CARD_ID(3), "Spe_001");
    card.CheckForUpdate(); // a new card is marked changed
    card.CheckForUpdate();
    card.SetLastOption(3);
    card.SetLastOption(3);
    card.CheckForUpdate();
    EXPECT_EQ(host.m_Updated, (std::vector<const Card*>{&card, &card}));
}

TEST_F(CardTest, EveryCardThatHearsOfADeploymentShowsItForItsController)
{
    RecordingHandler host;
    Quill::Instance()->SetCallbackHandler(&host);
    CardSpell watcher(GP_CARD_ID(3), "Spe_001");
    CardUnit deployed(GP_CARD_ID(2), "Cre_001");
    watcher.SetController(Player_2);
    watcher.SetActive(true);
    GameEntityManager::Instance()->OnPostDeploy(&deployed);
    ASSERT_EQ(host.m_Effects.size(), 1u);
    EXPECT_EQ(host.m_Effects[0].source, &deployed);
    EXPECT_EQ(host.m_Effects[0].target, &deployed);
    EXPECT_EQ(host.m_Effects[0].player, Player_2);
    EXPECT_EQ(host.m_Effects[0].effect, Effect_UnitDeployed);
}

TEST_F(CardTest, TheTurnBeginClearsWhatCountsPerTurn)
{
    CardUnit unit(GP_CARD_ID(2), "Cre_001");
    unit.SetUsed();
    unit.SetDeployedThisTurn(true);
    unit.SetActive(true);
    GameEntityManager::Instance()->OnTurnBegin(0);
    EXPECT_FALSE(unit.IsUsed());
    EXPECT_FALSE(unit.IsDeployedThisTurn());
}

TEST_F(CardTest, TheEffectiveModifiersStartEachStepAsTheOwnListAndShowWhenTheyChange)
{
    CardUnit unit(GP_CARD_ID(2), "Cre_001");
    CardHolder hand(Cards::Loc_Hand, true);
    unit.SetCardHolder(&hand);
    unit.SetCost(4);
    unit.GetRefLevels() = Cards::Level(1, 0, 2);
    unit.SetActive(true);
    RecordingHandler host;
    Quill::Instance()->SetCallbackHandler(&host);
    unit.CheckForUpdate();
    host.m_Updated.clear();

    GameEntityManager& entities = *GameEntityManager::Instance();
    EXPECT_TRUE(unit.GetEffectiveModifiers() != unit.GetModifierList());
    entities.PrePreTick();
    EXPECT_TRUE(unit.GetEffectiveModifiers() == unit.GetModifierList());
    entities.PostTick();
    EXPECT_TRUE(unit.GetInfo().GetModifiers() == unit.GetEffectiveModifiers());
    EXPECT_EQ(unit.GetInfo().GetCost(), 4);
    EXPECT_EQ(unit.GetInfo().GetMight(), 1);
    EXPECT_EQ(unit.GetInfo().GetMovement(), 2);
    unit.CheckForUpdate();
    EXPECT_EQ(host.m_Updated, std::vector<const Card*>{&unit});
}

TEST_F(CardTest, CardsAreOrderedForTheHost)
{
    CardHero hero(GP_CARD_ID(50), "Her_001");
    CardUnit unitLow(GP_CARD_ID(20), "Cre_020");
    CardUnit unitHigh(GP_CARD_ID(21), "Cre_021");
    CardUnit unitQuorin(GP_CARD_ID(5), "Cre_005");
    CardSpell spellOfSet5(GP_CARD_ID(1), "Spe_001");
    unitQuorin.SetFaction(Cards::Faction_Quorin);
    spellOfSet5.SetDatabaseId(CardManager::GetDatabaseIDFromGameplayID(GP_CARD_ID(1), 5, false));
    for (Card* card : std::initializer_list<Card*>{&hero, &unitLow, &unitHigh, &unitQuorin})
        card->SetDatabaseId(CardManager::GetDatabaseIDFromGameplayID(card->GetGameplayID(), 1, false));

    struct Case
    {
        const Card* before;
        const Card* after;
    };
    const Case cases[] = {
        {&hero, &unitLow},           // type
        {&unitLow, &unitHigh},       // gameplay id
        {&unitHigh, &unitQuorin},    // faction before gameplay id
        {&unitQuorin, &spellOfSet5}, // set 5 apart, after set 1
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.before->GetName().CZar());
        EXPECT_TRUE(*c.before < *c.after);
        EXPECT_FALSE(*c.after < *c.before);
    }
    EXPECT_FALSE(unitLow < unitLow);
}
