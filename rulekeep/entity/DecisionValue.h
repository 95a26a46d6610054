// DecisionValue: one candidate choice of the computer player (a board
// position, a card, a score), kept in the decision set of the GameEntity that
// evaluated it, best first (SortDecisionValueContainerFunctor). Rules thread.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "vimble/core/Types.h"

class BattlegroundPosition;
class Card;

struct QUILL_API DecisionValue
{
    BattlegroundPosition* m_pPosition; // may be null
    Card* m_pCard;                     // may be null
    Vimble::F32 m_fValue;
};

// a goes before b when a's value is at least b's. The order is not strict on
// purpose: a set never finds a duplicate under it, so every insertion succeeds
// and a new record goes before the records of equal value.
struct QUILL_API SortDecisionValueContainerFunctor
{
    bool operator()(const DecisionValue* a, const DecisionValue* b) const { return a->m_fValue >= b->m_fValue; }
};
