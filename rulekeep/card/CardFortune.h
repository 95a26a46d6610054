// CardFortune: a card that acts on the whole board while it stays in play.
// Nothing of its own beyond the card. Rules thread only.
#pragma once

#include "rulekeep/card/Card.h"
#include "rulekeep/dllsupport/QuillApi.h"

class QUILL_API CardFortune : public Card
{
public:
    CardFortune(GP_CARD_ID gameplayID, const char* name);
    // Copies the card's values (see Card's copy); used by NewCard.
    CardFortune(const CardFortune& other);
    ~CardFortune() override;

    Cards::Type GetType() const override { return Cards::Type_Fortune; }
    Damage::Flags GetDamageFlags() override { return Damage::Fortune; }
    Card* NewCard() const override;
    // Reads nothing.
    void ParseTypeSpecificCardInfo(rapidxml::xml_node<char>*) override {}
    // In the hand.
    bool SpecificCheckPlayability() const override { return GetLocation() == Cards::Loc_Hand; }
    // Its faction is the hero's, or Neutral.
    bool LegalWithHero(const CardHero* hero) const override { return IsFactionLegalWith(hero); }
};
