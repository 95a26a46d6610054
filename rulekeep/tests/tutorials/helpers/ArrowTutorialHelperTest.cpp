#include "rulekeep/tutorials/helpers/ArrowTutorialHelper.h"

#include "rulekeep/tutorials/TutorialManager.h"

#include "support/ParsedXml.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingTutorialHost.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::ParsedXml;
using RulekeepTest::RecordingTutorialHost;

namespace
{
struct Case
{
    const char* m_Element;
    bool m_TabletLayout;
    std::string m_Expected;
};

class ArrowTutorialHelperTest : public ::testing::Test
{
protected:
    // The host's calls when the arrow of element is applied.
    std::vector<std::string> Apply(const char* element, bool tabletLayout)
    {
        TutorialManager::Instance()->SetForcedIpadMode(tabletLayout);
        const ParsedXml xml(element);
        ArrowTutorialHelper arrow(xml.Root());
        EXPECT_FALSE(arrow.HasError());
        EXPECT_EQ(arrow.GetType(), TutorialHelper::TutorialHelperType_Arrow);
        m_Host.Forget();
        arrow.Apply();
        return m_Host.Calls();
    }

    RulekeepTest::RulesLibraryScope m_Rules;
    RecordingTutorialHost m_Host;
};
} // namespace

TEST_F(ArrowTutorialHelperTest, AnArrowGoesToItsEndPointOrEndsOnItsStartPointInItsOrientation)
{
    const Case cases[] = {
        // An end coordinate above 0 draws from the start to the end point.
        {R"(<Helper StartPosX="0.2" StartPosY="0.3" EndPosX="0" EndPosY="0.5" Orientation="Up"/>)", false,
         RecordingTutorialHost::ArrowCall(0.2f, 0.3f, 0.0f, 0.5f)},
        {R"(<Helper StartPosX="0.2" StartPosY="0.3" EndPosX="0.7" EndPosY="-1"/>)", false,
         RecordingTutorialHost::ArrowCall(0.2f, 0.3f, 0.7f, -1.0f)},
        // Otherwise the tail lies 0.1 against the orientation (y grows downward).
        {R"(<Helper StartPosX="0.5" StartPosY="0.4" Orientation="left"/>)", false,
         RecordingTutorialHost::ArrowCall(0.6f, 0.4f, 0.5f, 0.4f)},
        {R"(<Helper StartPosX="0.5" StartPosY="0.4" Orientation="Up"/>)", false,
         RecordingTutorialHost::ArrowCall(0.5f, 0.5f, 0.5f, 0.4f)},
        {R"(<Helper StartPosX="0.5" StartPosY="0.4" Orientation="RIGHT" EndPosX="-0.5" EndPosY="0"/>)", false,
         RecordingTutorialHost::ArrowCall(0.4f, 0.4f, 0.5f, 0.4f)},
        {R"(<Helper StartPosX="0.5" StartPosY="0.4" Orientation="down"/>)", false,
         RecordingTutorialHost::ArrowCall(0.5f, 0.3f, 0.5f, 0.4f)},
        {R"(<Helper StartPosX="0.5" StartPosY="0.4"/>)", false,
         RecordingTutorialHost::ArrowCall(0.5f, 0.4f, 0.5f, 0.4f)},
        // Omitted coordinates are 0.
        {R"(<Helper Orientation="Left"/>)", false, RecordingTutorialHost::ArrowCall(0.1f, 0.0f, 0.0f, 0.0f)},
        // The tablet layout takes only the "_ipad" points, the end point included.
        {R"(<Helper StartPosX="0.5" StartPosY="0.4" EndPosX="0.9" EndPosY="0.9" StartPosX_ipad="0.25"
                   StartPosY_ipad="0.75" Orientation="Down"/>)",
         true, RecordingTutorialHost::ArrowCall(0.25f, 0.65f, 0.25f, 0.75f)},
        {R"(<Helper StartPosX="0.5" StartPosY="0.4" StartPosX_ipad="0.1" StartPosY_ipad="0.2" EndPosX_ipad="0.3"
                   EndPosY_ipad="0.4"/>)",
         true, RecordingTutorialHost::ArrowCall(0.1f, 0.2f, 0.3f, 0.4f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Element);
        EXPECT_EQ(Apply(c.m_Element, c.m_TabletLayout), std::vector<std::string>{c.m_Expected});
    }
}

TEST_F(ArrowTutorialHelperTest, AnUnknownOrientationIsReportedAndTheArrowKeptWithoutOne)
{
    VimbleTest::RecordingAssertHandler asserts;
    const ParsedXml xml(R"(<Helper StartPosX="0.5" StartPosY="0.4" Orientation="Sideways"/>)");
    ArrowTutorialHelper arrow(xml.Root());
    EXPECT_EQ(asserts.ConditionsAndMessages(),
              std::vector<std::string>{" / GameplayError: Unknown ArrowOrientation Type : Sideways\n"});
    EXPECT_EQ(asserts.Records()[0].file, "tutorials/tutorialhelper");
    EXPECT_FALSE(arrow.HasError());
    EXPECT_EQ(arrow.GetOrientation(), ArrowTutorialHelper::ArrowOrientation_None);
    arrow.Apply();
    EXPECT_EQ(m_Host.Calls(), std::vector<std::string>{RecordingTutorialHost::ArrowCall(0.5f, 0.4f, 0.5f, 0.4f)});
}

TEST_F(ArrowTutorialHelperTest, WithoutAHandlerNothingIsDrawn)
{
    TutorialManager::Instance()->SetArrowHandler(nullptr);
    const ParsedXml xml(R"(<Helper StartPosX="0.5" StartPosY="0.4"/>)");
    ArrowTutorialHelper arrow(xml.Root());
    arrow.Apply();
    EXPECT_TRUE(m_Host.Calls().empty());
}
