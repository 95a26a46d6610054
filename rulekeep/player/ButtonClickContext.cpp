#include "rulekeep/player/ButtonClickContext.h"

ButtonClickContext::ButtonClickContext()
    : ButtonClickContext(nullptr, nullptr, NoOption, ButtonClick_None)
{
}

ButtonClickContext::ButtonClickContext(Card* card, BattlegroundPosition* position, Vimble::S32 option,
                                       ButtonClick_Enum buttonClick)
    : m_pCard(card)
    , m_pPosition(position)
    , m_iOption(option)
    , m_eButtonClick(buttonClick)
{
}

bool ButtonClickContext::operator==(const ButtonClickContext& other) const
{
    return m_pCard == other.m_pCard && m_pPosition == other.m_pPosition && m_iOption == other.m_iOption &&
           m_eButtonClick == other.m_eButtonClick;
}
