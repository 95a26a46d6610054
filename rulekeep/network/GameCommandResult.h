// GameCommandResult: what executing a game command did: effective (the duel
// changed, so the line goes to the other side and the host's command log) and
// valid (the command was understood and applied). A plain copyable value.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "vimble/core/Types.h"

class QUILL_API GameCommandResult
{
public:
    // Effective unless told otherwise.
    explicit GameCommandResult(bool valid)
        : m_bEffective(true)
        , m_bValid(valid)
    {
    }
    GameCommandResult(bool valid, bool effective)
        : m_bEffective(effective)
        , m_bValid(valid)
    {
    }
    // A 32-bit result value, read as the effective flag (not 0).
    GameCommandResult(bool valid, Vimble::S32 effective)
        : m_bEffective(effective != 0)
        , m_bValid(valid)
    {
    }

    bool IsEffective() const { return m_bEffective; }
    bool IsValid() const { return m_bValid; }

private:
    bool m_bEffective;
    bool m_bValid;
};
