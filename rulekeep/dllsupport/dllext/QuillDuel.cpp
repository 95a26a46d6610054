#include "rulekeep/dllsupport/dllext/QuillDuel.h"

#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/log/ProfiledMethodScope.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/network/GameCommandParser.h"
#include "rulekeep/network/GameNetwork.h"
#include "rulekeep/network/GenericGameCommand.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/quill/Quill_GameDescriptor.h"
#include "rulekeep/quill/Quill_MetaGameDescriptor.h"

using Vimble::S32;
using Vimble::U32;

namespace
{
Quill& Controller()
{
    return *Quill::Instance();
}

GameNetwork& Network()
{
    return *GameNetwork::Instance();
}
} // namespace

void Quill_Init()
{
    QUILL_PROFILE_POINT("Quill_Init");
    Controller().Init();
}

void Quill_ShutDown()
{
    QUILL_PROFILE_POINT("Quill_ShutDown");
    const Quill* const controller = Quill::GetExisting();
    if (controller != nullptr && controller->IsInitialised())
        Quill::ShutDown();
}

bool Quill_IsInitialised()
{
    const Quill* const controller = Quill::GetExisting();
    return controller != nullptr && controller->IsInitialised();
}

void Quill_InitRandomGenerator(const S32* seed, const S32* secondSeed)
{
    Controller().InitRandomGenerator(seed, secondSeed);
}

bool Quill_IsReadyForNewGame()
{
    return Controller().IsReadyForNewGame();
}

bool Quill_DecideStartingPlayer()
{
    return Controller().DecideStartingPlayer();
}

bool Quill_HostIsStartingPlayer()
{
    return Controller().HostIsStartingPlayer();
}

void Quill_NewGame(Quill_GameDescriptor* game, Quill_MetaGameDescriptor* meta)
{
    if (game == nullptr || meta == nullptr)
    {
        QUILL_ERROR("dllsupport/dllext/quillduel", "Quill_NewGame without its descriptors");
        return;
    }
    Controller().NewGame(*game, *meta);
}

bool Quill_IsNewGameDone()
{
    return Controller().IsNewGameDone();
}

void Quill_SetOwnPlayerAndAuthority(EPlayers owner, EPlayers authority)
{
    Controller().SetOwnPlayerAndAuthority(owner, authority);
}

bool Quill_LoadDecks(EPlayers which)
{
    return Controller().LoadDecks(which);
}

void Quill_Game_StartMulliganPhase()
{
    Controller().StartMulliganPhase();
}

void Quill_StartGame()
{
    Network().ExecuteCommand("StartGame\n");
}

void Quill_HandleAction(const char* action, const Card* card)
{
    const char* const text = action != nullptr ? action : "";
    GameplayReport::Trace("HandleAction parameters : (action=%s)\n", text);
    Controller().HandleAction(text, card);
}

void Quill_AddCommand(const char* text)
{
    GenericGameCommand command;
    command.ParseParameters(Vimble::VimbleStringA(text));
    Network().AddCommand(&command, false);
}

void Quill_ReceiveCommand(const char* line)
{
    Network().ExecuteCommand(line != nullptr ? line : "");
}

bool Quill_PreviewCommand(const char* line)
{
    return Network().PreviewCommand(line != nullptr ? line : "").IsValid();
}

void Quill_ProcessServerMessageDone()
{
    Controller().ProcessServerMessageDone();
}

void Quill_SetCurrentCommandId(U32 id)
{
    GameplayReport::Trace("SetCurrentCommandId parameters : (commandId=%d)\n", static_cast<S32>(id));
    Controller().SetCurrentCommandId(id);
}

GameCommand* Quill_Game_ParseCommand(const char* line)
{
    return GameCommandParser::ParseCommand(line);
}

const char* Quill_GetLastChecksum()
{
    return Network().GetLastChecksum().CZar();
}

DebugConfigCommand& Quill_GetCurrentDebugConfig(bool first)
{
    return Controller().GetDebugConfig(first);
}

bool Quill_GetDebugConfigReceived(bool first)
{
    return Controller().GetDebugConfig(first).IsReceived();
}

void Quill_SendDebugConfig(DebugConfigCommand& config)
{
    if (!Quill::AreDebugCommandsEnabled())
    {
        GameplayReport::Warning("Quill_SendDebugConfig: debug commands are off; nothing is sent");
        return;
    }
    Network().AddCommand(&config, false);
}

void Quill_Game_SetDebugCommandsEnabled(bool enabled)
{
    Quill::SetDebugCommandsEnabled(enabled);
}

void Quill_Game_SetSpectatorMode(bool spectator)
{
    Controller().SetSpectatorMode(spectator);
}

void Quill_Game_SetReplayMode(bool replay)
{
    Controller().SetReplayMode(replay);
}

void Quill_Game_SetShuffleEnabled(bool enabled)
{
    Controller().SetShuffleEnabled(enabled);
}

bool Quill_Game_GetShuffleEnabled()
{
    return Controller().GetShuffleEnabled();
}

U32 Quill_Game_GetShuffleIndex()
{
    return Controller().GetShuffleIndex();
}

void Quill_Game_SetRevealEnabled(bool enabled)
{
    Controller().SetRevealEnabled(enabled);
}

bool Quill_Game_GetRevealEnabled()
{
    return Controller().GetRevealEnabled();
}

void Quill_LoadTest_SetAutogenerateinputFrequency(U32 milliseconds)
{
    Player::SetRandomInputInterval(milliseconds);
}
