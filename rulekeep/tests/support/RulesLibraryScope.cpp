#include "support/RulesLibraryScope.h"

#include "rulekeep/card/CardManager.h"
#include "rulekeep/deck/DeckManager.h"
#include "rulekeep/dllsupport/QuillClock.h"
#include "rulekeep/entity/GameEntity.h"
#include "rulekeep/inputoutput/FileReader.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/log/ProfiledMethod.h"
#include "rulekeep/log/QuillException.h"
#include "rulekeep/missions/MissionManager.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/rules/RuleManager.h"
#include "rulekeep/savegame/SavegameManager.h"
#include "rulekeep/staticdata/StaticDataManager.h"
#include "rulekeep/tutorials/TutorialManager.h"
#include "vimble/core/Initializer.h"

namespace RulekeepTest
{
RulesLibraryScope::RulesLibraryScope()
{
    Vimble::Initializer::Start();
}

RulesLibraryScope::~RulesLibraryScope()
{
    ResetRulesLibrary();
    Vimble::Initializer::Stop();
}

void RulesLibraryScope::ResetRulesLibrary()
{
    // A test's profile callback may be gone already; the shutdowns below
    // pass profile points.
    ProfiledMethod::SetProfileCallback(nullptr);
    Quill::EndDuel();
    DeckManager::DestroyInstance();
    RuleManager::DestroyInstance();
    CardManager::DestroyInstance();
    MissionManager::DestroyInstance();
    TutorialManager::DestroyInstance();
    SavegameManager::Shutdown();
    GameEntity::ResetUniqueIDs();
    GameplayLogger::Shutdown();
    StaticDataManager::DestroyInstance();
    FileReader::SetDiskFirst(true);
    QuillException::s_throwExceptionOnAssert = false;
    Quill::SetDebugCommandsEnabled(false);
    QuillClock::SetCurrent(nullptr);
}
} // namespace RulekeepTest
