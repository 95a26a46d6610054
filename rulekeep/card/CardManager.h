// CardManager: the process-wide registry of card templates. This unit holds
// its identifier operations, which split a DB_CARD_ID into its fields and
// build one from a gameplay id; they are static and hold no state, so any
// thread may call them.
#pragma once

#include "rulekeep/card/DB_CARD_ID.h"
#include "rulekeep/card/GP_CARD_ID.h"
#include "vimble/core/Types.h"

class CardManager
{
public:
    static GP_CARD_ID GetGameplayIDFromDatabaseID(DB_CARD_ID databaseID);
    static Vimble::S32 GetSetFromDatabaseID(DB_CARD_ID databaseID);
    static Vimble::S32 GetAlternateArtFromDatabaseID(DB_CARD_ID databaseID);
    // True when either premium bit is set.
    static bool GetPremiumFromDatabaseID(DB_CARD_ID databaseID);
    // gameplayID | set << 16 | premium << 28, alternate art 0. Nothing is
    // masked: a set outside 0 to 255 or an id past 14 bits spills into the
    // higher fields.
    static DB_CARD_ID GetDatabaseIDFromGameplayID(GP_CARD_ID gameplayID, Vimble::S32 set, bool premium);
};
