// The two orders in which the board's cards act, decided by priority stamps
// (compared unsigned, so an unstamped entry, 0xFFFFFFFF, is the highest) so
// that both peers of a duel and every replay agree: the trigger registry
// (the higher list stamp first, then the higher stamp of the list's card) and
// the passive global effects (the higher stamp of the step's card first).
// Strict weak orders for the framework sort, which the board applies to the
// whole collection; entries that tie keep the place the sort gives them.
#pragma once

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardTriggerList.h"
#include "rulekeep/typesdef/TargetInfo.h"

struct SortTriggerListFunctor
{
    bool operator()(const CardTriggerList* a, const CardTriggerList* b) const
    {
        if (a->GetPriorityStamp() != b->GetPriorityStamp())
            return a->GetPriorityStamp() > b->GetPriorityStamp();
        return CardStamp(a->GetCard()) > CardStamp(b->GetCard());
    }

    static Vimble::U32 CardStamp(const Card* card)
    {
        return card != nullptr ? card->GetPriorityStamp() : GameEntity::NoPriorityStamp;
    }
};

struct SortGlobalEffectFunctor
{
    bool operator()(const TargetInfo* a, const TargetInfo* b) const
    {
        return SortTriggerListFunctor::CardStamp(a->GetCard()) > SortTriggerListFunctor::CardStamp(b->GetCard());
    }
};
