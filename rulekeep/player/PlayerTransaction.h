// One action of a player while it is carried out: a card played, a unit
// deployed, moved or attacking, a building built. The host callbacks pass the
// kind of transaction; the transaction itself comes with the players.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "vimble/core/Types.h"

class QUILL_API PlayerTransaction
{
public:
    enum TransactionType : Vimble::S32
    {
        Transaction_Play = 0,
        Transaction_Deploy = 1,
        Transaction_AttackMove = 2,
        Transaction_Attack = 3,
        Transaction_Retaliate = 4,
        Transaction_Build = 5,
    };
};
