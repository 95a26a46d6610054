#include "rulekeep/savegame/SavegameManager.h"

#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/log/ProfiledMethodScope.h"
#include "rulekeep/memory/QuillMemory.h"

namespace
{
constexpr const char* SourceFile = "savegame/savegamemanager";
} // namespace

VIMBLE_DEFINE_DYNAMIC_SINGLETON(SavegameManager)

SavegameManager::SavegameManager()
    : m_Initialised(false)
{
}

SavegameManager::~SavegameManager()
{
    for (Vimble::U32 index = 0; index < m_LevelTables.Size(); ++index)
        QUILL_DELETE(m_LevelTables[index]);
}

SavegameManager* SavegameManager::GetExisting()
{
    return m_singletonInstanceSavegameManager;
}

void SavegameManager::Shutdown()
{
    QUILL_PROFILE_POINT("SavegameManager::Shutdown");
    QUILL_DELETE(m_singletonInstanceSavegameManager);
    m_singletonInstanceSavegameManager = nullptr;
}

bool SavegameManager::Init()
{
    QUILL_PROFILE_POINT("SavegameManager::Init");
    if (m_Initialised)
        return true;
    m_Initialised = true;
    m_PlayerLevelTable.Build(LevelTable::Kind_Profile);
    for (Vimble::U32 count = 0; count < ShortLevelTableCount; ++count)
    {
        if (LevelTable* const table = QUILL_NEW(LevelTable, LevelTable::Kind_Short))
            m_LevelTables.PushBack(table);
    }
    return true;
}

PlayerSavegame& SavegameManager::GetPlayerSaveRecord(EPlayers player)
{
    if (player != Player_1 && player != Player_2)
    {
        QUILL_ERROR(SourceFile, "No save record for player %d", player);
        m_Spare = PlayerSavegame();
        return m_Spare;
    }
    return m_Progression[player];
}
