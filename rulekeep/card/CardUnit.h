// CardUnit: a creature, with hit points from its construction and the steps
// of its deployment. For now it is the card with its type, its unit type
// (Melee, Shooter, Flyer, Magic) and deploy steps; attack, retaliation,
// movement and combat join with the card types. Rules thread only.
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

    // [Unit type] Melee, Shooter, Flyer, Magic bits (type modifiers join with
    // the modifier records).
    Unit::Type GetUnitType() const { return m_eUnitType; }
    void SetUnitType(Unit::Type type) { m_eUnitType = type; }
    // The type has a bit of include and none of exclude.
    bool IsUnitOfType(Unit::Type include, Unit::Type exclude) const
    {
        return (m_eUnitType & include) != 0 && (m_eUnitType & exclude) == 0;
    }
    // A unit it may attack (a null one never; the combat rules join with
    // unit combat).
    bool CanAttackUnit(const CardUnit* unit) const { return unit != nullptr; }
    // An empty enemy cell: units with Shockwave.
    bool CanAttackBattlegroundPosition() const { return GetAbility(Ability_Shockwave, false); }

    // The steps that deploy it; their card to affect is the unit.
    TargetInfoList& GetDeployTargetInfoList() { return m_DeployTargetInfoList; }
    const TargetInfoList& GetDeployTargetInfoList() const { return m_DeployTargetInfoList; }

private:
    TargetInfoList m_DeployTargetInfoList;
    Unit::Type m_eUnitType = Unit::Type_None;
};
