#include "rulekeep/dllsupport/dllext/QuillEngine.h"

#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/dllsupport/QuillServerCallbackHandler.h"
#include "rulekeep/dllsupport/dllext/QuillCards.h"
#include "rulekeep/dllsupport/dllext/QuillDuel.h"
#include "rulekeep/inputoutput/FileReader.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/staticdata/StaticDataManager.h"
#include "rulekeep/tutorials/TutorialManager.h"
#include "vimble/core/Config.h"
#include "vimble/core/Initializer.h"
#include "vimble/logging/MemoryLogger.h"
#include "vimble/math/Hash.h"

#include "support/ConfigOverride.h"
#include "support/MemoryLogDecoder.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingLog.h"
#include "support/RecordingProfileCallback.h"
#include "support/RulesLibraryScope.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using RulekeepTest::RecordingLog;
using RulekeepTest::RecordingProfileCallback;
using RulekeepTest::RulesLibraryScope;
using VimbleTest::RecordingAssertHandler;

namespace
{
std::string OpenText(const char* name)
{
    FileReader reader;
    return reader.OpenFile(name) ? reader.GetBuffer() : "(none)";
}

// Ends the engine and puts the rules library's switches back, whatever the test did.
class EngineScope
{
public:
    ~EngineScope()
    {
        if (StaticDataManager::GetInstance())
            Quill_ShutdownPersistentManagers();
        RulekeepTest::RulesLibraryScope::ResetRulesLibrary();
    }
};
} // namespace

TEST(QuillEngineTest, TheEngineStartsTheFrameworkItFindsStoppedAndItsShutdownStopsIt)
{
    ASSERT_FALSE(Vimble::Initializer::IsStarted());
    RecordingProfileCallback profile;
    Quill_RegisterProfilerCallback(&profile);
    Quill_InitEngine(true);
    EXPECT_TRUE(Vimble::Initializer::IsStarted());
    ASSERT_NE(StaticDataManager::GetInstance(), nullptr);
    const std::string startId = std::to_string(Vimble::StringCrc32("Quill_InitPersistentManagers_InitVimble"));
    EXPECT_EQ(std::count(profile.Calls().begin(), profile.Calls().end(),
                         "Register " + startId + " Quill_InitPersistentManagers_InitVimble"),
              1);

    Quill_ShutdownPersistentManagers();
    EXPECT_FALSE(Vimble::Initializer::IsStarted());
    EXPECT_EQ(StaticDataManager::GetInstance(), nullptr);
    const std::string shutdownId = std::to_string(Vimble::StringCrc32("Quill_ShutdownPersistentManagers"));
    ASSERT_FALSE(profile.Calls().empty());
    EXPECT_EQ(profile.Calls().back(), "Leave " + shutdownId);
    Quill_RegisterProfilerCallback(nullptr);
}

TEST(QuillEngineTest, TheEngineStartsTheFrameworkWithTheRecordTheHostFilled)
{
    EXPECT_EQ(Quill_GetFrameworkConfig(), Vimble::GetConfig());
    // The memory log of one engine start and shutdown, written only while the
    // host left memory tracking on.
    struct Case
    {
        Vimble::S32 tracking;
        bool written;
    };
    const Case cases[] = {{Vimble::VIMBLE_CFG_ON, true}, {Vimble::VIMBLE_CFG_OFF, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tracking);
        const RulekeepTest::TemporaryFolder folder;
        const std::filesystem::path logFile = folder.Path() / "Norix.gml";
        const std::string logPath = logFile.string();
        const VimbleTest::ConfigOverride config;
        Quill_GetFrameworkConfig()->m_MemTracking = c.tracking;
        Quill_GetFrameworkConfig()->m_MemLogFile = logPath.c_str();
        Quill_InitEngine(false);
        Quill_ShutdownPersistentManagers();

        ASSERT_EQ(std::filesystem::exists(logFile), c.written);
        if (!c.written)
            continue;
        std::ostringstream bytes;
        bytes << std::ifstream(logFile, std::ios::binary).rdbuf();
        VimbleTest::MemoryLogDecoder log;
        ASSERT_TRUE(log.Decode(bytes.str())) << log.Error();
        EXPECT_TRUE(log.HasEnd());
        std::vector<std::string> labels;
        for (const VimbleTest::MemoryLogPacket& packet : log.Packets())
        {
            if (packet.m_Kind == Vimble::MemoryLogger::PACKET_LABEL)
                labels.push_back(packet.m_Name);
        }
        EXPECT_EQ(labels, (std::vector<std::string>{"VimbleStartUp-End", "VimbleShutdown"}));
    }
}

