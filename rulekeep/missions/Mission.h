// Mission: one mission or encounter of the mission list. This unit holds what
// the player progress record needs of it, its id; the mission manager builds
// missions from the mission list.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "vimble/core/Types.h"

class QUILL_API Mission
{
public:
    explicit Mission(Vimble::U32 id)
        : m_uID(id)
    {
    }

    Vimble::U32 GetID() const { return m_uID; }

private:
    Vimble::U32 m_uID;
};
