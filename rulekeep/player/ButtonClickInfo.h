// ButtonClickInfo: one mouse button of a click: what it designates and
// whether it was clicked. The setters of the action grammar derive both from
// the fields (a button is clicked once it designates something); the computer
// player and a received click set them as they come. A plain copyable value.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/player/ButtonClickContext.h"

class QUILL_API ButtonClickInfo
{
public:
    // Nothing designated, not clicked.
    ButtonClickInfo();
    // As given, bits included.
    ButtonClickInfo(const ButtonClickContext& context, bool clicked);

    const ButtonClickContext& GetButtonClickContext() const { return m_Context; }
    bool IsClicked() const { return m_bClicked; }
    // A right button of the action grammar is clicked at once, even when it
    // designates nothing; the computer player clicks without bits.
    void SetClicked(bool clicked) { m_bClicked = clicked; }

    // Each stores its field, then derives the clicked flag and the bits from
    // all three fields.
    void SetCard(Card* card);
    void SetBattlegroundPosition(BattlegroundPosition* position);
    void SetOption(Vimble::S32 option);

    // The fields without deriving anything (the computer player's decision).
    void SetDecision(Card* card, BattlegroundPosition* position, Vimble::S32 option);

private:
    void Update();

    ButtonClickContext m_Context;
    bool m_bClicked;
};
