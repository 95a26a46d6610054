#include "rulekeep/player/PlayerBuildTransaction.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardBuilding.h"
#include "rulekeep/typesdef/TargetInfoList.h"

PlayerBuildTransaction::PlayerBuildTransaction(Player& player, Card* card, TargetInfoList* targetInfos, bool triggered)
    : PlayerTransaction(player, Transaction_Build, card, targetInfos, triggered)
{
}

PlayerBuildTransaction::~PlayerBuildTransaction() = default;

void PlayerBuildTransaction::Consume(bool committed)
{
    PlayerTransaction::Consume(committed);
    Card* const card = GetCard();
    if (CardBuilding* const building = card != nullptr ? card->GetBuildingCard() : nullptr)
        building->GetBuildTargetInfoList().SetCardToAffect(building);
}
