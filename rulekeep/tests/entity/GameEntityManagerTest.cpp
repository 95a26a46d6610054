#include "rulekeep/entity/GameEntityManager.h"

#include "rulekeep/card/CardSpell.h"
#include "rulekeep/entity/GameEntity.h"
#include "rulekeep/log/QuillException.h"
#include "rulekeep/quill/Quill.h"

#include "support/RecordingAssertHandler.h"
#include "support/RecordingEntity.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <memory>

using RulekeepTest::Journal;
using RulekeepTest::Only;
using RulekeepTest::RecordingEntity;
using RulekeepTest::RulesLibraryScope;
using Vimble::S32;
using Vimble::U32;
using VimbleTest::RecordingAssertHandler;

namespace
{
constexpr U32 NoStamp = GameEntity::NoPriorityStamp;

class GameEntityManagerTest : public ::testing::Test
{
protected:
    GameEntityManager& Entities() { return *GameEntityManager::Instance(); }

    bool NothingPending()
    {
        return Entities().GetEntitiesToAdd().IsEmpty() && Entities().GetEntitiesToRemove().IsEmpty();
    }

    RulesLibraryScope m_Rules;
    Journal m_Journal;
};
} // namespace

TEST_F(GameEntityManagerTest, BroadcastsGoByPriorityThenStampThenParentThenId)
{
    struct Case
    {
        const char* name;
        S32 priority;
        U32 stamp;
        int parent; // index of an earlier case, or -1
    };
    // In the order of construction (so of unique ids) and of registration.
    const Case cases[] = {
        {"rule", 130, NoStamp, -1},          {"card_unstamped", 100, NoStamp, -1}, {"card_stamp7", 100, 7, -1},
        {"card_stamp3", 100, 3, -1},         {"zone_first", 120, NoStamp, -1},     {"player", 110, NoStamp, -1},
        {"list_of_stamp7", 110, NoStamp, 2}, {"list_of_stamp3", 110, NoStamp, 3},  {"zone_second", 120, NoStamp, -1},
    };
    std::vector<std::unique_ptr<RecordingEntity>> entities;
    for (const Case& c : cases)
    {
        entities.push_back(std::make_unique<RecordingEntity>(c.name, m_Journal, c.priority));
        entities.back()->SetPriorityStamp(c.stamp);
        if (c.parent >= 0)
            entities.back()->SetParent(entities[static_cast<size_t>(c.parent)].get());
        entities.back()->SetActive(true);
    }

    Entities().Tick();
    // Lists follow the order of their parents and go before the entity of
    // the same priority and stamp that has no parent.
    EXPECT_EQ(Only(m_Journal, ".Tick"),
              (Journal{"card_stamp3.Tick", "card_stamp7.Tick", "card_unstamped.Tick", "list_of_stamp3.Tick",
                       "list_of_stamp7.Tick", "player.Tick", "zone_first.Tick", "zone_second.Tick", "rule.Tick"}));
}

TEST_F(GameEntityManagerTest, ABroadcastIsBracketedByStartAndStopIteratingButPrePreTickIsNot)
{
    RecordingEntity first("first", m_Journal, 100);
    RecordingEntity second("second", m_Journal, 110);
    first.SetActive(true);
    second.SetActive(true);

    Entities().Tick();
    EXPECT_EQ(m_Journal,
              (Journal{"first.Start", "second.Start", "first.Tick", "second.Tick", "first.Stop", "second.Stop"}));
    m_Journal.clear();
    Entities().PrePreTick();
    EXPECT_EQ(m_Journal, (Journal{"first.PrePreTick", "second.PrePreTick"}));
    EXPECT_FALSE(Entities().IsIterating());
}

TEST_F(GameEntityManagerTest, DeactivatingAndReactivatingInOneBroadcastLeavesNothingPending)
{
    RecordingEntity actor("actor", m_Journal);
    RecordingEntity toggled("toggled", m_Journal);
    GameEntity newcomer;
    actor.SetActive(true);
    toggled.SetActive(true);
    actor.m_OnTick = [&]
    {
        toggled.SetActive(false);
        toggled.SetActive(true);
        newcomer.SetActive(true);
        newcomer.SetActive(false);
        EXPECT_TRUE(NothingPending());
    };

    Entities().Tick();
    EXPECT_TRUE(NothingPending());
    EXPECT_TRUE(Entities().IsRegisteredEntity(&toggled));
    EXPECT_TRUE(toggled.IsActive());
    EXPECT_FALSE(Entities().IsRegisteredEntity(&newcomer));
    EXPECT_EQ(Only(m_Journal, ".Tick"), (Journal{"actor.Tick", "toggled.Tick"}));
}

