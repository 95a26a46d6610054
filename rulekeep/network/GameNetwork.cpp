#include "rulekeep/network/GameNetwork.h"

#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/network/GameCommand.h"
#include "rulekeep/network/GameCommandParser.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/tutorials/TutorialManager.h"
#include "vimble/core/Assert.h"
#include "vimble/string/StrFormat.h"

#include <cstring>

using Vimble::S32;
using Vimble::U32;
using Vimble::VimbleStringA;

VIMBLE_DEFINE_DYNAMIC_SINGLETON(GameNetwork)

namespace
{
// Frees a parsed command unless it is one of the controller's debug slots.
void ReleaseParsed(GameCommand* command)
{
    if (command != nullptr && command->GetCommand() != GameCommand::GC_DebugConfig)
        QUILL_DELETE(command);
}

bool BeginsWith(const char* line, const char* keyword)
{
    return std::strncmp(line, keyword, std::strlen(keyword)) == 0;
}
} // namespace

GameNetwork::GameNetwork()
    : m_uAddDepth(0)
{
}

GameNetwork::~GameNetwork() = default;

GameNetwork* GameNetwork::GetExisting()
{
    return m_singletonInstanceGameNetwork;
}

void GameNetwork::Release()
{
    QUILL_DELETE(m_singletonInstanceGameNetwork);
    m_singletonInstanceGameNetwork = nullptr;
}

void GameNetwork::AddCommand(GameCommand* command, bool withChecksum)
{
    Quill* const controller = Quill::Instance();
    if (command == nullptr || controller == nullptr)
        return;
    OutgoingLine outgoing;
    outgoing.m_Line = command->ToString();
    outgoing.m_bWithChecksum = withChecksum;
    const EPlayers active = controller->GetCurrentPlayer();
    if (withChecksum)
    {
        controller->GetPlayerChecksumInfo(controller->GetOwnerPlayer(), outgoing.m_Records);
        controller->GetPlayerChecksumDebugInfo(controller->GetOwnerPlayer(), outgoing.m_Details);
    }
    // A nested command keeps its place among the waiting lines.
    const bool nested = m_uAddDepth > 0;
    const U32 slot = m_WaitingLines.Size();
    if (nested)
        m_WaitingLines.PushBack(OutgoingLine());

    ++m_uAddDepth;
    const GameCommandResult result = ExecuteCommand(outgoing.m_Line.CZar());
    --m_uAddDepth;

    if (!result.IsValid())
        VIMBLE_REPORT("");
    const GameCommand::GC kind = command->GetCommand();
    if (result.IsEffective())
    {
        const S32 authority = controller->GetAuthority();
        outgoing.m_bSend = authority == Quill::Authority_Both || authority == active ||
                           kind == GameCommand::GC_Surrender || kind == GameCommand::GC_Mulligan;
        if (kind != GameCommand::GC_DebugConfig)
        {
            // The message part is formed in a bounded buffer; a longer line is cut.
            char message[TraceMessageSize];
            Vimble::Zar::FormatBuffer(message, TraceMessageSize, "GameNetwork::AddCommand (Player_%d) : info.szCommand %s",
                                      static_cast<S32>(active), outgoing.m_Line.CZar());
            GameplayReport::NetworkTrace("%s", message);
        }
    }
    if (nested)
    {
        m_WaitingLines[slot] = outgoing;
        return;
    }
    if (outgoing.m_bSend)
        Send(outgoing);
    SendWaitingLines();
}

void GameNetwork::Send(const OutgoingLine& outgoing)
{
    const char* data = nullptr;
    U32 size = 0;
    if (outgoing.m_bWithChecksum)
    {
        m_LastChecksum = outgoing.m_Details;
        data = outgoing.m_Records.IsEmpty() ? nullptr : reinterpret_cast<const char*>(&outgoing.m_Records[0]);
        size = outgoing.m_Records.Size() * static_cast<U32>(sizeof(CardChecksumInfo));
    }
    Quill::Instance()->GetCallbackHandler()->OnSendCommand(outgoing.m_Line.CZar(), data, size);
    if (outgoing.m_bWithChecksum)
        GameplayReport::NetworkDetails("%s", outgoing.m_Details.CZar());
}

void GameNetwork::SendWaitingLines()
{
    // Taken out first: a host that adds a command while hearing one starts a
    // list of its own.
    const Vector<OutgoingLine> waiting = m_WaitingLines;
    m_WaitingLines.Clear();
    for (const OutgoingLine& outgoing : waiting)
    {
        if (outgoing.m_bSend)
            Send(outgoing);
    }
}

GameCommandResult GameNetwork::ExecuteCommand(const char* line)
{
    GameCommandResult result(false, true);
    Quill* const controller = Quill::Instance();
    if (controller == nullptr)
        return result;
    controller->ClearStateChanged();
    const VimbleStringA whole(line);
    const U32 bar = whole.Find('|', 0);
    const VimbleStringA first = bar == VimbleStringA::NPos ? whole : whole.Left(bar);
    if (GameCommand* const command = GameCommandParser::ParseCommand(first.CZar()))
    {
        result = command->Execute();
        ReleaseParsed(command);
    }
    controller->Update();
    if (BeginsWith(whole.CZar(), "DebugConfig"))
        return result;
    if (result.IsEffective())
        controller->GetCallbackHandler()->OnExecuteCommand(whole.CZar());
    return result;
}

GameCommandResult GameNetwork::PreviewCommand(const char* line)
{
    GameCommandResult result(false, true);
    Quill* const controller = Quill::Instance();
    if (controller == nullptr)
        return result;
    controller->ClearStateChanged();
    GameCommand* const command = GameCommandParser::ParseCommand(line);
    if (command == nullptr)
        return result;
    const GameCommand::GC kind = command->GetCommand();
    if (controller->GetCurrentPlayer() == Player_2 ||
        (kind != GameCommand::GC_NextPhase && kind != GameCommand::GC_Generic))
    {
        ReleaseParsed(command);
        return result;
    }
    TutorialManager* const tutorials = TutorialManager::Instance();
    tutorials->SetPreviewing(true);
    result = command->Execute();
    tutorials->SetPreviewing(false);
    ReleaseParsed(command);
    return result;
}
