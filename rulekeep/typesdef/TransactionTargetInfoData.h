// TransactionTargetInfoData: the context of a step being answered, taken from
// its list: the card and position that set off the trigger and those that
// the surrounding effect acts on. The argument of automatic input and of the
// computer player's evaluation (GameEntity::EvaluateUtility). A plain record.
#pragma once

class BattlegroundPosition;
class Card;

struct TransactionTargetInfoData
{
    void Reset() { *this = TransactionTargetInfoData(); }

    Card* m_pTriggerTarget = nullptr;
    BattlegroundPosition* m_pTriggerPosition = nullptr;
    Card* m_pEffectTarget = nullptr;
    BattlegroundPosition* m_pEffectPosition = nullptr;
};
