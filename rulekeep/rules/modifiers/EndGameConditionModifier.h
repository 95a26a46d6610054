// EndGameConditionModifier (Type "EndGameCondition"): Player_1 wins when the
// scripted tutorial of the duel hands control back to the players. Acts once
// while switched on and outside the scripted mode, then switches itself off.
// Rules thread only.
#pragma once

#include "rulekeep/rules/modifiers/RuleModifier.h"

class EndGameConditionModifier : public RuleModifier
{
public:
    enum EndGameConditionType : Vimble::S32
    {
        EndGameCondition_None = 0,
        OnTutorialHelpersDone = 1,
    };

    // "Value": "OnTutorialHelpersDone" in any case; none gives no condition;
    // any other text is the rules error "Unknown EndGameCondition Type :
    // <text>" and gives no condition.
    EndGameConditionModifier(Rule* owner, XmlNode* node);

    // Nothing while inactive, while the tutorials run in scripted mode or
    // without a condition. Else Player_2 loses, and the modifier switches off.
    void Apply() override;

    EndGameConditionType GetCondition() const { return m_Condition; }

private:
    EndGameConditionType m_Condition;
};
