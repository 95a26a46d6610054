// The rules library as the game sees it: only its exported functions and
// classes, through the shared library. Failure reports throw QuillException
// here (the host's switch), so a broken call fails the test instead of
// reaching the library's assertion dispatcher.
#include "rulekeep/dllsupport/LogInterface.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/dllsupport/QuillProfileCallback.h"
#include "rulekeep/dllsupport/dllext/QuillCards.h"
#include "rulekeep/dllsupport/dllext/QuillDuel.h"
#include "rulekeep/dllsupport/dllext/QuillEngine.h"
#include "rulekeep/dllsupport/dllext/QuillMissions.h"
#include "rulekeep/dllsupport/dllext/QuillRandom.h"
#include "rulekeep/dllsupport/dllext/QuillSavegame.h"
#include "rulekeep/dllsupport/dllext/QuillTutorials.h"
#include "rulekeep/log/QuillException.h"
#include "rulekeep/network/GameCommand.h"
#include "rulekeep/network/MulliganCommand.h"
#include "rulekeep/tutorials/Tutorial.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
class HostLog : public LogInterface
{
public:
    void Log(const char* text) override { m_Lines.emplace_back(text); }
    std::vector<std::string> m_Lines;
};

// Profile ids by name, and the balance of entries and exits by id.
class HostProfiler : public QuillProfileCallback
{
public:
    void RegisterMethod(Vimble::U32 id, const char* name) override { m_Ids[name] = id; }
    void EnterMethod(Vimble::U32 id) override { ++m_Open[id]; }
    void LeaveMethod(Vimble::U32 id) override { --m_Open[id]; }
    std::map<std::string, Vimble::U32> m_Ids;
    std::map<Vimble::U32, int> m_Open;
};

class HostView : public QuillCallbackHandler
{
public:
    bool DrawCardEnabled() override { return false; }
};

class QuillHostTest : public ::testing::Test
{
protected:
    void SetUp() override { QuillException::s_throwExceptionOnAssert = true; }
    void TearDown() override { QuillException::s_throwExceptionOnAssert = false; }
};

// The text of the exception that call throws, or "(none)".
template <class Call> std::string ThrownText(Call call)
{
    try
    {
        call();
    }
    catch (const QuillException& exception)
    {
        return exception.what();
    }
    return "(none)";
}
} // namespace

TEST_F(QuillHostTest, DataTextsCanOnlyBeRegisteredWhileTheEngineRuns)
{
    ASSERT_NE(Quill_GetQuillCallback(), nullptr); // the default handler, before any start
    EXPECT_TRUE(Quill_GetQuillCallback()->DrawCardEnabled());
    const std::string before = ThrownText([] { Quill_RegisterDynamicData("cards_s05.xml", "<Cards/>"); });
    EXPECT_EQ(before.rfind("QuillException: GameplayError: Quill_RegisterDynamicData before Quill_InitEngine\n", 0), 0u)
        << before;

    Quill_InitEngine(false);
    EXPECT_EQ(ThrownText([] { Quill_RegisterDynamicData("cards_s05.xml", "<Cards/>"); }), "(none)");
    const std::string withoutText = ThrownText([] { Quill_RegisterDynamicData("cards_s05.xml", nullptr); });
    EXPECT_NE(withoutText.find("GameplayError: Quill_RegisterDynamicData without a name or a text"), std::string::npos);
    Quill_ShutdownPersistentManagers();

    EXPECT_NE(ThrownText([] { Quill_RegisterDynamicData("cards_s05.xml", "<Cards/>"); }), "(none)");
}

