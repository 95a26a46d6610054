#include "rulekeep/entity/GameEntity.h"

#include "rulekeep/card/CardManager.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/random/RandomGenerator.h"
#include "rulekeep/typesdef/TransactionTargetInfoData.h"

#include "support/RecordingAssertHandler.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <limits>

#include <cmath>

using RulekeepTest::RulesLibraryScope;
using Vimble::F32;
using Vimble::S32;
using Vimble::U32;
using VimbleTest::RecordingAssertHandler;

namespace
{
class GameEntityTest : public ::testing::Test
{
protected:
    GameEntityManager& Entities() { return *GameEntityManager::Instance(); }

    RulesLibraryScope m_Rules;
};

// An entity in static storage, as the library keeps an empty modifier list.
class StaticEntity : public GameEntity
{
public:
    StaticEntity()
        : GameEntity(GE_StaticStorage)
    {
    }
};

Card* const g_CardA = reinterpret_cast<Card*>(0x1000);
Card* const g_CardB = reinterpret_cast<Card*>(0x2000);
Card* const g_CardC = reinterpret_cast<Card*>(0x3000);
} // namespace

TEST_F(GameEntityTest, AfterAResetIdsComeFromTheThreeCounters)
{
    GameEntity::ResetUniqueIDs();
    GameEntity templateCard(GameEntity::Priority_Card);
    GameEntity secondTemplate(GameEntity::Priority_Card);
    GameEntity zone;
    CardManager::Instance()->Init(".");
    GameEntity instance(GameEntity::Priority_Card);
    GameEntity ruleModifier(GameEntity::Priority_RuleModifier);

    struct Case
    {
        const GameEntity* entity;
        U32 expected;
    };
    const Case cases[] = {
        {&templateCard, 1}, {&secondTemplate, 2}, {&zone, 100001}, {&instance, 10001}, {&ruleModifier, 100002},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.entity->GetUniqueID(), c.expected);
        EXPECT_EQ(Entities().GetEntityFromUniqueID(c.expected), c.entity);
    }
}

TEST_F(GameEntityTest, ANewEntityIsInactiveUnstampedAndWithoutParent)
{
    GameEntity entity;
    EXPECT_FALSE(entity.IsActive());
    EXPECT_FALSE(entity.IsDestroyed());
    EXPECT_EQ(entity.GetPriority(), GameEntity::Priority_Default);
    EXPECT_EQ(entity.GetPriorityStamp(), GameEntity::NoPriorityStamp);
    EXPECT_EQ(entity.GetParent(), nullptr);
    EXPECT_EQ(entity.GetClientSideUniqueID(), 0u);
    EXPECT_FALSE(Entities().IsRegisteredEntity(&entity));
}

TEST_F(GameEntityTest, ToStringNamesTheUniqueId)
{
    GameEntity::ResetUniqueIDs();
    const GameEntity entity;
    EXPECT_STREQ(entity.ToString().CZar(), "GameEntity100001");
}

TEST_F(GameEntityTest, APriorityChangeKeepsTheIdTakenAtConstruction)
{
    GameEntity::ResetUniqueIDs();
    GameEntity entity;
    entity.SetPriority(GameEntity::Priority_Card);
    EXPECT_EQ(entity.GetUniqueID(), 100001u);
    entity.RenewEntityID();
    EXPECT_EQ(entity.GetUniqueID(), 1u);
}

TEST_F(GameEntityTest, ACopyTakesANewIdAndIsRegisteredOnlyWhenItsSourceIsActive)
{
    GameEntity source;
    source.SetPriorityStamp(4);
    source.SetClientSideUniqueID(77);
    source.AddDecision(nullptr, nullptr, 1.0f);

    const GameEntity inactiveCopy(source);
    EXPECT_NE(inactiveCopy.GetUniqueID(), source.GetUniqueID());
    EXPECT_EQ(inactiveCopy.GetPriorityStamp(), 4u);
    EXPECT_EQ(inactiveCopy.GetClientSideUniqueID(), 0u);
    EXPECT_TRUE(inactiveCopy.GetBestDecisionList().Empty());
    EXPECT_FALSE(Entities().IsRegisteredEntity(&inactiveCopy));

    source.SetActive(true);
    const GameEntity activeCopy(source);
    EXPECT_TRUE(activeCopy.IsActive());
    EXPECT_TRUE(Entities().IsRegisteredEntity(&activeCopy));
}

TEST_F(GameEntityTest, SettingTheSameActivityAgainChangesNothing)
{
    GameEntity entity;
    entity.SetActive(true);
    entity.SetActive(true);
    EXPECT_EQ(Entities().GetEntities().Size(), 1u);
    entity.ForceDeactivate();
    EXPECT_FALSE(entity.IsActive());
    EXPECT_TRUE(Entities().IsRegisteredEntity(&entity));
    entity.SetActive(false);
    EXPECT_TRUE(Entities().IsRegisteredEntity(&entity));
}

TEST_F(GameEntityTest, DestroyOnlyMarks)
{
    GameEntity entity;
    entity.SetActive(true);
    entity.Destroy();
    EXPECT_TRUE(entity.IsDestroyed());
    EXPECT_TRUE(entity.IsActive());
    EXPECT_TRUE(Entities().IsRegisteredEntity(&entity));
}

TEST_F(GameEntityTest, DeletingAnActiveEntityWithdrawsItsRegistrationAndId)
{
    GameEntity* const entity = new GameEntity();
    const U32 id = entity->GetUniqueID();
    entity->SetActive(true);
    delete entity;
    EXPECT_TRUE(Entities().GetEntities().IsEmpty());
    EXPECT_EQ(Entities().GetEntityFromUniqueID(id), nullptr);
}