TEST_F(GameEntityManagerTest, AnEntityActivatedInABroadcastJoinsAfterItEnds)
{
    RecordingEntity actor("actor", m_Journal, 130);
    RecordingEntity late("late", m_Journal, 100);
    actor.SetActive(true);
    actor.m_OnTick = [&]
    {
        late.SetActive(true);
        Entities().PostTick(); // nested: the newcomer is not in it either
        EXPECT_FALSE(Entities().IsRegisteredEntity(&late));
    };

    Entities().Tick();
    EXPECT_EQ(m_Journal,
              (Journal{"actor.Start", "actor.Tick", "actor.Start", "actor.PostTick", "actor.Stop", "actor.Stop"}));
    EXPECT_TRUE(Entities().IsRegisteredEntity(&late));
    actor.m_OnTick = nullptr;
    m_Journal.clear();
    Entities().Tick();
    EXPECT_EQ(Only(m_Journal, ".Tick"), (Journal{"late.Tick", "actor.Tick"}));
}

TEST_F(GameEntityManagerTest, WhileTheGameRunsARemovalWaitsForTheEndOfTheNextBroadcast)
{
    RecordingEntity leaving("leaving", m_Journal);
    leaving.SetActive(true);
    Quill::Instance()->SetStarted(true);

    leaving.SetActive(false);
    EXPECT_TRUE(Entities().IsRegisteredEntity(&leaving));
    Entities().Tick();
    EXPECT_EQ(m_Journal, (Journal{"leaving.Start", "leaving.Tick", "leaving.Stop"}));
    EXPECT_FALSE(Entities().IsRegisteredEntity(&leaving));
    EXPECT_TRUE(NothingPending());
}

TEST_F(GameEntityManagerTest, OutsideAGameAndABroadcastARemovalIsImmediate)
{
    GameEntity entity;
    entity.SetActive(true);
    entity.SetActive(false);
    EXPECT_FALSE(Entities().IsRegisteredEntity(&entity));
    EXPECT_TRUE(NothingPending());
}

TEST_F(GameEntityManagerTest, AnEntityHeldByTheOpenTransactionStaysRegistered)
{
    CardSpell card(GP_CARD_ID(7), "Held");
    GameEntity modifiers;
    modifiers.SetParent(&card);
    modifiers.SetActive(true);
    Quill::Instance()->SetStarted(true);
    Quill::Instance()->AddRemovedCard(&card);

    modifiers.SetActive(false);
    Entities().Tick();
    EXPECT_TRUE(Entities().IsRegisteredEntity(&modifiers));
    EXPECT_EQ(Entities().GetEntitiesToRemove().Size(), 1u);
}

TEST_F(GameEntityManagerTest, AChangeOfPriorityInABroadcastWaitsForTheNextOne)
{
    RecordingEntity first("first", m_Journal, 100);
    RecordingEntity second("second", m_Journal, 110);
    first.SetActive(true);
    second.SetActive(true);
    first.m_OnTick = [&]
    {
        first.SetPriority(120);
        EXPECT_EQ(first.GetPriority(), 120);
        Entities().PostTick();
    };

    Entities().Tick();
    EXPECT_EQ(Only(m_Journal, "Tick"), (Journal{"first.Tick", "first.PostTick", "second.PostTick", "second.Tick"}));
    first.m_OnTick = nullptr;
    m_Journal.clear();
    Entities().Tick();
    EXPECT_EQ(Only(m_Journal, ".Tick"), (Journal{"second.Tick", "first.Tick"}));
}

