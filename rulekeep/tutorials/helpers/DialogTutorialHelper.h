// DialogTutorialHelper ("Dialog"): has the host show a dialog at a point
// (with a twin for the tablet layout) with a text, a start id and a
// localized text id (TessalID, 0 for none). A modal dialog without a
// TessalID blocks all input, even in scripted mode. Owned by its step;
// rules thread only.
#pragma once

#include "rulekeep/tutorials/helpers/TutorialHelper.h"
#include "vimble/string/VimbleBasicString.h"

class DialogTutorialHelper : public TutorialHelper
{
public:
    // "PosX", "PosY" and their "_ipad" twins; "Text" (empty when absent);
    // "StartID" and "TessalID", signed numbers kept as unsigned (0 when
    // absent); "PauseRetaliate", true only for "true" in any case. Modal.
    // Never in error.
    explicit DialogTutorialHelper(XmlNode* node);

    // Modal when so set or while the current player is a computer player;
    // without a TessalID a modal dialog first blocks all input (forced).
    // Then the host's dialog handler.
    void Apply() override;

    // Cleared when the next step waits for a scripted command or a turn start.
    void SetModal(bool modal) { m_bModal = modal; }
    bool IsModal() const { return m_bModal; }
    // The host's localized text, 0 for none.
    Vimble::U32 GetTessalID() const { return m_uTessalID; }

private:
    ScreenPoint m_Position;
    ScreenPoint m_TabletPosition;
    Vimble::VimbleStringA m_Text;
    Vimble::U32 m_uStartID;
    bool m_bModal;
    bool m_bPauseRetaliate;
    Vimble::U32 m_uTessalID;
};
