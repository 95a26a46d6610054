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
    Card* NewCard() const override;
};
