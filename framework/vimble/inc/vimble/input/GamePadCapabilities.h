// What a game pad offers: which buttons exist and which of them are analogue,
// which sticks and accelerometers exist, and the optional readings. Plain data
// that a pad or its controller scheme fills and GetCapabilities answers.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
struct GamePadCapabilities
{
    // Bits of m_Buttons.
    static constexpr U8 BUTTON_EXISTS = 0x01;
    static constexpr U8 BUTTON_ANALOG = 0x02;

    U8 m_Buttons[27] = {};
    U8 m_Sticks[2] = {};
    U8 m_Accelerometers[3] = {};
    U8 m_HasOrientation = 0;
    U8 m_HasVibration = 0;
    U8 m_HasPosition = 0;
    U8 m_HasReserved = 0;
    U8 m_HasMotion = 0;
};
} // namespace Vimble