TEST_F(QuillHostTest, TheGameStartsAndStopsTheLibraryWithItsLogProfilerAndHandler)
{
    HostProfiler profiler;
    HostLog log;
    Quill_RegisterProfilerCallback(&profiler);
    Quill_InitEngine(true);
    Quill_InitGameplayLogger(&log);
    Quill_CardManager_SetDataDirectory(".");
    EXPECT_STREQ(Quill_CardManager_GetDataDirectory(), ".");

    Quill_InitEngine(true);
    EXPECT_EQ(log.m_Lines,
              (std::vector<std::string>{
                  "GameplayWarning: Quill_InitEngine: the engine runs already; the call changes nothing\n"}));

    QuillCallbackHandler* const builtIn = Quill_GetQuillCallback();
    ASSERT_NE(builtIn, nullptr);
    EXPECT_TRUE(builtIn->DrawCardEnabled());
    HostView view;
    Quill_SetQuillCallback(&view);
    EXPECT_EQ(Quill_GetQuillCallback(), &view);
    EXPECT_FALSE(Quill_GetQuillCallback()->DrawCardEnabled());
    Quill_SetQuillCallback(nullptr);
    EXPECT_EQ(Quill_GetQuillCallback(), builtIn);
    Quill_ShutDown();

    Quill_ShutdownPersistentManagers();
    Quill_UnregisterLogImplementation();
    Quill_RegisterProfilerCallback(nullptr);

    // The framework start's point is set up on each start. (A point first run
    // before the profiler was registered stays unknown to it, so which other
    // points it knows depends on the tests that ran before in this process.)
    EXPECT_EQ(profiler.m_Ids.count("Quill_InitPersistentManagers_InitVimble"), 1u);
    for (const auto& [id, open] : profiler.m_Open)
        EXPECT_EQ(open, 0) << id;
}

TEST_F(QuillHostTest, WithoutTheThrowSwitchAFailedCheckIsPrintedAndTheHostGoesOn)
{
    QuillException::s_throwExceptionOnAssert = false;
    Quill_InitEngine(false);
    Quill_CardManager_SetDataDirectory(".");
    ::testing::internal::CaptureStdout();
    const Card* const card = Quill_CardManager_GetTemplateCardFromGameplayID(GP_CARD_ID(CARD_ID_Invalid));
    const std::string printed = ::testing::internal::GetCapturedStdout();
    Quill_ShutdownPersistentManagers();

    EXPECT_EQ(card, nullptr);
    EXPECT_NE(printed.find(" : ASSERT FAILURE: iTemplateID!=CARD_ID_Invalid && "
                           "iTemplateID!=(CARD_ID_Invalid&ID_GameplayMask)(GameplayAssert: Trying to get invalid card"),
              std::string::npos)
        << printed;
}

TEST_F(QuillHostTest, ADownloadedCardPackageAddsItsCardsWithoutSet)
{
    Quill_InitEngine(true);
    HostLog log;
    Quill_InitGameplayLogger(&log);
    EXPECT_FALSE(Quill_CardManager_IsCardManagerInitialized());
    Quill_DLC_ExtendCardPackage("<Cards><Card Type=\"Spell\" ID=\"4000\" Name=\"Spe_Fir_900\" "
                                "DisplayName=\"Cinder Rain\" Rarity=\"Rare\" School=\"Fire\"/></Cards>");
    EXPECT_EQ(Quill_CardManager_GetCardIDFromString("cinder rain").GetValue(), 4000u);
    EXPECT_EQ(Quill_CardManager_GetSetPrefixe(0xFFFFFFFF), nullptr);
    Quill_ShutdownPersistentManagers();
    Quill_UnregisterLogImplementation();
}

TEST_F(QuillHostTest, TheCollectionIsWalkedOverTheBuiltInCardsAndItsIdsAreTakenApart)
{
    Quill_InitEngine(false);
    Quill_InitPersistentManagers_Server(".", false);
    ASSERT_TRUE(Quill_CardManager_IsCardManagerInitialized());
    Vimble::U32 walked = 0;
    Vimble::U32 previous = 0;
    for (DB_CARD_ID id = Quill_CardManager_GetNextDBCardID(DB_CARD_ID(CARD_ID_Invalid));
         id.GetValue() != CARD_ID_Invalid; id = Quill_CardManager_GetNextDBCardID(id))
    {
        const Vimble::U32 gameplay = Quill_CardManager_GetGameplayIDFromDatabaseID(id).GetValue();
        ASSERT_GT(gameplay, previous);
        previous = gameplay;
        ASSERT_TRUE(Quill_CardManager_IsValidID(id));
        ASSERT_NE(Quill_CardManager_GetTemplateCardFromDatabaseID(id), nullptr);
        EXPECT_FALSE(Quill_CardManager_GetPremiumFromDatabaseID(id));
        ++walked;
    }
    EXPECT_GT(walked, 0u);
    EXPECT_EQ(walked, Quill_CardManager_GetPlayableCardCount());
    Quill_LoadDefinitions();
    EXPECT_EQ(Quill_CardManager_GetPlayableCardCount(), walked);

    const DB_CARD_ID composed = Quill_CardManager_GetDatabaseIDFromGameplayID(GP_CARD_ID(5), 3, true);
    EXPECT_EQ(composed.GetValue(), 5u | (3u << 16) | (1u << 28));
    EXPECT_EQ(Quill_CardManager_GetGameplayIDFromDatabaseID(composed).GetValue(), 5u);
    EXPECT_EQ(Quill_CardManager_GetSetFromDatabaseID(composed), 3u);
    EXPECT_EQ(Quill_CardManager_GetAlternateArtFromDatabaseID(composed), 0u);
    EXPECT_TRUE(Quill_CardManager_GetPremiumFromDatabaseID(DB_CARD_ID(5u | (1u << 29))));
    Quill_ShutdownPersistentManagers();
}

