#include "FuzzScope.h"

#include "rulekeep/card/CardManager.h"
#include "rulekeep/dllsupport/LogInterface.h"
#include "rulekeep/inputoutput/FileReader.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/quill/Quill_GameDescriptor.h"
#include "rulekeep/quill/Quill_MetaGameDescriptor.h"
#include "rulekeep/staticdata/StaticDataManager.h"
#include "vimble/core/Assert.h"
#include "vimble/core/Config.h"
#include "vimble/core/Console.h"
#include "vimble/core/Initializer.h"
#include "vimble/memory/MemDebug.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>

namespace
{
// Keeps nothing: the targets look at what the library does, not at its lines.
class SilentLog : public LogInterface
{
public:
    void Log(const char*) override {}
};

SilentLog g_log;
bool g_started = false;
bool g_cardsLoaded = false;
std::set<std::pair<std::string, Vimble::U32>> g_reportsSeen;
size_t g_reportCount = 0;

// Reports of the rules library go on with their safe default, as in a host;
// each place that reports is named once. A report of the framework (a
// container's index, the memory debugger) means that the input reached a fault.
Vimble::U32 StopOnFault(const char* condition, const char* message, const char* file, Vimble::U32 line,
                        Vimble::U32)
{
    file = file ? file : "?";
    if (std::strstr(file, "framework/vimble/") == nullptr)
    {
        ++g_reportCount;
        if (g_reportsSeen.emplace(file, line).second)
            std::fprintf(stderr, "fuzz: report reached: %s(%u): %s %.200s\n", file, line, condition ? condition : "",
                         message ? message : "");
        return 0;
    }
    std::fprintf(stderr, "fuzz: assertion reached: %s(%u): %s (%s)\n", file, line, condition ? condition : "",
                 message ? message : "");
    std::abort();
}

// The memory debugger names a damaged block (where it was made, its number)
// on the critical or error channel before it reports.
Vimble::U32 PrintFaults(Vimble::U32 channel, const char* text)
{
    if ((channel & (Vimble::Channel::Critical | Vimble::Channel::Error)) != 0)
        std::fprintf(stderr, "fuzz: %s", text);
    return 0;
}
} // namespace

void FuzzScope::Start()
{
    if (g_started)
        return;
    g_started = true;
    // The memory debugger's guards and freed-block queue catch overruns and
    // writes after a free in the framework's heap; the statistics, tracking
    // and memory log would only slow the runs.
    Vimble::Config& config = *Vimble::GetConfig();
    config.m_MemDebugFreeQueueSize = 4 << 20;
    config.m_MemDebugFreeQueueLargestBlock = 64 << 10;
    config.m_MemStat = Vimble::VIMBLE_CFG_OFF;
    config.m_MemTracking = Vimble::VIMBLE_CFG_OFF;
    config.m_MemPageTracking = Vimble::VIMBLE_CFG_OFF;
    Vimble::Initializer::Start();
    Vimble::SetAssertCallback(&StopOnFault, false);
    Vimble::AddPrintCallback(&PrintFaults);
    StartTable();
}

void FuzzScope::CheckHeap()
{
    // The freed blocks held back are checked as they leave the queue: checking
    // their wipe after every input would take longer than most inputs.
    Vimble::MemDebug& debugger = *Vimble::MemDebug::GetInstance();
    for (Vimble::U32 id = 0; id < Vimble::VIMBLE_NB_ALLOCATOR_MAX; ++id)
        debugger.VerifyAllocator(static_cast<Vimble::U8>(id), true, Vimble::Channel::Critical);
}

void FuzzScope::StartTable()
{
    FileReader::SetDiskFirst(false);
    if (StaticDataManager::GetInstance() == nullptr)
        StaticDataManager::CreateInstance();
    GameplayLogger::Instance()->RegisterLogImplementation(&g_log);
}

void FuzzScope::StartWithCards()
{
    Start();
    if (g_cardsLoaded)
        return;
    g_cardsLoaded = true;
    CardManager::Instance()->Init("");
}

void FuzzScope::StartDuel(const char* firstDeck, const char* secondDeck)
{
    StartWithCards();
    Quill& controller = *Quill::Instance();
    controller.Init();
    const Vimble::S32 seed = 5;
    controller.InitRandomGenerator(&seed, &seed);
    Quill_GameDescriptor game;
    game.owner = Player_1;
    game.authority = Player_Both;
    controller.NewGame(game, Quill_MetaGameDescriptor());
    controller.GetPlayer(Player_1)->SetDeck(firstDeck);
    controller.GetPlayer(Player_2)->SetDeck(secondDeck);
    if (!controller.LoadDecks(Player_Both))
        return;
    controller.StartMulliganPhase();
    for (const EPlayers player : {Player_1, Player_2})
    {
        controller.GetPlayer(player)->Mulligan(false, true, false);
        controller.GetPlayer(player)->Mulligan(true, false, false);
    }
    controller.StartGame();
}

void FuzzScope::StartStarterDuel()
{
    static const std::string first = DataText("starter1.txt");
    static const std::string second = DataText("starter2.txt");
    StartDuel(first.c_str(), second.c_str());
}

void FuzzScope::EndDuel()
{
    Quill::EndDuel();
    if (CardManager* const cards = CardManager::GetExisting())
        cards->GetCardInstances().Clear();
}

size_t FuzzScope::ReportCount()
{
    return g_reportCount;
}

const char* FuzzScope::DataText(const char* name)
{
    Start();
    return StaticDataManager::GetInstance()->GetData(Vimble::VimbleStringA(name));
}

std::string FuzzScope::Text(const uint8_t* data, size_t size)
{
    const void* const zero = std::memchr(data, 0, size);
    return std::string(reinterpret_cast<const char*>(data),
                       zero ? static_cast<const uint8_t*>(zero) - data : size);
}

std::vector<std::string> FuzzScope::Lines(const uint8_t* data, size_t size)
{
    const std::string text = Text(data, size);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size())
    {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> FuzzScope::DuelLines(const uint8_t* data, size_t size)
{
    std::vector<std::string> lines = Lines(data, size);
    if (lines.size() > MaxDuelLines)
        lines.resize(MaxDuelLines);
    return lines;
}
