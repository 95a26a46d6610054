#include "rulekeep/network/CardRevealCommand.h"

#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/log/ProfiledMethodScope.h"

using Vimble::S32;
using Vimble::VimbleStringA;

CardRevealCommand::CardRevealCommand(S32 clientSideID, DB_CARD_ID databaseID, S32 uniqueID, S32 cardHolderUniqueID)
    : GameCommand(GC_CardReveal)
    , m_iClientSideID(clientSideID)
    , m_DatabaseID(databaseID)
    , m_iUniqueID(uniqueID)
    , m_iCardHolderUniqueID(cardHolderUniqueID)
{
}

VimbleStringA CardRevealCommand::ToString() const
{
    VimbleStringA line;
    line.Format("RevealToOther %d %d %d %d\n", m_iClientSideID, static_cast<S32>(m_DatabaseID.GetValue()), m_iUniqueID,
                m_iCardHolderUniqueID);
    return line;
}

GameCommandResult CardRevealCommand::Execute()
{
    QUILL_PROFILE_POINT("CardRevealCommand::Execute");
    VimbleStringA record;
    record.Format("%d;%d;%d;%d", m_iClientSideID, static_cast<S32>(m_DatabaseID.GetValue()), m_iUniqueID,
                  m_iCardHolderUniqueID);
    Quill* const controller = Quill::Instance();
    const EPlayers owner = controller->GetOwnerPlayer();
    if (owner == Player_1 || owner == Player_2)
        controller->GetPlayer(owner)->OnReceiveReveal(record.CZar());
    controller->Update();
    return GameCommandResult(true);
}

GameCommand* CardRevealCommand::Duplicate() const
{
    return QUILL_NEW(CardRevealCommand, m_iClientSideID, m_DatabaseID, m_iUniqueID, m_iCardHolderUniqueID);
}
