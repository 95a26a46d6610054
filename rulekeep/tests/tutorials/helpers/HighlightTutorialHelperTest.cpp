#include "rulekeep/tutorials/helpers/HighlightTutorialHelper.h"

#include "rulekeep/tutorials/TutorialManager.h"

#include "support/ParsedXml.h"
#include "support/RecordingTutorialHost.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::RecordingTutorialHost;

TEST(HighlightTutorialHelperTest, AHighlightShowsTheRectangleOfTheLayoutInUse)
{
    RulekeepTest::RulesLibraryScope rules;
    RecordingTutorialHost host;
    const RulekeepTest::ParsedXml xml(R"(<Helper StartX="0.1" StartY="0.2" EndX="0.3" EndY="0.4"
        StartX_ipad="0.5" StartY_ipad="0.6" EndX_ipad="0.7" EndY_ipad="0.8"/>)");
    HighlightTutorialHelper highlight(xml.Root());
    EXPECT_FALSE(highlight.HasError());
    EXPECT_EQ(highlight.GetType(), TutorialHelper::TutorialHelperType_Highlight);
    highlight.Apply();
    TutorialManager::Instance()->SetForcedIpadMode(true);
    highlight.Apply();
    EXPECT_EQ(host.Calls(), (std::vector<std::string>{RecordingTutorialHost::CornerCall(0.1f, 0.2f, 0.3f, 0.4f),
                                                      RecordingTutorialHost::CornerCall(0.5f, 0.6f, 0.7f, 0.8f)}));
    EXPECT_FALSE(TutorialManager::Instance()->IsGlobalBlock());
}
