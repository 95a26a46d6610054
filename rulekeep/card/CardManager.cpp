#include "rulekeep/card/CardManager.h"

#include "rulekeep/memory/QuillMemory.h"

VIMBLE_DEFINE_DYNAMIC_SINGLETON(CardManager)

CardManager::CardManager() = default;

CardManager::~CardManager() = default;

CardManager* CardManager::GetExisting()
{
    return m_singletonInstanceCardManager;
}

void CardManager::DestroyInstance()
{
    QUILL_DELETE(m_singletonInstanceCardManager);
    m_singletonInstanceCardManager = nullptr;
}

void CardManager::SetDataDirectory(const char* directory)
{
    m_DataDirectory = directory;
}
