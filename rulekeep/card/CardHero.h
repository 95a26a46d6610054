// CardHero: a player's hero, the card whose hit points are the player's life
// and whose levels gate the cards the player may play. It has hit points from
// its construction. For now it is the card with its type; its levels join
// with the card types. Rules thread only.
#pragma once

#include "rulekeep/card/Card.h"
#include "rulekeep/dllsupport/QuillApi.h"

class QUILL_API CardHero : public Card
{
public:
    CardHero(GP_CARD_ID gameplayID, const char* name);
    // Copies the card's values (see Card's copy); used by NewCard.
    CardHero(const CardHero& other);
    ~CardHero() override;

    Cards::Type GetType() const override { return Cards::Type_Hero; }
    Card* NewCard() const override;
};
