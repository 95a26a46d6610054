#include "DuelHost.h"

#include "CommandReceiver.h"
#include "ViewChecksum.h"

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

void DuelHost::OnSendCommand(const char* text, const char* /*data*/, Vimble::U32 size)
{
    m_IdleFrames = 0;
    const std::string command = Trimmed(text);
    m_Out << "SEND " << command << '\n';
    if (!m_Link && !m_RecordFile.is_open())
        return;
    // The records' bytes cannot be had for the other side's view from a
    // host: both sides hash the readable form of the same records.
    const std::string line = CommandReceiver::WireLine(command, size > 0 ? ViewChecksum::OfLastSent() : "");
    Record(line);
    if (!m_Link || m_FaultStatus != 0)
        return;
    switch (m_Link->Send(line, m_PeerTimeout))
    {
    case PeerLink::Result::Line:
        break;
    case PeerLink::Result::Silent:
        Fail(Exit_PeerSilent, "PEER SILENT for " + std::to_string(m_PeerTimeout.count() / 1000) + " s after line " +
                                  std::to_string(m_LinesReceived) + ", sending: " + line);
        break;
    default:
        Fail(Exit_PeerClosed, "PEER CLOSED after line " + std::to_string(m_LinesReceived) + ", sending: " + line);
        break;
    }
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

bool DuelHost::ReadReplay(const std::string& name, std::vector<std::string>& lines)
{
    std::ifstream file(name, std::ios::binary);
    if (!file)
    {
        m_Log << "rulekeep-duel: cannot read the replay file " << name << '\n';
        return false;
    }
    for (std::string line; std::getline(file, line);)
        lines.push_back(Trimmed(line.c_str()));
    return true;
}

int DuelHost::Run(const DuelOptions& options)
{
    m_Quiet = options.m_Quiet;
    m_EndedByTheRules = false;
    m_Stalled = false;
    m_IdleFrames = 0;
    m_CountedTurn = 0;
    m_TurnSteps = 0;
    m_LinesReceived = 0;
    m_FaultStatus = 0;
    m_Random[Player_1] = options.m_Random[Player_1];
    m_Random[Player_2] = options.m_Random[Player_2];
    m_Side = options.m_Peer == 1 ? Player_1 : options.m_Peer == 2 ? Player_2 : Player_Invalid;
    const bool replay = !options.m_Replay.empty();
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
    std::vector<std::string> replayLines;
    bool ready = error.empty() && ReadDeck(deckNames[0], decks[0]) && ReadDeck(deckNames[1], decks[1]) &&
                 (!replay || ReadReplay(options.m_Replay, replayLines));
    if (ready && !options.m_Record.empty())
    {
        m_RecordFile.open(options.m_Record, std::ios::binary | std::ios::trunc);
        ready = m_RecordFile.is_open();
        if (!ready)
            m_Log << "rulekeep-duel: cannot write the record file " << options.m_Record << '\n';
    }
    if (!ready)
    {
        m_Encounter.reset();
        Quill_ShutdownPersistentManagers();
        Quill_UnregisterLogImplementation();
        return Exit_Error;
    }
    if (m_Side != Player_Invalid)
    {
        m_Link = std::make_unique<PeerLink>(options.m_PeerReadFd, options.m_PeerWriteFd);
        m_PeerTimeout = std::chrono::seconds(options.m_PeerTimeout);
    }
    if (m_Side != Player_Invalid || m_Random[Player_1] || m_Random[Player_2])
        Quill_LoadTest_SetAutogenerateinputFrequency(FrameMilliseconds);

    Quill_SetClock(&m_Clock);
    Quill_SetQuillCallback(this);
    Quill_Init();
    const Vimble::S32 mtSeed = options.m_HasMtSeed ? options.m_MtSeed : options.m_Seed;
    Quill_InitRandomGenerator(&options.m_Seed, &mtSeed);
    Quill_DecideStartingPlayer();
    Quill_GameDescriptor game;
    if (replay || m_Side != Player_Invalid)
    {
        // A peer decides for its own side only; a replay decides for no side,
        // so that nothing but the recorded lines moves the duel.
        game.owner = m_Side;
        game.authority = m_Side;
    }
    else
    {
        game.owner = Player_1;
        game.authority = Player_Both;
        // A scripted tutorial is played by its player against the script.
        for (const EPlayers player : {Player_1, Player_2})
            game.ai[player] = options.m_Ai[player] && !m_Random[player] && !options.m_Scripted;
    }
    game.missionId = m_Encounter ? m_Encounter->GetID() : 0;
    Quill_MetaGameDescriptor meta;
    meta.replayMode = replay;
    Quill_NewGame(&game, &meta);
    if (m_Encounter)
        m_Encounter->Begin(options.m_Scripted);
    Quill_Player_SetDeck(Player_1, decks[0].c_str());
    Quill_Player_SetDeck(Player_2, decks[1].c_str());
    const bool loaded = Quill_LoadDecks(Player_1) && Quill_LoadDecks(Player_2);
    if (loaded)
    {
        Quill_Game_StartMulliganPhase();
        if (replay)
        {
            PlayReplay(replayLines);
        }
        else if (m_Link)
        {
            if (PlayPeerMulligan())
            {
                StartGame();
                PlayPeerFrames(options);
            }
        }
        else
        {
            for (const EPlayers player : {Player_1, Player_2})
            {
                Quill_Player_Mulligan(player, false, true);
                Quill_Player_Mulligan(player, true, false);
            }
            if (m_Encounter)
                m_Encounter->PrintSetUp();
            StartGame();
            PlayFrames(options);
        }
    }
    int status = m_FaultStatus != 0 ? m_FaultStatus : End(options);
    if (options.m_Final && loaded)
        PrintFinalChecksums();
    Quill_ShutDown();
    m_Encounter.reset();
    m_Link.reset();
    if (m_RecordFile.is_open())
    {
        m_RecordFile.close();
        if (!m_RecordFile)
        {
            m_Log << "rulekeep-duel: cannot write the record file " << options.m_Record << '\n';
            status = Exit_Error;
        }
    }
    Quill_SetQuillCallback(nullptr);
    Quill_SetClock(nullptr);
    Quill_ShutdownPersistentManagers();
    Quill_UnregisterLogImplementation();
    return status;
}

bool DuelHost::IsPlaying(const DuelOptions& options) const
{
    return Quill_Game_IsStarted() && Quill_Game_GetSurrenderer() == Player_Invalid &&
           Quill_Game_GetTurnCounter() <= options.m_MaxTurns && !m_Stalled && m_FaultStatus == 0;
}

void DuelHost::PlayFrames(const DuelOptions& options)
{
    while (IsPlaying(options))
    {
        m_Clock.Advance(FrameMilliseconds);
        Quill_Game_UpdateTimeoutManagement();
        if (m_Encounter && PlayEncounterFrame())
            continue;
        const EPlayers current = Quill_Game_GetCurrentPlayer();
        if (Quill_Game_IsCurrentPlayerAIDriven())
            Quill_Player_ProcessAI();
        else if ((current == Player_1 || current == Player_2) && m_Random[current])
            PlayRandomFrame();
        else if (!Quill_Tutorial_IsEndTurnBlocked())
            Quill_HandleAction("nextphase", nullptr);
    }
}

void DuelHost::PlayRandomFrame()
{
    CountTurnStep(TurnFrameLimit);
    if (!m_Stalled)
        Quill_Player_GenerateRandomInput();
}

void DuelHost::CountTurnStep(Vimble::U32 limit)
{
    const Vimble::U32 turn = Quill_Game_GetTurnCounter();
    if (turn != m_CountedTurn)
    {
        m_CountedTurn = turn;
        m_TurnSteps = 0;
    }
    m_Stalled = ++m_TurnSteps > limit;
}

bool DuelHost::PlayPeerMulligan()
{
    while (!Quill_Player_IsMulliganDone(Player_1) || !Quill_Player_IsMulliganDone(Player_2))
    {
        if (Quill_Game_GetSurrenderer() != Player_Invalid || m_Stalled || m_FaultStatus != 0)
            return false;
        if (Quill_Player_IsMulliganDone(m_Side))
        {
            ReceivePeerLine(m_PeerTimeout);
            continue;
        }
        // What came in meanwhile first: it came before this frame's choice.
        if (ReceivePeerLine(std::chrono::milliseconds(0)) || m_FaultStatus != 0)
            continue;
        m_Clock.Advance(FrameMilliseconds);
        Quill_Game_UpdateTimeoutManagement();
        PlayRandomFrame();
    }
    return true;
}

void DuelHost::PlayPeerFrames(const DuelOptions& options)
{
    while (IsPlaying(options))
    {
        if (Quill_Game_GetCurrentPlayer() != m_Side)
        {
            if (ReceivePeerLine(m_PeerTimeout))
                CountTurnStep(PeerTurnLineLimit);
            continue;
        }
        // Only a surrender may come while this side plays; anything else is
        // refused as soon as it arrives.
        if (ReceivePeerLine(std::chrono::milliseconds(0)) || !IsPlaying(options))
            continue;
        m_Clock.Advance(FrameMilliseconds);
        Quill_Game_UpdateTimeoutManagement();
        PlayRandomFrame();
    }
}

bool DuelHost::ReceivePeerLine(std::chrono::milliseconds timeout)
{
    std::string line;
    const std::string after = "after line " + std::to_string(m_LinesReceived);
    switch (m_Link->Receive(line, timeout))
    {
    case PeerLink::Result::Line:
        TakeLine(line, ++m_LinesReceived, m_Side == Player_1 ? Player_2 : Player_1);
        return true;
    case PeerLink::Result::Silent:
        if (timeout.count() > 0)
            Fail(Exit_PeerSilent, "PEER SILENT for " + std::to_string(timeout.count() / 1000) + " s " + after);
        return false;
    case PeerLink::Result::TooLong:
        Fail(Exit_RefusedLine, "REFUSED line " + std::to_string(m_LinesReceived + 1) + " is longer than " +
                                   std::to_string(PeerLink::MaxLineSize) + " bytes");
        return false;
    case PeerLink::Result::Closed:
        break;
    }
    Fail(Exit_PeerClosed, "PEER CLOSED " + after);
    return false;
}

void DuelHost::PlayReplay(const std::vector<std::string>& lines)
{
    for (std::size_t index = 0; index < lines.size() && m_FaultStatus == 0; ++index)
    {
        // Blank lines and ";" comments are the file's own.
        if (!lines[index].empty() && lines[index][0] != ';')
            TakeLine(lines[index], index + 1, Player_Invalid);
    }
}

void DuelHost::TakeLine(const std::string& line, std::size_t number, EPlayers sender)
{
    std::string reason;
    switch (CommandReceiver::Check(line, number, sender, reason))
    {
    case CommandReceiver::Verdict::Accepted:
        // Recorded first: whatever this side sends while the line executes
        // follows it.
        Record(line);
        Quill_ReceiveCommand(line.c_str());
        break;
    case CommandReceiver::Verdict::Refused:
        Fail(Exit_RefusedLine, "REFUSED " + reason);
        break;
    case CommandReceiver::Verdict::WrongPlayer:
        Fail(Exit_WrongPlayer, "WRONG PLAYER " + reason);
        break;
    case CommandReceiver::Verdict::ChecksumMismatch:
        Fail(Exit_ChecksumMismatch, "CHECKSUM MISMATCH " + reason);
        break;
    }
}

void DuelHost::StartGame()
{
    Record("StartGame");
    Quill_StartGame();
}

void DuelHost::Record(const std::string& line)
{
    if (m_RecordFile.is_open())
        m_RecordFile << line << '\n';
}

void DuelHost::Fail(int status, const std::string& text)
{
    if (m_FaultStatus != 0)
        return;
    m_FaultStatus = status;
    m_Out << text << '\n';
}

void DuelHost::PrintFinalChecksums()
{
    m_Out << "FINAL Player_1=" << ViewChecksum::Of(Player_1) << " Player_2=" << ViewChecksum::Of(Player_2) << '\n';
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
