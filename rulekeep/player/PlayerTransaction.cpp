#include "rulekeep/player/PlayerTransaction.h"

PlayerTransaction::PlayerTransaction(EPlayers player, TransactionType type, Card* card, TargetInfoList* targetInfos,
                                     bool triggered)
    : m_ePlayer(player)
    , m_eType(type)
    , m_pCard(card)
    , m_pTargetInfos(targetInfos)
    , m_bTriggered(triggered)
    , m_bStarted(false)
    , m_iOption(-1)
    , m_bMustConfirm(false)
    , m_bSubPlay(false)
    , m_eCancelDestination(Cards::Loc_None)
    , m_pCurrentTargetInfo(nullptr)
{
}

PlayerTransaction::~PlayerTransaction() = default;
