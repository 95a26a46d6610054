// StartingLifeModifier (Type "StartingLife"): the life one side's hero
// starts the duel with. Acts whenever applied, switched on or not. Rules
// thread only.
#pragma once

#include "rulekeep/rules/modifiers/RuleModifier.h"

class StartingLifeModifier : public RuleModifier
{
public:
    static constexpr Vimble::S32 DefaultLife = 20;

    // "Player" and "Value" as numbers.
    StartingLifeModifier(Rule* owner, XmlNode* node);

    // The base maximum hit points of the side's hero become the life; a side
    // other than 0 and 1, or a side without a hero, changes nothing.
    void Apply() override;

    Vimble::S32 GetLife() const { return m_iLife; }

private:
    Vimble::S32 m_iLife;
};