TEST_F(GameEntityManagerTest, ABroadcastFromTheLastStopIteratingStillDefersItsChanges)
{
    RecordingEntity actor("actor", m_Journal);
    RecordingEntity late("late", m_Journal);
    actor.SetActive(true);
    bool nested = false;
    actor.m_OnStop = [&]
    {
        if (nested)
            return;
        nested = true;
        late.SetActive(true);
        Entities().PostTick();
        EXPECT_FALSE(Entities().IsRegisteredEntity(&late));
    };

    Entities().Tick();
    EXPECT_TRUE(Entities().IsRegisteredEntity(&late));
    EXPECT_EQ(Only(m_Journal, "PostTick"), (Journal{"actor.PostTick"}));
}

TEST_F(GameEntityManagerTest, DeletingAnEntityInsideAHookIsReportedAndTheWalkGoesOn)
{
    struct Case
    {
        int deleter;
        int victim;
        Journal ticks;
    };
    // Three entities a, b, c in this order; one deletes another, or itself.
    const Case cases[] = {
        {1, 1, {"a.Tick", "b.Tick", "c.Tick"}}, {0, 1, {"a.Tick", "c.Tick"}}, {1, 0, {"a.Tick", "b.Tick", "c.Tick"}},
        {2, 0, {"a.Tick", "b.Tick", "c.Tick"}}, {0, 2, {"a.Tick", "b.Tick"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.deleter << " deletes " << c.victim);
        m_Journal.clear();
        RecordingEntity* entities[] = {new RecordingEntity("a", m_Journal, 100),
                                       new RecordingEntity("b", m_Journal, 110),
                                       new RecordingEntity("c", m_Journal, 120)};
        for (RecordingEntity* entity : entities)
            entity->SetActive(true);
        RecordingEntity* const victim = entities[c.victim];
        // The closure may die with its entity: nothing of it is read after
        // the delete.
        entities[c.deleter]->m_OnTick = [slot = &entities[c.victim]]
        {
            RecordingEntity* const doomed = *slot;
            *slot = nullptr;
            delete doomed;
        };

        RecordingAssertHandler asserts;
        Entities().Tick();
        EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{"m_iCurrentlyIteratingLock==0"});
        EXPECT_EQ(Only(m_Journal, ".Tick"), c.ticks);
        EXPECT_FALSE(Entities().IsRegisteredEntity(victim));
        EXPECT_EQ(Entities().GetEntities().Size(), 2u);
        for (RecordingEntity*& entity : entities)
        {
            delete entity;
            entity = nullptr;
        }
    }
}

TEST_F(GameEntityManagerTest, DeletingInAHookWhileReportsThrowNeitherEscapesNorDangles)
{
    RecordingEntity* victim = new RecordingEntity("victim", m_Journal, 110);
    RecordingEntity actor("actor", m_Journal, 100);
    RecordingEntity after("after", m_Journal, 120);
    victim->SetActive(true);
    actor.SetActive(true);
    after.SetActive(true);
    actor.m_OnTick = [&]
    {
        delete victim;
        victim = nullptr;
    };
    QuillException::s_throwExceptionOnAssert = true;

    RecordingAssertHandler asserts; // the registry's own check after the caught report
    Entities().Tick();
    EXPECT_EQ(Only(m_Journal, ".Tick"), (Journal{"actor.Tick", "after.Tick"}));
    EXPECT_EQ(Entities().GetEntities().Size(), 2u);
    EXPECT_EQ(asserts.Conditions(),
              std::vector<std::string>{"GameEntityManager::Instance().IsRegisteredEntity(this)==false"});
}

TEST_F(GameEntityManagerTest, AnEntityDeletedWhileItsRemovalIsPendingLeavesNoAddress)
{
    RecordingEntity actor("actor", m_Journal);
    GameEntity* doomed = new GameEntity();
    actor.SetActive(true);
    doomed->SetActive(true);
    actor.m_OnTick = [&]
    {
        doomed->SetActive(false);
        EXPECT_EQ(Entities().GetEntitiesToRemove().Size(), 1u);
        delete doomed;
        doomed = nullptr;
    };

    Entities().Tick();
    EXPECT_TRUE(NothingPending());
    EXPECT_EQ(Entities().GetEntities().Size(), 1u);
}

