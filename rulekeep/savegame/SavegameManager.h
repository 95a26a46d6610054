// SavegameManager: the progress of the two players of the duel in memory
// (experience, level, currencies, the last reward, per-element counters),
// which the host fills from its own records and reads back, and the level
// curves of the progression. Nothing is written to disk. A dynamic singleton
// made on first use and destroyed by Shutdown; rules thread only.
#pragma once

#include "rulekeep/container/Vector.h"
#include "rulekeep/deck/LevelTable.h"
#include "rulekeep/player/EPlayers.h"
#include "rulekeep/savegame/PlayerSavegame.h"
#include "vimble/pattern/DynamicSingleton.h"

class SavegameManager
{
    VIMBLE_DECLARE_DYNAMIC_SINGLETON(SavegameManager);

public:
    // Short curves that Init appends each time.
    static constexpr Vimble::U32 ShortLevelTableCount = 10;

    SavegameManager();
    ~SavegameManager();
    SavegameManager(const SavegameManager&) = delete;
    SavegameManager& operator=(const SavegameManager&) = delete;

    // The manager when it exists; never makes one.
    static SavegameManager* GetExisting();
    // Destroys the manager with both records; the next access makes a fresh one.
    static void Shutdown();

    // Builds the profile curve and ten short curves, once; always true.
    bool Init();

    // The record of Player_1 or Player_2. Any other value is reported and
    // gives a spare record that no player owns.
    PlayerSavegame& GetPlayerSaveRecord(EPlayers player);

    const LevelTable& GetPlayerLevelTable() const { return m_PlayerLevelTable; }
    const Vector<LevelTable*>& GetLevelTables() const { return m_LevelTables; }

private:
    PlayerSavegame m_Progression[Player_Count];
    PlayerSavegame m_Spare;
    LevelTable m_PlayerLevelTable;
    Vector<LevelTable*> m_LevelTables; // owned
    bool m_Initialised;
};
