// NextPhaseGameCommand: the end of the active player's phase, with the time
// stamp (a millisecond tick count) at which it was asked and whether it also
// forces the end of the turn. Its line always carries 0 as the time stamp;
// the local storage text, made once by the constructor, keeps the real one
// for a host that logs its own copy. Rules thread only.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/network/GameCommand.h"

class QUILL_API NextPhaseGameCommand : public GameCommand
{
public:
    // Builds the local storage text "NEXTPHASE <time stamp> <flag>\n".
    NextPhaseGameCommand(Vimble::U32 timeStamp, bool forceEndTurn);

    // "NEXTPHASE 0 <flag>\n".
    Vimble::VimbleStringA ToString() const override;
    GameCommandResult Execute() override;
    // Made again from the current time stamp, local storage text included.
    GameCommand* Duplicate() const override;

    Vimble::U32 GetTimeStamp() const { return m_uTimeStamp; }
    // The local storage text keeps the time stamp of the construction.
    void SetTimeStamp(Vimble::U32 timeStamp) { m_uTimeStamp = timeStamp; }
    bool IsForceEndTurn() const { return m_bForceEndTurn; }
    const char* GetLocalStorageCZar() const { return m_LocalStorage.CZar(); }

private:
    Vimble::U32 m_uTimeStamp;
    Vimble::VimbleStringA m_LocalStorage;
    bool m_bForceEndTurn;
};
