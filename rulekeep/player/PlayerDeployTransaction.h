// PlayerDeployTransaction: a unit put on the board: its deploy steps choose
// the cell, and once it is consumed its deploy steps act for the unit again.
// Made by Player::CreatePlayerDeployTransaction; rules thread only.
#pragma once

#include "rulekeep/player/PlayerTransaction.h"

class QUILL_API PlayerDeployTransaction : public PlayerTransaction
{
public:
    PlayerDeployTransaction(Player& player, Card* card, TargetInfoList* targetInfos, bool triggered);
    ~PlayerDeployTransaction() override;

    void Consume(bool committed) override;
};
