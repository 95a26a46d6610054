#include "rulekeep/card/CardEvent.h"

#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"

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
    const TargetInfoList& steps = GetTargetInfoList();
    for (Vimble::U32 index = 0; index < steps.Size(); ++index)
    {
        const TargetInfo* const step = steps.GetIndex(index);
        if (step->GetEffects().Duration == Cards::Duration_Immediate || step->NeedActivation() ||
            !step->IsGlobalTarget())
            return true;
    }
    return false;
}

bool CardEvent::HasActivableOngoingEffect() const
{
    const TargetInfoList& steps = GetTargetInfoList();
    for (Vimble::U32 index = 0; index < steps.Size(); ++index)
    {
        const TargetInfo* const step = steps.GetIndex(index);
        if (step->IsOngoing() && (step->NeedActivation() || !step->IsGlobalTarget()))
            return true;
    }
    return false;
}

bool CardEvent::HasActivatedOngoingEffect() const
{
    if (!HasActivableOngoingEffect())
        return false;
    if (HasActiveGlobalEffect())
        return true;
    // A modifier that the event laid on a card in play, unless it only
    // persists for good.
    const CardManager* const cards = CardManager::GetExisting();
    if (cards == nullptr)
        return false;
    const CardVector& instances = cards->GetCardInstances();
    for (Vimble::U32 index = 0; index < instances.Size(); ++index)
    {
        const Card* const card = instances[index];
        if (card->GetLocation() != Cards::Loc_InPlay)
            continue;
        for (const CardModifier* const modifier : card->GetEffectiveModifiers().GetModifiers())
        {
            if (modifier->GetEffectCard() == this &&
                !(modifier->GetPersistUntilDuration() && modifier->GetDuration() == Cards::Duration_Permanent))
                return true;
        }
    }
    return false;
}