TEST(QuillEngineTest, TheEngineLeavesAFrameworkItDidNotStartRunning)
{
    RulesLibraryScope rules;
    Quill_InitEngine(true);
    Quill_ShutdownPersistentManagers();
    EXPECT_TRUE(Vimble::Initializer::IsStarted());
    EXPECT_EQ(StaticDataManager::GetInstance(), nullptr);
}

TEST(QuillEngineTest, TheEngineStartSetsTheDiskFirstSwitch)
{
    RulesLibraryScope rules;
    for (const bool preferFiles : {false, true})
    {
        EngineScope engine;
        Quill_InitEngine(preferFiles);
        EXPECT_EQ(FileReader::IsDiskFirst(), preferFiles);
    }
}

TEST(QuillEngineTest, ASecondEngineStartIsLoggedAndChangesNothing)
{
    RulesLibraryScope rules;
    EngineScope engine;
    RecordingLog log;
    Quill_InitGameplayLogger(&log);
    Quill_InitEngine(false);
    StaticDataManager* const table = StaticDataManager::GetInstance();
    Quill_InitEngine(true);
    EXPECT_EQ(StaticDataManager::GetInstance(), table);
    EXPECT_FALSE(FileReader::IsDiskFirst());
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  "GameplayWarning: Quill_InitEngine: the engine runs already; the call changes nothing\n"}));
}

TEST(QuillEngineTest, ARegisteredTextReplacesTheBuiltInOneAndWins)
{
    RulesLibraryScope rules;
    EngineScope engine;
    Quill_InitEngine(false);
    Quill_RegisterDynamicData("rules.xml", "<Rules>first</Rules>");
    Quill_RegisterDynamicData("rules.xml", "<Rules>downloaded</Rules>");
    Quill_RegisterDynamicData("cards_s05.xml", "<Cards/>");
    EXPECT_EQ(OpenText("rules.xml"), "<Rules>downloaded</Rules>");
    EXPECT_EQ(OpenText("cards_s05.xml"), "<Cards/>");
}

TEST(QuillEngineTest, RegisteringOutsideTheEngineOrWithoutATextOrWithAPathIsReportedAndDoesNothing)
{
    RulesLibraryScope rules;
    {
        RecordingAssertHandler recorder;
        Quill_RegisterDynamicData("rules.xml", "<Rules/>");
        EXPECT_EQ(recorder.ConditionsAndMessages(),
                  (std::vector<std::string>{" / GameplayError: Quill_RegisterDynamicData before Quill_InitEngine\n"}));
    }
    EngineScope engine;
    Quill_InitEngine(false);
    const std::string builtIn = OpenText("rules.xml");
    RecordingAssertHandler recorder;
    Quill_RegisterDynamicData("rules.xml", nullptr);
    Quill_RegisterDynamicData(nullptr, "<Rules/>");
    Quill_RegisterDynamicData("../rules.xml", "<Rules/>");
    Quill_RegisterDynamicData("", "<Rules/>");
    EXPECT_EQ(recorder.ConditionsAndMessages(),
              (std::vector<std::string>{
                  " / GameplayError: Quill_RegisterDynamicData without a name or a text\n",
                  " / GameplayError: Quill_RegisterDynamicData without a name or a text\n",
                  " / GameplayError: Quill_RegisterDynamicData: \"../rules.xml\" is not a data file name\n",
                  " / GameplayError: Quill_RegisterDynamicData: \"\" is not a data file name\n"}));
    EXPECT_EQ(OpenText("rules.xml"), builtIn);
    EXPECT_EQ(OpenText("../rules.xml"), "(none)");
}

