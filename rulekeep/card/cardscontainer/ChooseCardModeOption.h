// ChooseCardModeOption: how a zone offers its cards while a step asks the
// player to choose among them: whether the option is on, who gets to know the
// offered cards, whether the choice reorders them, how many from the top are
// offered, and the step being answered. A plain record that the step keeps and
// the zone copies.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "vimble/core/Types.h"

class TargetInfo;

struct QUILL_API ChooseCardModeOption
{
    bool m_bActive = false;
    // The local player gets to know the offered cards.
    bool m_bOwnerKnowledge = false;
    // The choice reorders the offered cards.
    bool m_bReorder = false;
    // The other player gets to know them too.
    bool m_bRevealToOther = false;
    // How many cards from the top are offered; -1 offers every card.
    Vimble::S32 m_iCount = -1;
    TargetInfo* m_pOptionTargetInfo = nullptr; // not owned
};
