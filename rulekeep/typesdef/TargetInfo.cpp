#include "rulekeep/typesdef/TargetInfo.h"

#include "rulekeep/card/Card.h"

namespace
{
constexpr Vimble::S32 NoOption = -1;
} // namespace

TargetInfo::TargetInfo()
    : TargetInfo(nullptr)
{
}

TargetInfo::TargetInfo(Card* card)
    : m_pParentList(nullptr)
    , m_option(NoOption)
    , m_bReady(false)
    , m_bRevealToOther(false)
    , m_pCard(card)
{
}

TargetInfo::TargetInfo(const TargetInfo& other)
    : TargetInfo()
{
    *this = other;
}

TargetInfo& TargetInfo::operator=(const TargetInfo& other)
{
    if (this == &other)
        return *this;
    m_option = other.m_option;
    m_bReady = other.m_bReady;
    m_bRevealToOther = other.m_bRevealToOther;
    m_pCard = other.m_pCard;
    return *this;
}

TargetInfo::~TargetInfo() = default;

void TargetInfo::SetActive(bool)
{
    // The step owns no game entity until its effect record joins.
}

void TargetInfo::ClearInput()
{
    m_option = NoOption;
    m_bReady = false;
}

EPlayers TargetInfo::GetController() const
{
    return m_pCard != nullptr ? m_pCard->GetController() : Player_Invalid;
}