TEST(QuillEngineTest, TheHostLogIsConnectedAndWithdrawnAndAWithdrawalAfterShutdownIsHarmless)
{
    RulesLibraryScope rules;
    RecordingLog log;
    Quill_InitGameplayLogger(&log);
    GameplayLogger::Instance()->Log("line\n");
    Quill_UnregisterLogImplementation();
    GameplayLogger::Instance()->Log("not for the host\n");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"line\n"}));

    Quill_InitEngine(true);
    Quill_ShutdownPersistentManagers();
    EXPECT_EQ(GameplayLogger::GetExisting(), nullptr);
    Quill_UnregisterLogImplementation();
    EXPECT_EQ(GameplayLogger::GetExisting(), nullptr);
}

TEST(QuillEngineTest, TheHostHandlerIsRegisteredReadAndWithdrawn)
{
    RulesLibraryScope rules;
    QuillCallbackHandler view;
    EXPECT_EQ(Quill_GetQuillCallback(), Quill::GetDefaultCallbackHandler());
    Quill_SetQuillCallback(&view);
    EXPECT_EQ(Quill_GetQuillCallback(), &view);
    Quill_SetQuillCallback(nullptr);
    EXPECT_EQ(Quill_GetQuillCallback(), Quill::GetDefaultCallbackHandler());

    // A handler registered before the duel starts serves it; a shutdown
    // without a started duel changes nothing.
    Quill_SetQuillCallback(&view);
    Quill_ShutDown();
    EXPECT_EQ(Quill_GetQuillCallback(), &view);
    Quill_Init();
    Quill_ShutDown();
    EXPECT_EQ(Quill::GetExisting(), nullptr);
    Quill_SetQuillCallback(nullptr); // the duel's view goes after the duel
    EXPECT_EQ(Quill::GetExisting(), nullptr);

    QuillServerCallbackHandler server;
    Quill_SetQuillServerCallback(&server);
    EXPECT_TRUE(Quill::Instance()->IsServerSide());
    Quill_SetQuillServerCallback(nullptr);
    EXPECT_FALSE(Quill::Instance()->IsServerSide());
}

TEST(QuillEngineTest, TheShutdownEndsADuelTheHostLeftOpenBeforeTheFrameworkStops)
{
    QuillCallbackHandler view;
    Quill_InitEngine(true);
    Quill_SetQuillCallback(&view);
    Quill_ShutdownPersistentManagers();
    EXPECT_EQ(Quill::GetExisting(), nullptr);
    EXPECT_FALSE(Vimble::Initializer::IsStarted());
}

TEST(QuillEngineTest, TheDataDirectoryIsKeptByTheCardRegistry)
{
    RulesLibraryScope rules;
    EXPECT_STREQ(Quill_CardManager_GetDataDirectory(), "");
    Quill_CardManager_SetDataDirectory(".");
    EXPECT_STREQ(Quill_CardManager_GetDataDirectory(), ".");
}

TEST(QuillEngineTest, ThePersistentManagersReadTheTutorialsWithTheTabletLayoutGiven)
{
    EngineScope engine;
    RecordingLog log;
    Quill_InitEngine(false);
    Quill_RegisterDynamicData("tutorials.xml", R"(<Tutorials><Tutorial Name="Hello"/></Tutorials>)");
    Quill_RegisterDynamicData("tutorials_1.xml", "<Tutorials/>");
    Quill_InitPersistentManagers(".", &log, true);
    const TutorialManager* const tutorials = TutorialManager::GetExisting();
    ASSERT_NE(tutorials, nullptr);
    EXPECT_TRUE(tutorials->IsInitialized());
    EXPECT_TRUE(tutorials->IsForcedIpadMode());
    EXPECT_EQ(tutorials->GetTutorialCount(), 1u);
    Quill_ShutdownPersistentManagers();
    EXPECT_EQ(TutorialManager::GetExisting(), nullptr);
}
