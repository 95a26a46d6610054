// PlayerBuildTransaction: a building put on the board: its build steps choose
// the cell, and once it is consumed its build steps act for the building
// again. Made by Player::CreatePlayerBuildTransaction; rules thread only.
#pragma once

#include "rulekeep/player/PlayerTransaction.h"

class QUILL_API PlayerBuildTransaction : public PlayerTransaction
{
public:
    PlayerBuildTransaction(Player& player, Card* card, TargetInfoList* targetInfos, bool triggered);
    ~PlayerBuildTransaction() override;

    void Consume(bool committed) override;
};
