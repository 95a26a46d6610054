#include "rulekeep/card/CardTriggerList.h"

#include "rulekeep/card/CardTrigger.h"
#include "rulekeep/memory/QuillMemory.h"

using Vimble::U32;

CardTriggerList::CardTriggerList()
    : CardTriggerList(nullptr)
{
}

CardTriggerList::CardTriggerList(Card* card)
    : m_pCard(card)
    , m_iPriorityStamp(NoPriorityStamp)
    , m_iDynamic(0)
    , m_eLocation(Cards::Loc_InPlay)
{
}

CardTriggerList::CardTriggerList(const CardTriggerList& other)
    : CardTriggerList()
{
    for (U32 index = 0; index < other.m_triggers.Size(); ++index)
        AppendDuplicate(*other.m_triggers[index]);
    SetCard(other.m_pCard);
    m_iPriorityStamp = other.m_iPriorityStamp;
    m_iDynamic = other.m_iDynamic;
    m_eLocation = other.m_eLocation;
}

CardTriggerList::~CardTriggerList()
{
    Clear();
}

void CardTriggerList::Clear()
{
    for (U32 index = 0; index < m_triggers.Size(); ++index)
        QUILL_DELETE(m_triggers[index]);
    m_triggers.Clear();
}

void CardTriggerList::AddTrigger(Vimble::S32 type, const TargetInfoList& targetInfos, Targets::Side side,
                                 Damage::Flags include, Damage::Flags exclude, CardFilter* filter, bool oncePerTurn,
                                 bool oncePerTransaction)
{
    if (CardTrigger* const trigger = QUILL_NEW(CardTrigger, this, type, targetInfos, side, include, exclude, filter,
                                               oncePerTurn, oncePerTransaction))
        m_triggers.PushBack(trigger);
}

void CardTriggerList::AppendTriggers(const CardTriggerList& other)
{
    const U32 count = other.m_triggers.Size();
    for (U32 index = 0; index < count; ++index)
    {
        if (CardTrigger* const copy = AppendDuplicate(*other.m_triggers[index]))
            copy->SetCard(m_pCard);
    }
}

void CardTriggerList::SetCard(Card* card)
{
    m_pCard = card;
    for (U32 index = 0; index < m_triggers.Size(); ++index)
        m_triggers[index]->SetCard(card);
}

void CardTriggerList::ClearInput()
{
    for (U32 index = 0; index < m_triggers.Size(); ++index)
        m_triggers[index]->ClearInput();
}

CardTrigger* CardTriggerList::AppendDuplicate(const CardTrigger& trigger)
{
    CardTrigger* const copy = trigger.Duplicate();
    if (copy == nullptr)
        return nullptr;
    copy->SetOwnerList(this);
    m_triggers.PushBack(copy);
    return copy;
}
