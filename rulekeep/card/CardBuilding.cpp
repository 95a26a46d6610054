#include "rulekeep/card/CardBuilding.h"

#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"

CardBuilding::CardBuilding(GP_CARD_ID gameplayID, const char* name)
    : Card(gameplayID, name)
{
    CreateTargetInfos();
    SetOngoingDuration(Cards::Duration_Permanent);
}

CardBuilding::CardBuilding(const CardBuilding& other)
    : Card(other)
{
}

CardBuilding::~CardBuilding() = default;

void CardBuilding::CreateTargetInfos()
{
    TargetInfo* const step = TargetInfo::CreatePositionStep(
        this, Targets::Side_Friendly, BattlegroundPosition::NoBuilding, &CardEffects::Effect::Build);
    if (step != nullptr)
        m_buildTargetInfoList.PushBack(step);
}

Card* CardBuilding::NewCard() const
{
    CardBuilding* const copy = QUILL_NEW(CardBuilding, *this);
    if (copy != nullptr)
        CopyTargetInfoList(&m_buildTargetInfoList, copy->m_buildTargetInfoList, copy);
    return copy;
}

bool CardBuilding::CanBuild(EPlayers player) const
{
    Battleground* const board = Quill::GetCurrentBattleground();
    return board != nullptr && board->HasBuildingPotentialBuildPosition(this, player);
}
