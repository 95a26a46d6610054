#include "rulekeep/tutorials/helpers/ArrowTutorialHelper.h"

#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/tutorials/TutorialManager.h"
#include "vimble/string/Zar.h"

using Vimble::F32;

namespace
{
constexpr const char* SourceFile = "tutorials/tutorialhelper";

// How far the tail of an arrow without an end point lies from its head.
constexpr F32 TailLength = 0.1f;

// An orientation by its name, and where the tail of an arrow without an end
// point lies from its head: against the orientation, y growing downward.
struct Orientation
{
    const char* m_Name;
    ArrowTutorialHelper::ArrowOrientation m_Orientation;
    F32 m_TailX;
    F32 m_TailY;
};

constexpr Orientation Orientations[] = {
    {"Left", ArrowTutorialHelper::ArrowOrientation_Left, TailLength, 0.0f},
    {"Right", ArrowTutorialHelper::ArrowOrientation_Right, -TailLength, 0.0f},
    {"Up", ArrowTutorialHelper::ArrowOrientation_Up, 0.0f, TailLength},
    {"Down", ArrowTutorialHelper::ArrowOrientation_Down, 0.0f, -TailLength},
};
} // namespace

ArrowTutorialHelper::ArrowTutorialHelper(XmlNode* node)
    : TutorialHelper(TutorialHelperType_Arrow)
    , m_eOrientation(ArrowOrientation_None)
{
    ReadPoint(node, "StartPosX", "StartPosY", m_Start, m_TabletStart);
    ReadPoint(node, "EndPosX", "EndPosY", m_End, m_TabletEnd);
    const char* const orientation = RapidXMLUtility::GetAttribute(node, "Orientation");
    if (!orientation)
        return;
    for (const Orientation& entry : Orientations)
    {
        if (Vimble::Zar::StringCompare(orientation, entry.m_Name, Vimble::Zar::CaseInsensitivePolicy{}) == 0)
        {
            m_eOrientation = entry.m_Orientation;
            return;
        }
    }
    QUILL_ERROR(SourceFile, "Unknown ArrowOrientation Type : %s", orientation);
}

void ArrowTutorialHelper::Apply()
{
    TutorialManager* const tutorials = TutorialManager::Instance();
    if (!tutorials)
        return;
    const ScreenPoint& start = ForLayout(m_Start, m_TabletStart);
    const ScreenPoint& end = ForLayout(m_End, m_TabletEnd);
    if (end.m_X > 0.0f || end.m_Y > 0.0f)
    {
        tutorials->AddArrow(start.m_X, start.m_Y, end.m_X, end.m_Y);
        return;
    }
    // Without an orientation the arrow starts and ends on the start point.
    ScreenPoint tail = start;
    for (const Orientation& entry : Orientations)
    {
        if (entry.m_Orientation == m_eOrientation)
        {
            tail.m_X = start.m_X + entry.m_TailX;
            tail.m_Y = start.m_Y + entry.m_TailY;
        }
    }
    tutorials->AddArrow(tail.m_X, tail.m_Y, start.m_X, start.m_Y);
}
