#include "rulekeep/player/PlayerDeployTransaction.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/typesdef/TargetInfoList.h"

PlayerDeployTransaction::PlayerDeployTransaction(Player& player, Card* card, TargetInfoList* targetInfos,
                                                 bool triggered)
    : PlayerTransaction(player, Transaction_Deploy, card, targetInfos, triggered)
{
}

PlayerDeployTransaction::~PlayerDeployTransaction() = default;

void PlayerDeployTransaction::Consume(bool committed)
{
    PlayerTransaction::Consume(committed);
    Card* const card = GetCard();
    if (CardUnit* const unit = card != nullptr ? card->GetUnitCard() : nullptr)
        unit->GetDeployTargetInfoList().SetCardToAffect(unit);
}
