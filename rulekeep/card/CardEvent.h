// CardEvent: a card of the shared events zone that comes into force by
// itself. It always belongs to the player whose turn it is, and the active
// player may use its effects when it can pay for them. Rules thread only;
// the host asks whether its ongoing effect is switched on.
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
    Damage::Flags GetDamageFlags() override { return Damage::Event; }
    Card* NewCard() const override;
    // Reads nothing.
    void ParseTypeSpecificCardInfo(rapidxml::xml_node<char>*) override {}
    // In play, affordable for the active player, with a usable effect.
    bool SpecificCheckPlayability() const override;

    // The event takes the active player as controller.
    void OnChangeActivePlayer(EPlayers newCurrentPlayer) override;
    // An event in play is shown on the board again.
    void OnTurnBegin(Vimble::U32 timeStamp) override;

    // Some step of the event lasts and needs activation or acts card by card.
    bool HasActivableOngoingEffect() const;
    // Such an effect is in force: the board holds a global effect of the
    // event, or a card in play carries a modifier of it (not a permanent one
    // that outlives it).
    bool HasActivatedOngoingEffect() const;

protected:
    // Some step acts at once, needs activation or acts card by card.
    bool HasUsableEffect() const;
};
