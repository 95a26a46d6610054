#include "rulekeep/staticdata/StaticDataManager.h"

#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/staticdata/StaticDataTexts.h"

#include <cstring>

using Vimble::U32;
using Vimble::VimbleStringA;

StaticDataManager* StaticDataManager::ms_pInstance = nullptr;

StaticDataManager::StaticDataManager() = default;

StaticDataManager::~StaticDataManager()
{
    for (auto it = m_DynamicData.Begin(); it != m_DynamicData.End(); ++it)
        QUILL_DELETE_CHARS(it->m_Second);
}

void StaticDataManager::CreateInstance()
{
    if (!VIMBLE_VERIFY_MSG(ms_pInstance == nullptr, "The table of data texts exists already"))
        return;
    ms_pInstance = QUILL_NEW(StaticDataManager);
    if (ms_pInstance)
        ms_pInstance->LoadStaticData();
}

void StaticDataManager::DestroyInstance()
{
    QUILL_DELETE(ms_pInstance);
    ms_pInstance = nullptr;
}

StaticDataManager* StaticDataManager::GetInstance()
{
    return ms_pInstance;
}

const char* StaticDataManager::GetData(const VimbleStringA& name) const
{
    const auto dynamicText = m_DynamicData.Find(name);
    if (dynamicText != m_DynamicData.End())
        return dynamicText->m_Second;
    const auto staticText = m_StaticData.Find(name);
    return staticText != m_StaticData.End() ? staticText->m_Second : nullptr;
}

void StaticDataManager::RegisterStaticData(const char* name, const char* text)
{
    m_StaticData[VimbleStringA(name)] = text;
}

void StaticDataManager::RegisterDynamicData(const char* name, const char* text)
{
    if (!VIMBLE_VERIFY(name != nullptr) || !VIMBLE_VERIFY(text != nullptr))
        return;
    const std::size_t length = std::strlen(text);
    if (!VIMBLE_VERIFY_MSG(length < 0xFFFFFFFFu, "A data text must be shorter than 4 GB"))
        return;
    const U32 size = static_cast<U32>(length) + 1;
    char* const copy = QUILL_NEW_CHARS(StaticDataManager, size);
    if (!copy)
        return;
    std::memcpy(copy, text, size);

    const VimbleStringA key(name);
    const auto earlier = m_DynamicData.Find(key);
    if (earlier != m_DynamicData.End())
    {
        QUILL_DELETE_CHARS(earlier->m_Second);
        earlier->m_Second = copy;
    }
    else if (!m_DynamicData.Insert(key, copy).m_Second)
    {
        QUILL_DELETE_CHARS(copy);
    }
}

void StaticDataManager::LoadStaticData()
{
    for (U32 index = 0; index < g_StaticDataTextCount; ++index)
        RegisterStaticData(g_StaticDataTexts[index].m_pName, g_StaticDataTexts[index].m_pText);
}
