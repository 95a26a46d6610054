// ClickInfo: one click of a player, its left and its right button. Built for
// each click by the action grammar, the computer player or a received
// "ClickInfo" command, and handed back to the host when a scripted tutorial
// action is carried out. A plain copyable value.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/player/ButtonClickInfo.h"

class QUILL_API ClickInfo
{
public:
    // Both buttons unclicked, designating nothing.
    ClickInfo() = default;

    const ButtonClickInfo& GetLeftButton() const { return m_LeftButton; }
    ButtonClickInfo& GetLeftButton() { return m_LeftButton; }
    const ButtonClickInfo& GetRightButton() const { return m_RightButton; }
    ButtonClickInfo& GetRightButton() { return m_RightButton; }

private:
    ButtonClickInfo m_LeftButton;
    ButtonClickInfo m_RightButton;
};