TEST_F(QuillHostTest, TheServerSeedsTheDuelsRandomStreams)
{
    Quill_InitEngine(true);
    Quill_InitServerRandomGenerator(5, 10);
    EXPECT_EQ(Quill_GetRandomSeed(), -5);
    const Vimble::S32 first = Quill_Random_RandInt(0, 1000000000);
    EXPECT_EQ(first, 355441340); // the framework generator's first draw for seed 5
    Quill_InitServerRandomGenerator(Quill_GetRandomSeed(), 10);
    EXPECT_EQ(Quill_Random_RandInt(0, 1000000000), first);
    Quill_ShutDown();
    Quill_ShutdownPersistentManagers();
}

TEST_F(QuillHostTest, TheHostParsesCommandLinesAndDeletesTheCommands)
{
    Quill_InitEngine(true);
    GameCommand* const command = Quill_Game_ParseCommand("Mulligan 1 1 0\r\n");
    ASSERT_NE(command, nullptr);
    ASSERT_EQ(command->GetCommand(), GameCommand::GC_Mulligan);
    EXPECT_STREQ(static_cast<MulliganCommand*>(command)->GetLocalStorageCZar(), "Mulligan 1 1 0 1\n");
    delete command;
    // The host's own commands come from the same allocation.
    GameCommand* const own = new MulliganCommand(Player_1, false, true, false);
    EXPECT_STREQ(static_cast<MulliganCommand*>(own)->GetLocalStorageCZar(), "Mulligan 0 0 1 0\n");
    delete own;
    EXPECT_EQ(Quill_Game_ParseCommand("nextphase"), nullptr);
    Quill_ShutDown();
    Quill_ShutdownPersistentManagers();
}

TEST_F(QuillHostTest, TheHostReadsTheCampaignsAndKeepsThePlayersProgress)
{
    Quill_InitEngine(false);
    HostLog log;
    Quill_InitPersistentManagers(".", &log, false);
    Quill_InitPersistentManagers(".", &log, false);

    const Mission* const campaign = Quill_Mission_GetFirstCampaign();
    ASSERT_NE(campaign, nullptr);
    EXPECT_STREQ(campaign->GetName(), "C1");
    const Vimble::U32 first = Quill_Mission_GetIDFromName("C1M0E1");
    const Mission* const encounter = Quill_Mission_GetMissionElement(first, Mission::MissionType_Encounter);
    ASSERT_NE(encounter, nullptr);
    EXPECT_EQ(Quill_Mission_GetMissionElement(first, Mission::MissionType_Mission), nullptr);
    EXPECT_STREQ(encounter->GetDeckOpponent(), "deckC1M0E1AI.txt");
    EXPECT_EQ(encounter->GetParent(), Quill_Mission_GetMissionElement(Quill_Mission_GetIDFromName("C1M0")));

    Quill_Mission_UpdateGlobalState();
    EXPECT_EQ(encounter->GetState(), Mission::MissionState_Unlocked);
    EXPECT_EQ(Quill_Mission_GetFirstEncounter(Mission::MissionState_Unlocked), encounter);
    Quill_Mission_SetActiveEncounter(first);
    EXPECT_EQ(Quill_Mission_GetActiveEncounter(), encounter);
    Quill_Mission_ResetMissionElement(first);
    Quill_Mission_UpdateTutorial(12345);

    Quill_Player_SetXp(Player_1, 120);
    Quill_Player_SetCurrency(Player_1, 30);
    MissionReward& reward = Quill_Player_GetReward(Player_1);
    reward.GetCurrencyComposition().m_HeroDamage = 100;
    reward.GetXPComposition().m_VictoryXP = 400;
    Quill_Player_ComputeRewardTotals(Player_1);
    Quill_Player_SetCurrencyRewardCompositionRatio(Player_1, 50, false);
    Quill_Player_ApplyReward(Player_1);
    EXPECT_EQ(Quill_Player_GetCurrency(Player_1), 130u);
    EXPECT_EQ(Quill_Player_GetXp(Player_1), 120u); // the cap of a new reward is 0
    EXPECT_EQ(reward.GetCurrencyComposition().m_HeroDamage, 50);
    EXPECT_EQ(Quill_Player_GetXp(Player_2), 0u);

    Quill_ShutdownPersistentManagers();
    Quill_UnregisterLogImplementation();
}

