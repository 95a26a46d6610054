#include "rulekeep/dllsupport/dllext/QuillTutorials.h"

namespace
{
TutorialManager* Tutorials()
{
    return TutorialManager::Instance();
}
} // namespace

void Quill_Tutorial_SetAddDialogHelperHandler(TutorialManager::DialogHandler handler)
{
    if (TutorialManager* const tutorials = Tutorials())
        tutorials->SetDialogHandler(handler);
}

void Quill_Tutorial_SetAddArrowHelperHandler(TutorialManager::ArrowHandler handler)
{
    if (TutorialManager* const tutorials = Tutorials())
        tutorials->SetArrowHandler(handler);
}

void Quill_Tutorial_SetAddCornerHelperHandler(TutorialManager::CornerHandler handler)
{
    if (TutorialManager* const tutorials = Tutorials())
        tutorials->SetCornerHandler(handler);
}

void Quill_Tutorial_SetClearHelpersHandler(TutorialManager::ClearHandler handler)
{
    if (TutorialManager* const tutorials = Tutorials())
        tutorials->SetClearHandler(handler);
}

bool Quill_Tutorial_IsCardBlocked(GP_CARD_ID card)
{
    const TutorialManager* const tutorials = Tutorials();
    return tutorials && tutorials->IsCardBlocked(card);
}

bool Quill_Tutorial_IsBattlegroundBlocked()
{
    const TutorialManager* const tutorials = Tutorials();
    return tutorials && tutorials->IsBattlegroundBlocked();
}

bool Quill_Tutorial_IsEndTurnBlocked()
{
    const TutorialManager* const tutorials = Tutorials();
    return tutorials && tutorials->IsEndTurnBlocked();
}

bool Quill_Tutorial_IsGlobalBlock()
{
    const TutorialManager* const tutorials = Tutorials();
    return tutorials && tutorials->IsGlobalBlock();
}

bool Quill_Tutorial_IsGlobalBlockOnCurrentFrame()
{
    const TutorialManager* const tutorials = Tutorials();
    return tutorials && tutorials->IsGlobalBlockOnCurrentFrame();
}

void Quill_Tutorial_BlockAll()
{
    if (TutorialManager* const tutorials = Tutorials())
        tutorials->BlockAll(true);
}

void Quill_Tutorial_UnblockAll()
{
    if (TutorialManager* const tutorials = Tutorials())
        tutorials->UnblockAll();
}

void Quill_Tutorial_SetScriptedMode(bool scripted)
{
    if (TutorialManager* const tutorials = Tutorials())
        tutorials->SetScriptedMode(scripted);
}

bool Quill_Tutorial_GetScriptedMode()
{
    const TutorialManager* const tutorials = Tutorials();
    return tutorials && tutorials->GetScriptedMode();
}

void Quill_Tutorial_SetForcedIpadMode(bool forced)
{
    if (TutorialManager* const tutorials = Tutorials())
        tutorials->SetForcedIpadMode(forced);
}
