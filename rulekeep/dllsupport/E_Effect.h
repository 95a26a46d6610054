// E_Effect: the codes of the game events that the rules show as effects
// through QuillCallbackHandler::Effect. The library passes only these; a host
// may give the other values meanings of its own. 32-bit, as the host
// interface declares it (QuillForward.h).
#pragma once

#include "vimble/core/Types.h"

enum E_Effect : Vimble::S32
{
    Effect_EffectOnCard = 0,
    Effect_Damage = 1,
    Effect_MoveCardTo = 4,
    Effect_Draw = 5,
    Effect_ExtraTurn = 6,
    Effect_TurnBeginPlayer1 = 7, // the active player's turn reaches its second phase
    Effect_TurnBeginPlayer2 = 8,
    Effect_UnitDeployed = 10, // raised by every card that hears of the deployment
    Effect_Heal = 16,
    Effect_MightChanged = 17,
    Effect_MagicChanged = 18,
    Effect_DestinyChanged = 19,
    Effect_IncreaseLevel = 20,
    Effect_UnitMoved = 21,
    Effect_UnitLeavesAtTurnEnd = 22,
    Effect_CardPlayed = 23,
    Effect_CardUsed = 24,
    Effect_CardAddedToHand = 25,
    Effect_Banish = 27,
};
