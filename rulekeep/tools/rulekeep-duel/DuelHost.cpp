#include "DuelHost.h"

#include "rulekeep/dllsupport/dllext/QuillDuel.h"
#include "rulekeep/dllsupport/dllext/QuillEngine.h"
#include "rulekeep/dllsupport/dllext/QuillGame.h"
#include "rulekeep/dllsupport/dllext/QuillPlayer.h"
#include "rulekeep/dllsupport/dllext/QuillTutorials.h"
#include "rulekeep/quill/Quill_GameDescriptor.h"
#include "rulekeep/quill/Quill_MetaGameDescriptor.h"
#include "vimble/core/Config.h"

#include <fstream>
#include <sstream>

namespace RulekeepDuel
{
namespace
{
const char* WinnerName(EPlayers winner)
{
    switch (winner)
    {
    case Player_1:
        return "Player_1";
    case Player_2:
        return "Player_2";
    case Player_Both:
        return "Draw";
    default:
        return "None";
    }
}

// The line without its line end.
std::string Trimmed(const char* text)
{
    std::string line(text != nullptr ? text : "");
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}
} // namespace

DuelHost::DuelHost(std::ostream& out, std::ostream& log)
    : m_Out(out)
    , m_Log(log)
{
}

void DuelHost::OnSendCommand(const char* text, const char* /*data*/, Vimble::U32 /*size*/)
{
    m_IdleFrames = 0;
    m_Out << "SEND " << Trimmed(text) << '\n';
}

void DuelHost::HandleEndGame(EPlayers /*winner*/)
{
    m_EndedByTheRules = true;
}

void DuelHost::Log(const char* text)
{
    if (!m_Quiet && text != nullptr)
        m_Log << text;
}

bool DuelHost::ReadDeck(const std::string& name, std::string& text)
{
    std::ifstream file(name, std::ios::binary);
    if (file)
    {
        std::ostringstream content;
        content << file.rdbuf();
        text = content.str();
        return true;
    }
    if (const char* const builtIn = Quill_GetDataText(name.c_str()))
    {
        text = builtIn;
        return true;
    }
    m_Log << "rulekeep-duel: no deck file or built-in deck named " << name << '\n';
    return false;
}

int DuelHost::Run(const DuelOptions& options)
{
    m_Quiet = options.m_Quiet;
    m_EndedByTheRules = false;
    m_Stalled = false;
    m_IdleFrames = 0;
    // The framework's memory log only when asked: its tracking switch is read
    // when Quill_InitEngine starts the framework.
    Quill_GetFrameworkConfig()->m_MemTracking = options.m_MemoryLog ? Vimble::VIMBLE_CFG_ON : Vimble::VIMBLE_CFG_OFF;
    Quill_InitEngine(false);
    Quill_InitPersistentManagers(".", this, false);
    std::string deckNames[2] = {options.m_Decks[0], options.m_Decks[1]};
    std::string error;
    if (!options.m_Mission.empty())
    {
        m_Encounter = std::make_unique<DuelEncounter>(m_Out);
        if (m_Encounter->Select(options.m_Mission, error))
        {
            deckNames[Player_1] = m_Encounter->GetDeck(Player_1, options.m_Decks[Player_1]);
            deckNames[Player_2] = m_Encounter->GetDeck(Player_2, options.m_Decks[Player_2]);
        }
        else
        {
            m_Log << "rulekeep-duel: " << error << '\n';
        }
    }
    std::string decks[2];
    if (!error.empty() || !ReadDeck(deckNames[0], decks[0]) || !ReadDeck(deckNames[1], decks[1]))
    {
        m_Encounter.reset();
        Quill_ShutdownPersistentManagers();
        Quill_UnregisterLogImplementation();
        return Exit_Error;
    }

    Quill_SetClock(&m_Clock);
    Quill_SetQuillCallback(this);
    Quill_Init();
    const Vimble::S32 mtSeed = options.m_HasMtSeed ? options.m_MtSeed : options.m_Seed;
    Quill_InitRandomGenerator(&options.m_Seed, &mtSeed);
    Quill_DecideStartingPlayer();
    Quill_GameDescriptor game;
    game.owner = Player_1;
    game.authority = Player_Both;
    // A scripted tutorial is played by its player against the script.
    game.ai[Player_1] = options.m_Ai[Player_1] && !options.m_Scripted;
    game.ai[Player_2] = options.m_Ai[Player_2] && !options.m_Scripted;
    game.missionId = m_Encounter ? m_Encounter->GetID() : 0;
    Quill_MetaGameDescriptor meta;
    Quill_NewGame(&game, &meta);
    if (m_Encounter)
        m_Encounter->Begin(options.m_Scripted);
    Quill_Player_SetDeck(Player_1, decks[0].c_str());
    Quill_Player_SetDeck(Player_2, decks[1].c_str());
    const bool loaded = Quill_LoadDecks(Player_1) && Quill_LoadDecks(Player_2);
    if (loaded)
    {
        Quill_Game_StartMulliganPhase();
        for (const EPlayers player : {Player_1, Player_2})
        {
            Quill_Player_Mulligan(player, false, true);
            Quill_Player_Mulligan(player, true, false);
        }
        if (m_Encounter)
            m_Encounter->PrintSetUp();
        Quill_StartGame();
        PlayFrames(options);
    }
    const int status = End(options);
    Quill_ShutDown();
    m_Encounter.reset();
    Quill_SetQuillCallback(nullptr);
    Quill_SetClock(nullptr);
    Quill_ShutdownPersistentManagers();
    Quill_UnregisterLogImplementation();
    return status;
}

void DuelHost::PlayFrames(const DuelOptions& options)
{
    while (Quill_Game_IsStarted() && Quill_Game_GetSurrenderer() == Player_Invalid &&
           Quill_Game_GetTurnCounter() <= options.m_MaxTurns && !m_Stalled)
    {
        m_Clock.Advance(FrameMilliseconds);
        Quill_Game_UpdateTimeoutManagement();
        if (m_Encounter && PlayEncounterFrame())
            continue;
        if (Quill_Game_IsCurrentPlayerAIDriven())
            Quill_Player_ProcessAI();
        else if (!Quill_Tutorial_IsEndTurnBlocked())
            Quill_HandleAction("nextphase", nullptr);
    }
}

bool DuelHost::PlayEncounterFrame()
{
    m_Encounter->Update();
    if (m_Encounter->TakeShownDialog())
    {
        m_IdleFrames = 0;
        Quill_HandleAction("tutorialack", nullptr);
        return true;
    }
    if (m_Encounter->IsTutorialDone())
        m_Encounter->EndScript();
    m_Stalled = ++m_IdleFrames > StallFrames;
    if (!m_Stalled && m_Encounter->FollowTutorial())
        return true;
    return !Quill_Game_IsStarted() || m_Stalled;
}

int DuelHost::End(const DuelOptions& options)
{
    const EPlayers surrenderer = Quill_Game_GetSurrenderer();
    const EPlayers winner =
        surrenderer != Player_Invalid ? (surrenderer == Player_1 ? Player_2 : Player_1) : Quill_Game_GetWinner();
    const char* reason = m_Stalled ? "stalled" : "max-turns";
    if (surrenderer != Player_Invalid)
        reason = "surrender";
    else if (m_EndedByTheRules)
        reason = "rules";
    const Vimble::U32 turns = Quill_Game_GetTurnCounter();
    m_Out << "GAME END winner=" << WinnerName(m_EndedByTheRules ? winner : Player_Invalid)
          << " turns=" << (turns < options.m_MaxTurns ? turns : options.m_MaxTurns) << " reason=" << reason << '\n';
    if (m_EndedByTheRules)
        return Exit_EndedByTheRules;
    return m_Stalled ? Exit_Stalled : Exit_TurnLimit;
}
} // namespace RulekeepDuel
