// IncreaseResourcesModifier (Type "IncreaseResources"): more (or, negative,
// less) resource production for one side from the start of the duel. Acts
// whenever applied, switched on or not. Rules thread only.
#pragma once

#include "rulekeep/rules/modifiers/RuleModifier.h"

class IncreaseResourcesModifier : public RuleModifier
{
public:
    static constexpr Vimble::S32 DefaultAmount = 1;

    // "Player" and "Amount" as numbers.
    IncreaseResourcesModifier(Rule* owner, XmlNode* node);

    // The side's production grows by the amount (never below 0); a side
    // other than 0 and 1 changes nothing.
    void Apply() override;

    Vimble::S32 GetAmount() const { return m_iAmount; }

private:
    Vimble::S32 m_iAmount;
};
