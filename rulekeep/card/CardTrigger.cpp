#include "rulekeep/card/CardTrigger.h"

#include "rulekeep/card/CardFilter.h"
#include "rulekeep/card/CardTriggerList.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"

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
                     m_pCardFilter.Get(), m_bOncePerTurn, m_bOncePerTransaction);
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

void CardTrigger::Activate(Card* source)
{
    if (m_bOncePerTurn && m_bActivated)
        return;
    Quill* const controller = Quill::GetExisting();
    const EPlayers current = controller != nullptr ? controller->GetCurrentPlayer() : Player_Invalid;
    Player* const player = current == Player_1 || current == Player_2 ? controller->GetPlayer(current) : nullptr;
    PlayerTransaction* const transaction = player != nullptr ? player->GetCurrentlyExecutedTransaction() : nullptr;
    // Outside any transaction (no transaction being carried out) a trigger
    // that has not gone off yet may go off once.
    if (m_bOncePerTransaction && m_bActivated && transaction == m_pLastTransaction)
        return;
    Card* const card = m_pOwnerList != nullptr ? m_pOwnerList->GetCard() : nullptr;
    const CardFilter* const filter = GetCardFilter();
    if (filter != nullptr && !filter->IsCardValid(source, card))
        return;
    m_bActivated = true;
    m_pLastTransaction = transaction;
    if (player != nullptr)
        player->AddTransaction(player->CreateTransaction(card, &m_targetInfos, true));
}
