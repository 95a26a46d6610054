// The key state record every keyboard keeps and its filters copy: a tag that
// names the record's layout and one state byte per native key (non-zero:
// down). Plain data, owned by its keyboard.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
struct KeyboardState
{
    static constexpr U32 Tag = 19;
    static constexpr U32 NbKeys = 256;

    U32 m_Tag = Tag;
    U8 m_Keys[NbKeys] = {};
};
} // namespace Vimble
