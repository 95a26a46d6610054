// ButtonClickContext: what one mouse button of a click designates: a card, a
// position of the board and a numbered option, with the bits of what is set.
// A plain copyable value; the host reads it through the click records that
// the tutorials hand back (OnScriptedActionResolved).
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "vimble/core/Types.h"

class BattlegroundPosition;
class Card;

class QUILL_API ButtonClickContext
{
public:
    // Bits of what the button designates.
    enum ButtonClick_Enum : Vimble::S32
    {
        ButtonClick_None = 0,
        ButtonClick_BattlegroundPosition = 1,
        ButtonClick_Card = 2,
        ButtonClick_Option = 4,
        ButtonClick_All = 7,
    };
    static constexpr Vimble::S32 NoOption = -1;

    // Nothing designated: no card, no position, no option, no bits.
    ButtonClickContext();
    // The fields as given; the bits are not derived from them.
    ButtonClickContext(Card* card, BattlegroundPosition* position, Vimble::S32 option, ButtonClick_Enum buttonClick);

    Card* GetCard() const { return m_pCard; }
    BattlegroundPosition* GetBattlegroundPosition() const { return m_pPosition; }
    Vimble::S32 GetOption() const { return m_iOption; }
    ButtonClick_Enum GetButtonClick() const { return m_eButtonClick; }

    // All four fields equal.
    bool operator==(const ButtonClickContext& other) const;

private:
    friend class ButtonClickInfo;

    Card* m_pCard;
    BattlegroundPosition* m_pPosition;
    Vimble::S32 m_iOption;
    ButtonClick_Enum m_eButtonClick;
};
