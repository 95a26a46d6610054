#include "rulekeep/dllsupport/dllext/QuillServer.h"

#include "rulekeep/card/CardVector.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/log/ProfiledMethodScope.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/network/GameCommandText.h"
#include "rulekeep/network/GameNetwork.h"
#include "rulekeep/network/SurrenderCommand.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/quill/Quill_GameDescriptor.h"
#include "rulekeep/quill/Quill_MetaGameDescriptor.h"

#include <cstring>

using Vimble::S32;
using Vimble::U32;
using Vimble::VimbleStringA;

namespace
{
// The mission id that names no element.
constexpr U32 NoMissionElement = 0xFFFFFFFF;

Quill& Controller()
{
    return *Quill::Instance();
}

void ExecuteLine(const char* line)
{
    VimbleStringA text(line != nullptr ? line : "");
    text += "\n";
    GameNetwork::Instance()->ExecuteCommand(text.CZar());
}
} // namespace

void Quill_Server_NewGame(EPlayers player)
{
    GameplayReport::Trace("Server_NewGame\r\n");
    Quill_GameDescriptor game;
    game.owner = Player_1;
    game.authority = Player_Both;
    game.ai[Player_1] = player == Player_1;
    game.ai[Player_2] = player == Player_2;
    game.missionId = NoMissionElement;
    Quill_MetaGameDescriptor meta;
    meta.replayMode = true;
    meta.hasForcedSeed = true;
    meta.forcedSeed = -1;
    Controller().NewGame(game, meta);
}

void Quill_Server_SetDeck(U32 player, const char* deckText)
{
    GameplayReport::Trace("Server_SetDeck parameters : (iPlayer=%d\r\n", static_cast<S32>(player));
    if (Player* const owner = Controller().GetPlayer(static_cast<EPlayers>(player)))
        owner->SetDeck(deckText);
}

void Quill_Server_LoadDecks()
{
    QUILL_PROFILE_POINT("Quill_Server_LoadDecks");
    GameplayReport::Trace("Server_LoadDecks\r\n");
    Controller().LoadDecks(Player_Both);
}

void Quill_Server_StartMulliganPhase()
{
    GameplayReport::Trace("Server_StartMulliganPhase\r\n");
    Controller().StartMulliganPhase();
}

void Quill_Server_StartGame()
{
    Controller().ServerStartGame();
}

void Quill_Server_ReceiveCommand(const char* line)
{
    Quill& controller = Controller();
    controller.SetShuffleIndex(0);
    ExecuteLine(line);
    controller.Update();
    controller.SetShuffleIndex(0);
}

void Quill_Server_SyncGameState(const char* lines, bool onlyFirst)
{
    GameplayReport::Trace("\r\nServer_SyncGameState parameters : (\r\n");
    Quill& controller = Controller();
    controller.SetReplayMode(true);
    const char* cursor = lines != nullptr ? lines : "";
    bool first = true;
    while (*cursor != '\0')
    {
        const std::size_t length = std::strcspn(cursor, "\r\n");
        const VimbleStringA line(cursor, static_cast<U32>(length));
        cursor += length;
        if (*cursor == '\r' && cursor[1] == '\n')
            cursor += 2;
        else if (*cursor != '\0')
            ++cursor;
        if (line.IsEmpty() || line[0] == ';')
            continue;
        const bool execute = !first || onlyFirst;
        if (execute)
        {
            GameplayReport::Trace("\r\n   SyncGameState_ReceiveCommand(%s)", line.CZar());
            ExecuteLine(line.CZar());
        }
        if (first && onlyFirst)
            return;
        first = false;
    }
    controller.SetReplayMode(false);
}

void Quill_Server_GenerateSurrender(EPlayers player)
{
    GameplayReport::Trace("Quill_Server_GenerateSurrender\n");
    // The command's text ends in its line feed, which receiving adds again.
    const SurrenderCommand command(player);
    Quill_Server_ReceiveCommand(GameCommandText::CleanLine(command.ToString().CZar()).CZar());
}

void Quill_Server_IncreaseTurnTimeoutCounter(EPlayers player)
{
    Controller().IncreaseTurnTimeoutCounter(player);
}

bool Quill_Server_IsGameEnded()
{
    const Quill& controller = Controller();
    return controller.GetWinner() != Player_Invalid || controller.GetSurrenderer() != Player_Invalid;
}

void Quill_Server_GenerateWinLoseMessage(EPlayers winner, EPlayers /*unused*/, S32* a, S32* b, S32* c, S32* d)
{
    Controller().GenerateWinLoseMessage(winner, a, b, c, d);
}

void Quill_Server_GenerateOffuscatedDeckFromDefinition(const char* deckText, char*& result)
{
    VimbleStringA definition(deckText != nullptr ? deckText : "");
    VimbleStringA obfuscated;
    CardVector::GenerateObfuscatedDeckFromDefinition(definition, obfuscated);
    const U32 size = obfuscated.Length() + 1;
    result = QUILL_NEW_CHARS(Quill, size);
    if (result != nullptr)
        std::memcpy(result, obfuscated.CZar(), size);
}

void Quill_Server_ReleaseGeneratedOffuscated(char*& buffer)
{
    QUILL_DELETE_CHARS(buffer);
    buffer = nullptr;
}
