// UnblockBattlegroundTutorialHelper ("UnblockBattleground"): the board may be
// used despite the step's block. Owned by its step; rules thread only.
#pragma once

#include "rulekeep/tutorials/TutorialManager.h"
#include "rulekeep/tutorials/helpers/TutorialHelper.h"

class UnblockBattlegroundTutorialHelper : public TutorialHelper
{
public:
    UnblockBattlegroundTutorialHelper()
        : TutorialHelper(TutorialHelperType_UnblockBattleground)
    {
    }

    void Apply() override
    {
        if (TutorialManager* const tutorials = TutorialManager::Instance())
            tutorials->UnblockBattleground();
    }
};
