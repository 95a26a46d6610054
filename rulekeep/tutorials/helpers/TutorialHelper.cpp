#include "rulekeep/tutorials/helpers/TutorialHelper.h"

#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/tutorials/TutorialManager.h"
#include "vimble/string/StrFormat.h"

namespace
{
// Room for the longest attribute name of a helper with "_ipad".
constexpr Vimble::U32 NameSize = 32;

// The coordinate called name, and its tablet twin called name + "_ipad".
void ReadCoordinate(RapidXMLUtility::XmlNode* node, const char* name, Vimble::F32& out, Vimble::F32& tabletOut)
{
    RapidXMLUtility::ExtractAttribute(node, name, out);
    char tabletName[NameSize];
    Vimble::Zar::FormatBuffer(tabletName, NameSize, "%s_ipad", name);
    RapidXMLUtility::ExtractAttribute(node, tabletName, tabletOut);
}
} // namespace

void TutorialHelper::ReadPoint(XmlNode* node, const char* xName, const char* yName, ScreenPoint& point,
                               ScreenPoint& tabletPoint)
{
    ReadCoordinate(node, xName, point.m_X, tabletPoint.m_X);
    ReadCoordinate(node, yName, point.m_Y, tabletPoint.m_Y);
}

const TutorialHelper::ScreenPoint& TutorialHelper::ForLayout(const ScreenPoint& point, const ScreenPoint& tabletPoint)
{
    const TutorialManager* const tutorials = TutorialManager::GetExisting();
    return tutorials && tutorials->IsForcedIpadMode() ? tabletPoint : point;
}