TEST_F(GameEntityManagerTest, RegisteringTwiceIsReportedAndHoldsTheEntityOnce)
{
    GameEntity entity;
    entity.SetActive(true);
    RecordingAssertHandler asserts;
    Entities().RegisterEntity(&entity, false);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].condition, "");
    EXPECT_EQ(asserts.Records()[0].message, "GameplayError: Trying to register an entity already registered.\n");
    EXPECT_EQ(Entities().GetEntities().Size(), 1u);
}

TEST_F(GameEntityManagerTest, RegisteringWithoutDeferralDuringABroadcastIsReportedAndSafe)
{
    RecordingEntity actor("actor", m_Journal, 110);
    RecordingEntity early("early", m_Journal, 100);
    RecordingEntity late("late", m_Journal, 120);
    actor.SetActive(true);
    actor.m_OnTick = [&]
    {
        Entities().RegisterEntity(&early, false);
        Entities().RegisterEntity(&late, false);
    };

    RecordingAssertHandler asserts;
    Entities().Tick();
    EXPECT_EQ(asserts.Conditions(),
              (std::vector<std::string>{"m_iCurrentlyIteratingLock == 0", "m_iCurrentlyIteratingLock == 0"}));
    // Neither the current entity nor one before it is heard twice.
    EXPECT_EQ(Only(m_Journal, ".Tick"), (Journal{"actor.Tick", "late.Tick"}));
    EXPECT_EQ(Entities().GetEntities().Size(), 3u);
}

TEST_F(GameEntityManagerTest, AnUnknownIdNamesNoEntity)
{
    GameEntity entity;
    EXPECT_EQ(Entities().GetEntityFromUniqueID(entity.GetUniqueID()), &entity);
    EXPECT_EQ(Entities().GetEntityFromUniqueID(entity.GetUniqueID() + 1), nullptr);
    EXPECT_EQ(Entities().GetEntityFromUniqueID(0), nullptr);
}

TEST_F(GameEntityManagerTest, TheEndOfAMatchForgetsEveryIdAndDeactivatesEverything)
{
    GameEntity::ResetUniqueIDs();
    GameEntity first;
    GameEntity second;
    first.SetActive(true);
    second.SetActive(true);
    const U32 ids[] = {first.GetUniqueID(), second.GetUniqueID()};

    GameEntityManager::Shutdown();
    EXPECT_EQ(GameEntityManager::GetExisting(), nullptr);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    for (const U32 id : ids)
        EXPECT_EQ(Entities().GetEntityFromUniqueID(id), nullptr);
    EXPECT_TRUE(Entities().GetEntities().IsEmpty());
    const GameEntity next;
    EXPECT_EQ(next.GetUniqueID(), 100001u);
}

TEST_F(GameEntityManagerTest, TheEndOfAMatchIsRefusedInsideABroadcast)
{
    RecordingEntity actor("actor", m_Journal);
    actor.SetActive(true);
    actor.m_OnTick = [] { GameEntityManager::Shutdown(); };
    RecordingAssertHandler asserts;
    GameEntityManager* const manager = &Entities();
    Entities().Tick();
    EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{"manager->m_iCurrentlyIteratingLock == 0"});
    EXPECT_EQ(GameEntityManager::GetExisting(), manager);
    EXPECT_TRUE(Entities().IsRegisteredEntity(&actor));
}

TEST_F(GameEntityManagerTest, AnEntityOfAnEarlierMatchDoesNotEraseTheEntryOfItsSuccessor)
{
    GameEntity::ResetUniqueIDs();
    GameEntity* const old = new GameEntity();
    GameEntityManager::Shutdown();
    const GameEntity successor; // takes the same id again
    ASSERT_EQ(successor.GetUniqueID(), old->GetUniqueID());
    delete old;
    EXPECT_EQ(Entities().GetEntityFromUniqueID(successor.GetUniqueID()), &successor);
}

TEST_F(GameEntityManagerTest, ARenewedIdLeavesNoEntryBehindWhenTheEntityGoes)
{
    GameEntity* const trigger = new GameEntity();
    const U32 firstId = trigger->GetUniqueID();
    trigger->RenewEntityID();
    EXPECT_EQ(Entities().GetEntityFromUniqueID(firstId), trigger);
    delete trigger;
    EXPECT_EQ(Entities().GetEntityFromUniqueID(firstId), nullptr);
}
