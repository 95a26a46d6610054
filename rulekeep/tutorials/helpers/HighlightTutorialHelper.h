// HighlightTutorialHelper ("Highlight"): has the host highlight the
// rectangle between two opposite corners, each with a twin for the tablet
// layout. Owned by its step; rules thread only.
#pragma once

#include "rulekeep/tutorials/helpers/TutorialHelper.h"

class HighlightTutorialHelper : public TutorialHelper
{
public:
    // "StartX", "StartY", "EndX", "EndY" and their "_ipad" twins. Never in
    // error.
    explicit HighlightTutorialHelper(XmlNode* node);

    void Apply() override;

private:
    ScreenPoint m_Start;
    ScreenPoint m_End;
    ScreenPoint m_TabletStart;
    ScreenPoint m_TabletEnd;
};
