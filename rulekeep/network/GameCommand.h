// GameCommand: one decision of a duel that the other side, the server and
// every replay must repeat, as an object that writes itself as one line of
// text (ToString) and can be executed and copied. The base of the eleven
// command kinds; GameCommandParser turns a line back into one. Also holds the
// exported token readers of command texts. Rules thread only.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/network/GameCommandResult.h"
#include "rulekeep/player/EPlayers.h"
#include "rulekeep/typesdef/IntOperator.h"
#include "vimble/core/Types.h"
#include "vimble/string/VimbleBasicString.h"

#include <cstddef>

class QUILL_API GameCommand
{
public:
    // The kind of a command; its line starts with the keyword of the kind.
    enum GC : Vimble::S32
    {
        GC_None = 0,
        GC_NextPhase = 1,       // "NEXTPHASE"
        GC_Surrender = 2,       // "SURRENDER"
        GC_Generic = 3,         // "GENERIC"
        GC_CardReveal = 4,      // "RevealToOther"
        GC_Mulligan = 5,        // "Mulligan"
        GC_StartGame = 6,       // "StartGame"
        GC_SynchronizeTime = 7, // "SynchronizeTime"
        GC_GameWon = 8,         // "GameWon"
        GC_GameLost = 9,        // "GameLost"
        GC_GameDraw = 10,       // "GameDraw"
        GC_DebugConfig = 11,    // "DebugConfig"
    };

    GameCommand()
        : m_eCommand(GC_None)
    {
    }
    explicit GameCommand(GC command)
        : m_eCommand(command)
    {
    }
    GameCommand(const GameCommand& other) = default;
    GameCommand& operator=(const GameCommand& other) = default;
    virtual ~GameCommand() = default;

    // The command's line, ending in "\n"; the base has none.
    virtual Vimble::VimbleStringA ToString() const;
    // Applies the command to the duel.
    virtual GameCommandResult Execute() = 0;
    // A new copy of the command, owned by the caller.
    virtual GameCommand* Duplicate() const = 0;

    GC GetCommand() const { return m_eCommand; }

    // Every command lives in the rules library's tagged allocation (those
    // made with new under "QUILL::GameCommand"), so a host deletes a command
    // that the parser gave it with delete, and may new its own. A failed
    // allocation throws std::bad_alloc.
    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;

    // Token readers: a number from the start of text ("%u" for the unsigned
    // and player forms, "%d" for the signed one) into value, unchanged when
    // none is there or it does not fit; then, when text holds a blank,
    // everything up to and including the first blank is dropped. True when a
    // number was read.
    static bool Read(Vimble::U32& value, Vimble::VimbleStringA& text);
    static bool Read(EPlayers& value, Vimble::VimbleStringA& text);
    static bool Read(Vimble::S32& value, Vimble::VimbleStringA& text);
    // Reads into the copy, so only the dropping shows.
    static bool Read(IntOperator value, Vimble::VimbleStringA& text);

private:
    GC m_eCommand;
};
