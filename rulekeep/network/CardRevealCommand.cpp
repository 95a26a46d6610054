#include "rulekeep/network/CardRevealCommand.h"

#include "rulekeep/memory/QuillMemory.h"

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
    return ExecutionNotBuilt();
}

GameCommand* CardRevealCommand::Duplicate() const
{
    return QUILL_NEW(CardRevealCommand, m_iClientSideID, m_DatabaseID, m_iUniqueID, m_iCardHolderUniqueID);
}
