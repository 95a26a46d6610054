#include "rulekeep/entity/GameEntity.h"

#include "rulekeep/card/CardManager.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/log/QuillException.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/random/RandomGenerator.h"
#include "vimble/core/Assert.h"
#include "vimble/string/StrFormat.h"

#include <limits>

using Vimble::F32;
using Vimble::S32;
using Vimble::U32;

namespace
{
constexpr U32 TemplateCardFirstCount = 0;
constexpr U32 InstanceCardFirstCount = 10000;
constexpr U32 MiscFirstCount = 100000;

constexpr U32 ToStringBufferSize = 64;
} // namespace

U32 GameEntity::m_iTemplateCardUniqueIDCount = TemplateCardFirstCount;
U32 GameEntity::m_iInstanceCardUniqueIDCount = InstanceCardFirstCount;
U32 GameEntity::m_iMiscUniqueIDCount = MiscFirstCount;

GameEntity::GameEntity()
    : GameEntity(Priority_Default)
{
}

GameEntity::GameEntity(S32 priority)
    : m_bActive(false)
    , m_bDestroyed(false)
    , m_bKnownToRegistry(false)
    , m_iPriority(priority)
    , m_iPriorityStamp(NoPriorityStamp)
    , m_iUniqueID(Invalid_ID)
    , m_iClientSideUniqueID(Invalid_ID)
    , m_pParent(nullptr)
{
    RenewEntityID();
    if (GameEntityManager* const manager = GameEntityManager::Instance())
        manager->RegisterUniqueID(m_iUniqueID, this);
}

GameEntity::GameEntity(GE_Static)
    : m_bActive(false)
    , m_bDestroyed(false)
    , m_bKnownToRegistry(false)
    , m_iPriority(0)
    , m_iPriorityStamp(NoPriorityStamp)
    , m_iUniqueID(Invalid_ID)
    , m_iClientSideUniqueID(Invalid_ID)
    , m_pParent(nullptr)
{
}

GameEntity::GameEntity(const GameEntity& other)
    : IGameCommandParameter(other)
    , m_bActive(other.m_bActive)
    , m_bDestroyed(other.m_bDestroyed)
    , m_bKnownToRegistry(false)
    , m_iPriority(other.m_iPriority)
    , m_iPriorityStamp(other.m_iPriorityStamp)
    , m_iUniqueID(Invalid_ID)
    , m_iClientSideUniqueID(Invalid_ID)
    , m_pParent(other.m_pParent)
{
    RenewEntityID();
    GameEntityManager* const manager = GameEntityManager::Instance();
    if (manager == nullptr)
        return;
    manager->RegisterUniqueID(m_iUniqueID, this);
    if (m_bActive)
        manager->RegisterEntity(this, true);
}

GameEntity::~GameEntity()
{
    // Entities that outlive the registry (templates, static lists) find no
    // manager, or a fresh one that never knew them.
    if (GameEntityManager* const manager = GameEntityManager::GetExisting())
    {
        if (m_bActive)
        {
            // Deleted inside a hook, the unregistration is reported; a
            // destructor cannot pass the exception of that report on.
            try
            {
                manager->UnregisterEntity(this, false);
            }
            catch (const QuillException&)
            {
            }
            if (manager->IsRegisteredEntity(this))
                Vimble::ReportAssert("GameEntityManager::Instance().IsRegisteredEntity(this)==false", "", __FILE__,
                                     static_cast<U32>(__LINE__), 0);
        }
        // No list and no id keeps the address of a deleted entity.
        manager->ForgetEntity(this);
    }
    FreeDecisions();
}

GameEntity& GameEntity::operator=(const GameEntity&)
{
    VIMBLE_ASSERT(0);
    return *this;
}

Vimble::VimbleStringA GameEntity::ToString() const
{
    char buffer[ToStringBufferSize];
    Vimble::Zar::FormatBuffer(buffer, ToStringBufferSize, "GameEntity%u", m_iUniqueID);
    return Vimble::VimbleStringA(buffer);
}

