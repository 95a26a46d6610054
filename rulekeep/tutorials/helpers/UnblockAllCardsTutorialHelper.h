// UnblockAllCardsTutorialHelper ("UnblockAllCards"): every card may be used
// despite the step's block. Owned by its step; rules thread only.
#pragma once

#include "rulekeep/tutorials/TutorialManager.h"
#include "rulekeep/tutorials/helpers/TutorialHelper.h"

class UnblockAllCardsTutorialHelper : public TutorialHelper
{
public:
    UnblockAllCardsTutorialHelper()
        : TutorialHelper(TutorialHelperType_UnblockAllCards)
    {
    }

    void Apply() override
    {
        if (TutorialManager* const tutorials = TutorialManager::Instance())
            tutorials->UnblockAllCards();
    }
};
