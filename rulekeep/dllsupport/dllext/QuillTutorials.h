// The rules library's C interface for the scripted tutorials: the host's
// helper handlers (dialogs, arrows, highlighted corners, clearing them), the
// blocking queries the host asks before it lets the player act, and the
// scripted and tablet modes, each forwarded to the tutorial manager.
// Exported under their full signatures; the host's main thread calls them.
#pragma once

#include "rulekeep/card/GP_CARD_ID.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/tutorials/TutorialManager.h"

// The host's handlers; null withdraws one, and a helper whose handler is not
// registered draws nothing (its blocking happens all the same).
QUILL_API void Quill_Tutorial_SetAddDialogHelperHandler(TutorialManager::DialogHandler handler);
QUILL_API void Quill_Tutorial_SetAddArrowHelperHandler(TutorialManager::ArrowHandler handler);
QUILL_API void Quill_Tutorial_SetAddCornerHelperHandler(TutorialManager::CornerHandler handler);
QUILL_API void Quill_Tutorial_SetClearHelpersHandler(TutorialManager::ClearHandler handler);

// Nothing is blocked without the global block; the running step opens parts
// of it.
QUILL_API bool Quill_Tutorial_IsCardBlocked(GP_CARD_ID card);
QUILL_API bool Quill_Tutorial_IsBattlegroundBlocked();
QUILL_API bool Quill_Tutorial_IsEndTurnBlocked();
QUILL_API bool Quill_Tutorial_IsGlobalBlock();
// A block was set since the encounter's last tutorial update began.
QUILL_API bool Quill_Tutorial_IsGlobalBlockOnCurrentFrame();
// Blocks all input, also in scripted mode.
QUILL_API void Quill_Tutorial_BlockAll();
QUILL_API void Quill_Tutorial_UnblockAll();

// In scripted mode the second player's moves come from the host's script;
// leaving it lets an encounter's end-game condition end the duel.
QUILL_API void Quill_Tutorial_SetScriptedMode(bool scripted);
QUILL_API bool Quill_Tutorial_GetScriptedMode();
// The helpers use their tablet coordinates.
QUILL_API void Quill_Tutorial_SetForcedIpadMode(bool forced);
