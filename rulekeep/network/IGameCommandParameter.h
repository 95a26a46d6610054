// IGameCommandParameter: what a generic game command carries as a pointer
// parameter, a rules object that writes itself as text ("GameEntity%u",
// "Battleground%u"). Implemented by the game entities and the board
// positions; the commands read it on the rules thread.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "vimble/string/VimbleBasicString.h"

class QUILL_API IGameCommandParameter
{
public:
    virtual Vimble::VimbleStringA ToString() const = 0;

protected:
    IGameCommandParameter() = default;
    IGameCommandParameter(const IGameCommandParameter&) = default;
    IGameCommandParameter& operator=(const IGameCommandParameter&) = default;
    // Never deleted through this interface.
    ~IGameCommandParameter() = default;
};
