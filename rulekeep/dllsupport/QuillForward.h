// Forward declarations of the rules classes and enumerations that the host
// interfaces name (callbacks and exported functions). Every enumeration that
// crosses the interface is 32-bit: the code that owns one defines its values
// with the underlying type Vimble::S32.
#pragma once

#include "vimble/core/Types.h"

class BattlegroundPosition;
class Card;
class CardHolder;
class CardUnit;
class ClickInfo;
class Damage;
class Mission;
class TargetInfo;

// The library's vector of rules objects (one template parameter).
template <class T> class Vector;

// Player_1 0, Player_2 1, Player_Invalid 2; 3 stands for both players.
enum EPlayers : Vimble::S32;
// A player's phase, 0 to 8; 10 before the player's first phase.
enum PlayerPhase : Vimble::S32;
// Turn-timer notices: 0 the turn is about to run out, 4 no warning pending.
enum TimeoutType : Vimble::S32;
// The visual effects that the rules ask the host to show.
enum E_Effect : Vimble::S32;

namespace Cards
{
// Where a card lies (bits): Library 1, Hand 2, Graveyard 4, Events 16, InPlay 32, Banish 64.
enum Location : Vimble::S32;
} // namespace Cards
