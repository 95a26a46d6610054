// UnblockEndTurnTutorialHelper ("UnblockEndTurn"): the player may end the turn
// despite the step's block. Owned by its step; rules thread only.
#pragma once

#include "rulekeep/tutorials/TutorialManager.h"
#include "rulekeep/tutorials/helpers/TutorialHelper.h"

class UnblockEndTurnTutorialHelper : public TutorialHelper
{
public:
    UnblockEndTurnTutorialHelper()
        : TutorialHelper(TutorialHelperType_UnblockEndTurn)
    {
    }

    void Apply() override
    {
        if (TutorialManager* const tutorials = TutorialManager::Instance())
            tutorials->UnblockEndTurn();
    }
};
