#include "rulekeep/player/ButtonClickInfo.h"

ButtonClickInfo::ButtonClickInfo()
    : m_bClicked(false)
{
}

ButtonClickInfo::ButtonClickInfo(const ButtonClickContext& context, bool clicked)
    : m_Context(context)
    , m_bClicked(clicked)
{
}

void ButtonClickInfo::SetCard(Card* card)
{
    m_Context.m_pCard = card;
    Update();
}

void ButtonClickInfo::SetBattlegroundPosition(BattlegroundPosition* position)
{
    m_Context.m_pPosition = position;
    Update();
}

void ButtonClickInfo::SetOption(Vimble::S32 option)
{
    m_Context.m_iOption = option;
    Update();
}

void ButtonClickInfo::SetDecision(Card* card, BattlegroundPosition* position, Vimble::S32 option)
{
    m_Context.m_pCard = card;
    m_Context.m_pPosition = position;
    m_Context.m_iOption = option;
}

void ButtonClickInfo::Update()
{
    m_bClicked = false;
    Vimble::S32 bits = ButtonClickContext::ButtonClick_None;
    if (m_Context.m_pCard)
    {
        m_bClicked = true;
        bits |= ButtonClickContext::ButtonClick_Card;
    }
    if (m_Context.m_pPosition)
    {
        m_bClicked = true;
        bits |= ButtonClickContext::ButtonClick_BattlegroundPosition;
    }
    if (m_Context.m_iOption != ButtonClickContext::NoOption)
    {
        m_bClicked = true;
        bits |= ButtonClickContext::ButtonClick_Option;
    }
    m_Context.m_eButtonClick = static_cast<ButtonClickContext::ButtonClick_Enum>(bits);
}
