#include "rulekeep/dllsupport/dllext/QuillCards.h"

#include "rulekeep/card/CardManager.h"

void Quill_CardManager_SetDataDirectory(const char* directory)
{
    if (CardManager* const cards = CardManager::Instance())
        cards->SetDataDirectory(directory);
}

const char* Quill_CardManager_GetDataDirectory()
{
    const CardManager* const cards = CardManager::GetExisting();
    return cards ? cards->GetDataDirectory() : "";
}