TEST_F(GameEntityTest, AnEntityInStaticStorageTakesNoId)
{
    GameEntity::ResetUniqueIDs();
    const StaticEntity entity;
    EXPECT_EQ(entity.GetUniqueID(), 0u);
    EXPECT_EQ(entity.GetPriority(), 0);
    EXPECT_EQ(entity.GetPriorityStamp(), GameEntity::NoPriorityStamp);
    const GameEntity next;
    EXPECT_EQ(next.GetUniqueID(), 100001u);
}

TEST_F(GameEntityTest, DecisionsGoBestFirstAndTheLatestAmongEqualValues)
{
    GameEntity entity;
    entity.AddDecision(nullptr, g_CardA, 2.0f);
    entity.AddDecision(nullptr, g_CardB, 3.0f);
    entity.AddDecision(nullptr, g_CardC, 2.0f);

    std::vector<const Card*> order;
    const GameEntity::DecisionSet& decisions = entity.GetBestDecisionList();
    for (auto position = decisions.Begin(); position != decisions.End(); ++position)
        order.push_back((*position)->m_pCard);
    EXPECT_EQ(order, (std::vector<const Card*>{g_CardB, g_CardC, g_CardA}));

    const S32 drawsBefore = RandomGenerator::GetRandIntCallCount();
    EXPECT_EQ(entity.GetBestDecisionCard(), g_CardB);
    EXPECT_EQ(entity.GetBestDecisionValue(), 3.0f);
    EXPECT_EQ(RandomGenerator::GetRandIntCallCount(), drawsBefore);
}

TEST_F(GameEntityTest, AScoreThatIsNotANumberRanksLastAndIsKept)
{
    GameEntity entity;
    const F32 nan = std::numeric_limits<F32>::quiet_NaN();
    const F32 infinity = std::numeric_limits<F32>::infinity();
    entity.AddDecision(nullptr, g_CardA, nan);
    entity.AddDecision(nullptr, g_CardB, -infinity);
    entity.AddDecision(nullptr, g_CardC, 1.0f);
    entity.AddDecision(nullptr, g_CardA, nan);
    entity.AddDecision(nullptr, g_CardB, infinity);

    std::vector<const Card*> order;
    std::vector<F32> values;
    const GameEntity::DecisionSet& decisions = entity.GetBestDecisionList();
    for (auto position = decisions.Begin(); position != decisions.End(); ++position)
    {
        order.push_back((*position)->m_pCard);
        values.push_back((*position)->m_fValue);
    }
    // Equal scores: the latest first.
    EXPECT_EQ(order, (std::vector<const Card*>{g_CardB, g_CardC, g_CardA, g_CardB, g_CardA}));
    EXPECT_EQ(values, (std::vector<F32>{infinity, 1.0f, -infinity, -infinity, -infinity}));
}

TEST_F(GameEntityTest, ATieIsBrokenByOneDrawOfTheMainStream)
{
    const S32 seed = 12345;
    RandomGenerator::Instance()->Init(seed, seed);
    RandomGenerator::Stream reference(seed);
    const S32 draw = reference.RandInt(0, 2);

    GameEntity entity;
    entity.AddDecision(nullptr, g_CardA, 5.0f);
    entity.AddDecision(nullptr, g_CardB, 5.0f);
    const S32 drawsBefore = RandomGenerator::GetRandIntCallCount();
    const DecisionValue* const best = entity.GetBestDecision(1);
    EXPECT_EQ(RandomGenerator::GetRandIntCallCount(), drawsBefore + 1);
    // 0 keeps the record added last, 1 takes the other.
    EXPECT_EQ(best->m_pCard, draw == 0 ? g_CardB : g_CardA);
}

TEST_F(GameEntityTest, ValuesOneBitApartAreNotTied)
{
    GameEntity entity;
    entity.AddDecision(nullptr, g_CardA, std::nextafter(0.5f, 1.0f));
    entity.AddDecision(nullptr, g_CardB, 0.5f);
    const S32 drawsBefore = RandomGenerator::GetRandIntCallCount();
    EXPECT_EQ(entity.GetBestDecisionCard(), g_CardA);
    EXPECT_EQ(RandomGenerator::GetRandIntCallCount(), drawsBefore);
}

TEST_F(GameEntityTest, AnotherRankThanOneIsReportedAndGivesTheFirstRecord)
{
    GameEntity entity;
    entity.AddDecision(nullptr, g_CardA, 1.0f);
    entity.AddDecision(nullptr, g_CardB, 1.0f);
    RecordingAssertHandler asserts;
    const S32 drawsBefore = RandomGenerator::GetRandIntCallCount();
    EXPECT_EQ(entity.GetBestDecision(2)->m_pCard, g_CardB);
    EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{"0"});
    EXPECT_EQ(RandomGenerator::GetRandIntCallCount(), drawsBefore);
}

TEST_F(GameEntityTest, WithoutDecisionsTheBestIsNone)
{
    GameEntity entity;
    EXPECT_EQ(entity.GetBestDecision(1), nullptr);
    EXPECT_EQ(entity.GetBestDecisionPos(), nullptr);
    EXPECT_EQ(entity.GetBestDecisionCard(), nullptr);
    EXPECT_EQ(entity.GetBestDecisionValue(), 0.0f);
}

TEST_F(GameEntityTest, EvaluationStartsFromAnEmptyDecisionSet)
{
    GameEntity entity;
    entity.AddDecision(nullptr, g_CardA, 1.0f);
    entity.AddDecision(nullptr, g_CardB, 2.0f);
    EXPECT_TRUE(entity.EvaluateUtility(TransactionTargetInfoData(), GameEntity::AIPass_Normal));
    EXPECT_TRUE(entity.GetBestDecisionList().Empty());
}
