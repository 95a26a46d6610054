#include "rulekeep/card/CardTrigger.h"

#include "rulekeep/memory/QuillMemory.h"

CardTrigger::CardTrigger(CardTriggerList* owner, Vimble::S32 type, const TargetInfoList& targetInfos,
                         Targets::Side side, Damage::Flags include, Damage::Flags exclude, CardFilter* filter,
                         bool oncePerTurn, bool oncePerTransaction)
    : m_pOwnerList(owner)
    , m_type(type)
    , m_targetInfos(targetInfos)
    , m_side(side)
    , m_includeFlags(include)
    , m_excludeFlags(exclude)
    , m_pCardFilter(filter)
    , m_bOncePerTurn(oncePerTurn)
    , m_bActivated(false)
    , m_bOncePerTransaction(oncePerTransaction)
    , m_pLastTransaction(nullptr)
{
}

CardTrigger::~CardTrigger() = default;

CardTrigger* CardTrigger::Duplicate() const
{
    return QUILL_NEW(CardTrigger, m_pOwnerList, m_type, m_targetInfos, m_side, m_includeFlags, m_excludeFlags,
                     m_pCardFilter, m_bOncePerTurn, m_bOncePerTransaction);
}

void CardTrigger::SetCard(Card* card)
{
    m_targetInfos.SetCard(card);
}

void CardTrigger::ClearInput()
{
    m_targetInfos.ClearInput();
}

void CardTrigger::ResetActivation()
{
    m_bActivated = false;
    m_pLastTransaction = nullptr;
}

bool CardTrigger::IsSideValid(EPlayers first, EPlayers second) const
{
    if (m_side == Targets::Side_Any)
        return true;
    if (m_side == Targets::Side_Friendly)
        return first == second;
    return first != second;
}
