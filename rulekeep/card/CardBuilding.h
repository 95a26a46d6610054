// CardBuilding: a card built on a board position, which creatures may
// occupy; it lasts in play. It carries the steps that build it. Rules thread
// only.
#pragma once

#include "rulekeep/card/Card.h"
#include "rulekeep/dllsupport/QuillApi.h"

class QUILL_API CardBuilding : public Card
{
public:
    CardBuilding(GP_CARD_ID gameplayID, const char* name);
    // The card's copy; the build steps are copied by NewCard only.
    CardBuilding(const CardBuilding& other);
    ~CardBuilding() override;

    Cards::Type GetType() const override { return Cards::Type_Building; }
    Damage::Flags GetDamageFlags() override { return Damage::Building; }
    // The copy with build steps of its own.
    Card* NewCard() const override;
    // Reads nothing.
    void ParseTypeSpecificCardInfo(rapidxml::xml_node<char>*) override {}
    // In the hand.
    bool SpecificCheckPlayability() const override { return GetLocation() == Cards::Loc_Hand; }
    // Its faction is the hero's, or Neutral.
    bool LegalWithHero(const CardHero* hero) const override { return IsFactionLegalWith(hero); }

    // A position of the board where it may be built for player.
    bool CanBuild(EPlayers player) const;

    // The steps that build it; their card to affect is the building.
    TargetInfoList& GetBuildTargetInfoList() { return m_buildTargetInfoList; }
    const TargetInfoList& GetBuildTargetInfoList() const { return m_buildTargetInfoList; }
    // The first build step.
    TargetInfo* GetBuildTargetInfo() const { return m_buildTargetInfoList.GetIndex(0); }

private:
    // The build step: a friendly position without a building, one target,
    // an immediate build of this building.
    void CreateTargetInfos();

    TargetInfoList m_buildTargetInfoList; // owns its steps
};
