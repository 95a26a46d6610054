// CardUnit: a creature, with hit points from its construction and the steps
// of its deployment. For now it is the card with its type and deploy steps;
// attack, retaliation, movement and combat join with the card types. Rules
// thread only.
#pragma once

#include "rulekeep/card/Card.h"
#include "rulekeep/dllsupport/QuillApi.h"

class QUILL_API CardUnit : public Card
{
public:
    CardUnit(GP_CARD_ID gameplayID, const char* name);
    // Copies the card's values (see Card's copy); used by NewCard.
    CardUnit(const CardUnit& other);
    ~CardUnit() override;

    Cards::Type GetType() const override { return Cards::Type_Creature; }
    Card* NewCard() const override;

    // The steps that deploy it; their card to affect is the unit.
    TargetInfoList& GetDeployTargetInfoList() { return m_DeployTargetInfoList; }
    const TargetInfoList& GetDeployTargetInfoList() const { return m_DeployTargetInfoList; }

private:
    TargetInfoList m_DeployTargetInfoList;
};
