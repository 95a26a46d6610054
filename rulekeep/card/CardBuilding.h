// CardBuilding: a card built on a board position that creatures may occupy.
// For now it is the card with its type and build steps. Rules thread only.
#pragma once

#include "rulekeep/card/Card.h"
#include "rulekeep/dllsupport/QuillApi.h"

class QUILL_API CardBuilding : public Card
{
public:
    CardBuilding(GP_CARD_ID gameplayID, const char* name);
    // Copies the card's values (see Card's copy); used by NewCard.
    CardBuilding(const CardBuilding& other);
    ~CardBuilding() override;

    Cards::Type GetType() const override { return Cards::Type_Building; }
    Card* NewCard() const override;

    // The steps that build it; their card to affect is the building.
    TargetInfoList& GetBuildTargetInfoList() { return m_BuildTargetInfoList; }
    const TargetInfoList& GetBuildTargetInfoList() const { return m_BuildTargetInfoList; }

private:
    TargetInfoList m_BuildTargetInfoList;
};
