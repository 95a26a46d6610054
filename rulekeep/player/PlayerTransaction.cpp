#include "rulekeep/player/PlayerTransaction.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/typesdef/TargetInfo.h"

using Vimble::U32;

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
    , m_bSubTransaction(false)
    , m_bFree(false)
    , m_bForceDispose(false)
    , m_bForced(false)
    , m_bAutoConfirm(false)
    , m_eCancelDestination(Cards::Loc_None)
    , m_pCurrentTargetInfo(nullptr)
{
}

PlayerTransaction::~PlayerTransaction() = default;

void PlayerTransaction::ExecuteEffectsOnOption(Vimble::S32 option)
{
    SetOption(option);
    if (m_pCard)
        m_pCard->SetLastOption(option);
}

bool PlayerTransaction::ExecuteEffectsOnCard(Card* target)
{
    TargetInfo* const step = m_pCurrentTargetInfo;
    if (!step)
        return false;
    const EPlayers side = step->GetPlayerFromTargetSide(step->GetTargetSide());
    return step->GetEffects().ExecuteOnCard(m_pCard, target, side);
}

bool PlayerTransaction::ExecuteEffectsOnCards(const CardVector& cards)
{
    // A copy: an effect may move the cards of the list it walks.
    const CardVector targets(cards);
    bool built = false;
    for (U32 index = 0; index < targets.Size(); ++index)
        built = ExecuteEffectsOnCard(targets[index]) || built;
    return built;
}

void PlayerTransaction::ExecuteEffectsOnBattlegroundPositions(const Vector<BattlegroundPosition*>& positions)
{
    TargetInfo* const step = m_pCurrentTargetInfo;
    if (!step)
        return;
    const Vector<BattlegroundPosition*> cells(positions);
    for (U32 index = 0; index < cells.Size(); ++index)
        step->GetEffects().ExecuteOnPosition(m_pCard, cells[index]);
}