namespace
{
// The dialogs the host was asked to show, by their text and modal flag.
std::vector<std::string> g_Dialogs;

void ShowDialog(const float& x, const float& y, const char* text, const Vimble::U32& /*startID*/, bool modal,
                const Vimble::U32& /*textID*/, bool /*pauseRetaliate*/)
{
    g_Dialogs.push_back(std::to_string(x) + " " + std::to_string(y) + " " + text + (modal ? " (modal)" : ""));
}
} // namespace

TEST_F(QuillHostTest, TheHostShowsTheStepsOfAnApprenticeEncounterAndAsksWhatIsBlocked)
{
    Quill_InitEngine(false);
    HostLog log;
    Quill_InitPersistentManagers(".", &log, true);
    g_Dialogs.clear();
    Quill_Tutorial_SetAddDialogHelperHandler(&ShowDialog);
    const DB_CARD_ID militia = Quill_CardManager_GetCardIDFromString("Cre_Neu_001");
    const GP_CARD_ID militiaTemplate(militia.GetValue() & ID_GameplayMask);
    EXPECT_FALSE(Quill_Tutorial_IsCardBlocked(militiaTemplate));

    const Vimble::U32 first = Quill_Mission_GetIDFromName("C1M0E1");
    const Mission* const encounter = Quill_Mission_GetMissionElement(first);
    ASSERT_NE(encounter, nullptr);
    ASSERT_TRUE(encounter->HasTutorial());
    Quill_Mission_UpdateTutorial(first);
    ASSERT_NE(encounter->GetRunningTutorial(), nullptr);
    EXPECT_STREQ(encounter->GetRunningTutorial()->GetName(), "C1M0E1_Welcome");
    ASSERT_EQ(g_Dialogs.size(), 1u);
    EXPECT_EQ(g_Dialogs[0].rfind("0.500000 0.280000 Welcome to the hearth, apprentice.", 0), 0u) << g_Dialogs[0];
    EXPECT_NE(g_Dialogs[0].find(" (modal)"), std::string::npos);
    EXPECT_TRUE(Quill_Tutorial_IsGlobalBlock());
    EXPECT_TRUE(Quill_Tutorial_IsGlobalBlockOnCurrentFrame());
    EXPECT_TRUE(Quill_Tutorial_IsCardBlocked(militiaTemplate));
    EXPECT_TRUE(Quill_Tutorial_IsEndTurnBlocked());
    EXPECT_TRUE(Quill_Tutorial_IsBattlegroundBlocked());
    Quill_Tutorial_UnblockAll();
    EXPECT_FALSE(Quill_Tutorial_IsGlobalBlock());
    Quill_Tutorial_SetScriptedMode(true);
    EXPECT_TRUE(Quill_Tutorial_GetScriptedMode());
    Quill_Tutorial_BlockAll();
    EXPECT_TRUE(Quill_Tutorial_IsEndTurnBlocked());
    Quill_Tutorial_SetForcedIpadMode(false);
    Quill_Tutorial_SetAddDialogHelperHandler(nullptr);
    Quill_Tutorial_SetAddArrowHelperHandler(nullptr);
    Quill_Tutorial_SetAddCornerHelperHandler(nullptr);
    Quill_Tutorial_SetClearHelpersHandler(nullptr);

    Quill_ShutdownPersistentManagers();
    Quill_UnregisterLogImplementation();
}
