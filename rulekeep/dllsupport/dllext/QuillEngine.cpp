#include "rulekeep/dllsupport/dllext/QuillEngine.h"

#include "rulekeep/card/CardManager.h"
#include "rulekeep/deck/DeckManager.h"
#include "rulekeep/dllsupport/QuillClock.h"
#include "rulekeep/inputoutput/FileReader.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/log/ProfiledMethodScope.h"
#include "rulekeep/missions/MissionManager.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/rules/RuleManager.h"
#include "rulekeep/savegame/SavegameManager.h"
#include "rulekeep/staticdata/StaticDataManager.h"
#include "rulekeep/tutorials/TutorialManager.h"
#include "vimble/core/Assert.h"
#include "vimble/core/Config.h"
#include "vimble/core/Initializer.h"

namespace
{
constexpr const char* SourceFile = "dllsupport/dllext/quillengine";

// Whether Quill_InitEngine started the framework, so that the shutdown stops
// only what the engine start started.
bool g_EngineStartedFramework = false;
} // namespace

Vimble::Config* Quill_GetFrameworkConfig()
{
    return Vimble::GetConfig();
}

void Quill_InitEngine(bool preferFiles)
{
    QUILL_PROFILE_POINT("Quill_InitEngine");
    if (StaticDataManager::GetInstance())
    {
        GameplayReport::Warning("Quill_InitEngine: the engine runs already; the call changes nothing");
        return;
    }
    if (!Vimble::Initializer::IsStarted())
    {
        const ProfiledMethod startPoint("Quill_InitPersistentManagers_InitVimble");
        const ProfiledMethodScope startScope(startPoint);
        Vimble::Initializer::Start();
        g_EngineStartedFramework = true;
        // The rules' failure reports are printed and the rules go on.
        Vimble::SetAssertCallback(&GameplayReport::ReportAndGoOn, false);
    }
    StaticDataManager::CreateInstance();
    FileReader::SetDiskFirst(preferFiles);
}

void Quill_InitPersistentManagers(const char* dataDirectory, LogInterface* log, bool forcedTabletLayout)
{
    Quill_InitGameplayLogger(log);
    if (CardManager* const cards = CardManager::Instance())
        cards->Init(dataDirectory);
    if (DeckManager* const decks = DeckManager::Instance())
        decks->Init();
    if (TutorialManager* const tutorials = TutorialManager::Instance())
        tutorials->Init(forcedTabletLayout);
    if (MissionManager* const missions = MissionManager::Instance())
        missions->Init();
    if (RuleManager* const rules = RuleManager::Instance())
        rules->Init();
    if (SavegameManager* const progress = SavegameManager::Instance())
        progress->Init();
}

void Quill_InitPersistentManagers_Server(const char* dataDirectory, bool /*unused*/)
{
    QUILL_PROFILE_POINT("Quill_InitPersistentManagers_Server");
    if (CardManager* const cards = CardManager::Instance())
        cards->Init(dataDirectory);
    if (DeckManager* const decks = DeckManager::Instance())
        decks->Init();
    if (SavegameManager* const progress = SavegameManager::Instance())
        progress->Init();
}

void Quill_ShutdownPersistentManagers()
{
    {
        QUILL_PROFILE_POINT("Quill_ShutdownPersistentManagers");
        DeckManager::DestroyInstance();
        RuleManager::DestroyInstance();
        CardManager::DestroyInstance();
        MissionManager::DestroyInstance();
        TutorialManager::DestroyInstance();
        SavegameManager::Shutdown();
        GameplayLogger::Shutdown();
        StaticDataManager::DestroyInstance();
        // A duel the host left open would outlive its memory.
        if (g_EngineStartedFramework)
            Quill::EndDuel();
    }
    if (g_EngineStartedFramework)
    {
        g_EngineStartedFramework = false;
        Vimble::Initializer::Stop();
    }
}

void Quill_InitGameplayLogger(LogInterface* log)
{
    if (GameplayLogger* const logger = GameplayLogger::Instance())
    {
        logger->Init();
        logger->RegisterLogImplementation(log);
    }
}

void Quill_UnregisterLogImplementation()
{
    if (GameplayLogger* const logger = GameplayLogger::GetExisting())
        logger->UnregisterLogImplementation();
}

void Quill_RegisterProfilerCallback(QuillProfileCallback* callback)
{
    ProfiledMethod::SetProfileCallback(callback);
}

void Quill_RegisterDynamicData(const char* name, const char* text)
{
    StaticDataManager* const table = StaticDataManager::GetInstance();
    if (!table)
    {
        QUILL_ERROR(SourceFile, "Quill_RegisterDynamicData before Quill_InitEngine");
        return;
    }
    if (!name || !text)
    {
        QUILL_ERROR(SourceFile, "Quill_RegisterDynamicData without a name or a text");
        return;
    }
    if (!FileReader::IsDataFileName(name))
    {
        QUILL_ERROR(SourceFile, "Quill_RegisterDynamicData: \"%s\" is not a data file name", name);
        return;
    }
    table->RegisterDynamicData(name, text);
}

const char* Quill_GetDataText(const char* name)
{
    const StaticDataManager* const table = StaticDataManager::GetInstance();
    if (!table || !name || !FileReader::IsDataFileName(name))
        return nullptr;
    return table->GetData(Vimble::VimbleStringA(name));
}

void Quill_SetQuillCallback(QuillCallbackHandler* handler)
{
    if (!handler && !Quill::GetExisting())
        return;
    if (Quill* const controller = Quill::Instance())
        controller->SetCallbackHandler(handler);
}

QuillCallbackHandler* Quill_GetQuillCallback()
{
    return Quill::GetCurrentCallbackHandler();
}

void Quill_SetQuillServerCallback(QuillServerCallbackHandler* handler)
{
    if (!handler && !Quill::GetExisting())
        return;
    if (Quill* const controller = Quill::Instance())
        controller->SetServerCallbackHandler(handler);
}

void Quill_SetClock(QuillClock* clock)
{
    QuillClock::SetCurrent(clock);
}
