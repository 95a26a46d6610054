// CardEvent: a card of the shared events zone that comes onto the board by
// itself. For now it is the card with its type; its turn behaviour joins with
// the events zone. Rules thread only.
#pragma once

#include "rulekeep/card/Card.h"
#include "rulekeep/dllsupport/QuillApi.h"

class QUILL_API CardEvent : public Card
{
public:
    CardEvent(GP_CARD_ID gameplayID, const char* name);
    // Copies the card's values (see Card's copy); used by NewCard.
    CardEvent(const CardEvent& other);
    ~CardEvent() override;

    Cards::Type GetType() const override { return Cards::Type_Event; }
    Card* NewCard() const override;
};
