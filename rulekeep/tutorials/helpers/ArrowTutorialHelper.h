// ArrowTutorialHelper ("Arrow"): has the host draw an arrow, from its start
// point to its end point, or, without an end point, ending on its start
// point and pointing in its orientation. Each point has a twin for the
// tablet layout. Owned by its step; rules thread only.
#pragma once

#include "rulekeep/tutorials/helpers/TutorialHelper.h"

class ArrowTutorialHelper : public TutorialHelper
{
public:
    // The numbers are part of the interface.
    enum ArrowOrientation : Vimble::S32
    {
        ArrowOrientation_None = 0,
        ArrowOrientation_Left = 1,
        ArrowOrientation_Right = 2,
        ArrowOrientation_Up = 3,
        ArrowOrientation_Down = 4,
    };

    // "StartPosX", "StartPosY", "EndPosX", "EndPosY" and their "_ipad"
    // twins; "Orientation" "Left", "Right", "Up" or "Down" in any case, none
    // when absent. Another orientation is reported as a rules error and gives
    // none. Never in error.
    explicit ArrowTutorialHelper(XmlNode* node);

    // With an end point (a coordinate above 0) the arrow goes from the start
    // to the end point; without one it ends on the start point, its tail 0.1
    // away against the orientation (on the start point without one).
    void Apply() override;

    ArrowOrientation GetOrientation() const { return m_eOrientation; }

private:
    ScreenPoint m_Start;
    ScreenPoint m_End;
    ScreenPoint m_TabletStart;
    ScreenPoint m_TabletEnd;
    ArrowOrientation m_eOrientation;
};
