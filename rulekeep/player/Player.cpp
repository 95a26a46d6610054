#include "rulekeep/player/Player.h"

#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TypeHelper.h"

using Vimble::S32;
using Vimble::U32;

Player::Player()
    : GameEntity(Priority_Player)
    , m_ePlayer(Player_Invalid)
    , m_bIsCurrent(false)
    , m_iResources(0)
    , m_iResourcesProduction(0)
    , m_uCurrentTurn(0)
    , m_uTotalTimePlayedMs(0)
    , m_iNbTurns(0)
    , m_CardsPlayedPerType{}
    , m_iMaxCombatDamageDone(0)
    , m_iTotalHeroDamageDealt(0)
    , m_iTotalDamageDealtToCreatures(0)
    , m_iTotalDamageBlocked(0)
    , m_iTotalKilledCreature(0)
{
}

void Player::OnPreTurnBegin()
{
    const Quill* const controller = Quill::GetExisting();
    m_bIsCurrent = controller && controller->GetCurrentPlayer() == m_ePlayer;
}

void Player::OnTurnBegin(U32 /*timeStamp*/)
{
    if (!m_bIsCurrent)
        return;
    ++m_uCurrentTurn;
    ++m_iNbTurns;
}

void Player::SetResources(S32 resources)
{
    m_iResources = resources > 0 ? resources : 0;
    if (const Quill* const controller = Quill::GetExisting())
        controller->GetCallbackHandler()->SetResources(m_ePlayer, static_cast<U32>(m_iResources),
                                                       static_cast<U32>(m_iResourcesProduction));
}

void Player::IncreaseResourcesProduction(IntOperator change)
{
    change.Apply(m_iResourcesProduction);
    if (m_iResourcesProduction < 0)
        m_iResourcesProduction = 0;
    SetResources(GetResources());
}

S32 Player::GetTotalCardPlayed(Cards::Type mask) const
{
    S32 total = 0;
    for (S32 row = 0; row < Cards::CardTypeRowCount; ++row)
    {
        if ((TypeHelper::GetCardTypeByIndex(row) & mask) != Cards::Type_None)
            total += m_CardsPlayedPerType[row];
    }
    return total;
}

S32 Player::GetLife() const
{
    Quill* const controller = Quill::GetExisting();
    return controller ? controller->GetBattleground()->GetRemainingHP(m_ePlayer) : 0;
}
