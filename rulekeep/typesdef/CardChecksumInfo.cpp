#include "rulekeep/typesdef/CardChecksumInfo.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/battleground/BattlegroundPosition.h"
#include "rulekeep/quill/Quill.h"

CardChecksumInfo::CardChecksumInfo()
    : m_iCost(0)
    , m_iAttack(0)
    , m_iRetaliate(0)
    , m_iRemainingHP(0)
    , m_iMaxHP(0)
    , m_iUniqueID(0)
    , m_gameplayID(0)
    , m_iColumn(0)
    , m_iLine(0)
    , m_iParentUniqueID(0)
{
}

CardChecksumInfo::CardChecksumInfo(const Card* card, EPlayers viewer)
    : CardChecksumInfo()
{
    FillCardChecksumInfo(*this, card, viewer);
}

void FillCardChecksumInfo(CardChecksumInfo& item, const Card* card, EPlayers viewer)
{
    if (card == nullptr)
        return;
    const Quill* const controller = Quill::GetExisting();
    const bool clientSideIDs = controller && controller->IsServerSide() && controller->GetRevealEnabled();
    const Vimble::U32 id = clientSideIDs ? card->GetClientSideUniqueID() : card->GetUniqueID();
    if (card->GetLocation() == Cards::Loc_Hand && card->GetOwner() != viewer)
    {
        item.m_iUniqueID = id;
        return;
    }
    if (const CardHero* const hero = card->GetHeroCard())
    {
        item.m_iRemainingHP = hero->GetRemainingHP();
        item.m_iMaxHP = hero->GetMaxHP();
        return;
    }
    item.m_iUniqueID = id;
    item.m_iCost = card->GetCost(Player_Invalid);
    if (const CardUnit* const unit = card->GetUnitCard())
    {
        item.m_iAttack = unit->GetAttack();
        item.m_iRetaliate = unit->GetRetaliate();
        item.m_iRemainingHP = unit->GetRemainingHP();
        item.m_iMaxHP = unit->GetMaxHP();
    }
    else
    {
        item.m_iRetaliate = 0;
        item.m_iRemainingHP = 0;
        item.m_iMaxHP = 0;
    }
    item.m_gameplayID = card->GetGameplayID();
    if (const BattlegroundPosition* const position = card->GetBattlegroundPosition())
    {
        item.m_iColumn = position->GetColumn();
        item.m_iLine = position->GetLine();
    }
    if (const Card* const parent = card->GetParent())
        item.m_iParentUniqueID = parent->GetUniqueID();
}