void GameEntity::RenewEntityID()
{
    U32* counter = &m_iMiscUniqueIDCount;
    if (m_iPriority == Priority_Card)
    {
        const CardManager* const cardManager = CardManager::GetExisting();
        const bool cardsLoaded = cardManager != nullptr && cardManager->IsInitialized();
        counter = cardsLoaded ? &m_iInstanceCardUniqueIDCount : &m_iTemplateCardUniqueIDCount;
    }
    m_iUniqueID = ++*counter;
}

void GameEntity::ResetUniqueIDs()
{
    m_iTemplateCardUniqueIDCount = TemplateCardFirstCount;
    m_iInstanceCardUniqueIDCount = InstanceCardFirstCount;
    m_iMiscUniqueIDCount = MiscFirstCount;
}

void GameEntity::SetPriority(S32 priority)
{
    if (priority == m_iPriority)
        return;
    m_iPriority = priority;
    if (GameEntityManager* const manager = GameEntityManager::GetExisting())
        manager->SortEntities();
}

void GameEntity::SetPriorityStamp(U32 stamp)
{
    if (stamp == m_iPriorityStamp)
        return;
    m_iPriorityStamp = stamp;
    if (GameEntityManager* const manager = GameEntityManager::GetExisting())
        manager->SortEntities();
}

void GameEntity::SetActive(bool active)
{
    if (active == m_bActive)
        return;
    m_bActive = active;
    GameEntityManager* const manager = GameEntityManager::Instance();
    if (manager == nullptr)
        return;
    if (active)
        manager->RegisterEntity(this, true);
    else
        manager->UnregisterEntity(this, true);
}

void GameEntity::AddDecision(BattlegroundPosition* position, Card* card, F32 value)
{
    // The set orders records by their scores, so a score must compare: one
    // that is not a number ranks below every other.
    if (value != value)
        value = -std::numeric_limits<F32>::infinity();
    DecisionValue* const decision = QUILL_NEW(DecisionValue, position, card, value);
    if (decision != nullptr && !m_bestDecisionList.Insert(decision).m_Second)
        QUILL_DELETE(decision);
}

const DecisionValue* GameEntity::GetBestDecision(U32 n) const
{
    if (m_bestDecisionList.Empty())
        return nullptr;
    auto position = m_bestDecisionList.Begin();
    const DecisionValue* candidate = *position;
    if (n != 1)
    {
        VIMBLE_ASSERT(0);
        return candidate;
    }
    // Of k tied records, the one at place i is kept with probability
    // 1/2^(i+1): one draw per tied record visited, none without a tie.
    const F32 bestValue = candidate->m_fValue;
    for (++position; position != m_bestDecisionList.End(); ++position)
    {
        const DecisionValue* const record = *position;
        if (!(record->m_fValue == bestValue))
            break;
        RandomGenerator* const random = RandomGenerator::Instance();
        if (random == nullptr || random->RandInt(0, 2) == 0)
            break;
        candidate = record;
    }
    return candidate;
}

BattlegroundPosition* GameEntity::GetBestDecisionPos() const
{
    const DecisionValue* const best = GetBestDecision(1);
    return best != nullptr ? best->m_pPosition : nullptr;
}

const Card* GameEntity::GetBestDecisionCard() const
{
    const DecisionValue* const best = GetBestDecision(1);
    return best != nullptr ? best->m_pCard : nullptr;
}

F32 GameEntity::GetBestDecisionValue() const
{
    const DecisionValue* const best = GetBestDecision(1);
    return best != nullptr ? best->m_fValue : 0.0f;
}

bool GameEntity::EvaluateUtility(const TransactionTargetInfoData&, AIPass)
{
    FreeDecisions();
    return true;
}

void GameEntity::FreeDecisions()
{
    for (auto position = m_bestDecisionList.Begin(); position != m_bestDecisionList.End(); ++position)
        QUILL_DELETE(*position);
    m_bestDecisionList.Clear();
}
