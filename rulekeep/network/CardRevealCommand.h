// CardRevealCommand: the server tells a client which card lies behind a
// hidden one: the card's client-side id, its database id, its unique id and
// the unique id of the zone that holds it ("RevealToOther" and the four
// numbers). Rules thread only.
#pragma once

#include "rulekeep/card/DB_CARD_ID.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/network/GameCommand.h"

class QUILL_API CardRevealCommand : public GameCommand
{
public:
    CardRevealCommand(Vimble::S32 clientSideID, DB_CARD_ID databaseID, Vimble::S32 uniqueID,
                      Vimble::S32 cardHolderUniqueID);

    // "RevealToOther %d %d %d %d\n".
    Vimble::VimbleStringA ToString() const override;
    GameCommandResult Execute() override;
    GameCommand* Duplicate() const override;

    Vimble::S32 GetClientSideID() const { return m_iClientSideID; }
    DB_CARD_ID GetDatabaseID() const { return m_DatabaseID; }
    Vimble::S32 GetUniqueID() const { return m_iUniqueID; }
    Vimble::S32 GetCardHolderUniqueID() const { return m_iCardHolderUniqueID; }

private:
    Vimble::S32 m_iClientSideID;
    DB_CARD_ID m_DatabaseID;
    Vimble::S32 m_iUniqueID;
    Vimble::S32 m_iCardHolderUniqueID;
};
