// GameNetwork: where the duel's commands meet the host's transport. A
// command made on this side is executed at once through its own line, then,
// when this machine decides for it, the line goes to the host through
// OnSendCommand (with the state checksum when asked); a line from the other
// side is executed the same way and reported with OnExecuteCommand. A command
// added while another added one executes is executed at once but sent after
// the command that caused it, so the other side receives the lines in the
// order in which it must apply them. A dynamic singleton made on first use
// and released when the duel ends. Rules thread only.
#pragma once

#include "rulekeep/container/Vector.h"
#include "rulekeep/network/GameCommandResult.h"
#include "rulekeep/typesdef/CardChecksumInfo.h"
#include "vimble/core/Types.h"
#include "vimble/pattern/DynamicSingleton.h"
#include "vimble/string/VimbleBasicString.h"

class GameCommand;

class GameNetwork
{
    VIMBLE_DECLARE_DYNAMIC_SINGLETON(GameNetwork);

public:
    // The NetworkTrace message of a command is formed in this many characters
    // (a longer command line is cut).
    static constexpr Vimble::U32 TraceMessageSize = 255;

    GameNetwork();
    ~GameNetwork();
    GameNetwork(const GameNetwork&) = delete;
    GameNetwork& operator=(const GameNetwork&) = delete;

    // The command network when it exists; never makes one.
    static GameNetwork* GetExisting();
    // True; the controller's Init calls it.
    bool Init() { return true; }
    // Destroys the command network; the next access makes an empty one.
    static void Release();

    // Executes the command through its line; an effective command goes to
    // the host when the authority is both players or the active player, or
    // when it is a surrender or a mulligan choice. withChecksum: the owner's
    // checksum records and their dump, taken before execution, travel with
    // it. The caller keeps the command.
    void AddCommand(GameCommand* command, bool withChecksum);
    // Executes the part of line before its first '|', updates the controller
    // and reports an effective line whole (never a "DebugConfig" one) with
    // OnExecuteCommand. A line that is no command executes nothing and is
    // reported, not valid.
    GameCommandResult ExecuteCommand(const char* line);
    // The tutorial's look ahead: a "NEXTPHASE" or "GENERIC" line executed in
    // preview mode while Player_1 is active; no update, no report.
    GameCommandResult PreviewCommand(const char* line);

    // The dump of the last command sent with the checksum.
    const Vimble::VimbleStringA& GetLastChecksum() const { return m_LastChecksum; }

private:
    // A line waiting to be sent after the command that caused it.
    struct OutgoingLine
    {
        Vimble::VimbleStringA m_Line;
        bool m_bSend = false;
        bool m_bWithChecksum = false;
        Vector<CardChecksumInfo> m_Records;
        Vimble::VimbleStringA m_Details;
    };

    void Send(const OutgoingLine& outgoing);
    void SendWaitingLines();

    Vimble::VimbleStringA m_LastChecksum;
    // AddCommand calls now executing their command.
    Vimble::U32 m_uAddDepth;
    // Lines of nested commands, in the order the commands were added.
    Vector<OutgoingLine> m_WaitingLines;
};
