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

struct OrientationName
{
    const char* m_Name;
    ArrowTutorialHelper::ArrowOrientation m_Orientation;
};

constexpr OrientationName OrientationNames[] = {
    {"Left", ArrowTutorialHelper::ArrowOrientation_Left},
    {"Right", ArrowTutorialHelper::ArrowOrientation_Right},
    {"Up", ArrowTutorialHelper::ArrowOrientation_Up},
    {"Down", ArrowTutorialHelper::ArrowOrientation_Down},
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
    for (const OrientationName& entry : OrientationNames)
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
    ScreenPoint tail = start;
    switch (m_eOrientation)
    {
    case ArrowOrientation_Left:
        tail.m_X = start.m_X + TailLength;
        break;
    case ArrowOrientation_Right:
        tail.m_X = start.m_X - TailLength;
        break;
    case ArrowOrientation_Up:
        tail.m_Y = start.m_Y + TailLength;
        break;
    case ArrowOrientation_Down:
        tail.m_Y = start.m_Y - TailLength;
        break;
    default:
        break;
    }
    tutorials->AddArrow(tail.m_X, tail.m_Y, start.m_X, start.m_Y);
}
