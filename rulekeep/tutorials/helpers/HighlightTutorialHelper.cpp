#include "rulekeep/tutorials/helpers/HighlightTutorialHelper.h"

#include "rulekeep/tutorials/TutorialManager.h"

HighlightTutorialHelper::HighlightTutorialHelper(XmlNode* node)
    : TutorialHelper(TutorialHelperType_Highlight)
{
    ReadPoint(node, "StartX", "StartY", m_Start, m_TabletStart);
    ReadPoint(node, "EndX", "EndY", m_End, m_TabletEnd);
}

void HighlightTutorialHelper::Apply()
{
    const TutorialManager* const tutorials = TutorialManager::Instance();
    if (!tutorials)
        return;
    const ScreenPoint& start = ForLayout(m_Start, m_TabletStart);
    const ScreenPoint& end = ForLayout(m_End, m_TabletEnd);
    tutorials->AddCorner(start.m_X, start.m_Y, end.m_X, end.m_Y);
}
