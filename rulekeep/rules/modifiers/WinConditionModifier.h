// WinConditionModifier (Type "WinCondition"): Player_1 wins, or loses, when
// its turn past a given number begins. Watches every turn start while
// switched on, for the whole duel. Rules thread only.
#pragma once

#include "rulekeep/rules/modifiers/RuleModifier.h"

class WinConditionModifier : public RuleModifier
{
public:
    static constexpr Vimble::U32 NoLimit = 2147483647;

    // "WinAfterXTurns" and "LoseAfterXTurns", unsigned, each only when given.
    WinConditionModifier(Rule* owner, XmlNode* node);

    // When the side's turn that begins is past the win limit, the other side
    // loses; else past the lose limit, the side loses. Both players have
    // counted the turn already (they hear every event first).
    void OnTurnBegin(Vimble::U32 timeStamp) override;
    // Acts only through OnTurnBegin.
    void Apply() override {}

    Vimble::U32 GetWinAfterTurns() const { return m_WinAfterTurns; }
    Vimble::U32 GetLoseAfterTurns() const { return m_LoseAfterTurns; }

private:
    Vimble::U32 m_WinAfterTurns;
    Vimble::U32 m_LoseAfterTurns;
};
