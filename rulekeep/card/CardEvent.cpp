#include "rulekeep/card/CardEvent.h"

#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/quill/Quill.h"

namespace
{
constexpr Vimble::S32 EventOrientation = 1;
} // namespace

CardEvent::CardEvent(GP_CARD_ID gameplayID, const char* name)
    : Card(gameplayID, name)
{
    SetDetachLocation(Cards::Loc_InPlay);
    SetOrientation(EventOrientation);
}

CardEvent::CardEvent(const CardEvent& other) = default;

CardEvent::~CardEvent() = default;

Card* CardEvent::NewCard() const
{
    return QUILL_NEW(CardEvent, *this);
}

bool CardEvent::SpecificCheckPlayability() const
{
    return GetLocation() == Cards::Loc_InPlay && HasUsableEffect();
}

void CardEvent::OnChangeActivePlayer(EPlayers newCurrentPlayer)
{
    Card::OnChangeActivePlayer(newCurrentPlayer);
    SetController(newCurrentPlayer);
}

void CardEvent::OnTurnBegin(Vimble::U32 timeStamp)
{
    Card::OnTurnBegin(timeStamp);
    if (GetLocation() != Cards::Loc_InPlay)
        return;
    Quill::GetCurrentCallbackHandler()->OnMoveCardToBattleground(this);
}

bool CardEvent::HasUsableEffect() const
{
    // The event's steps join with the target readers; until then it has
    // nothing to use.
    return false;
}

bool CardEvent::HasActivableOngoingEffect() const
{
    return false;
}

bool CardEvent::HasActivatedOngoingEffect() const
{
    return HasActivableOngoingEffect();
}
