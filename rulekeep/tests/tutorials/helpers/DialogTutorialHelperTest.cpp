#include "rulekeep/tutorials/helpers/DialogTutorialHelper.h"

#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/tutorials/TutorialManager.h"

#include "support/ParsedXml.h"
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
    const char* m_Name;
    const char* m_Element;
    bool m_Modal; // as the step linking left it
    bool m_ScriptedMode;
    bool m_AIPlays; // the current player is a computer player
    bool m_Blocks;
    bool m_ModalShown;
};

class DialogTutorialHelperTest : public ::testing::Test
{
protected:
    static TutorialManager& Tutorials() { return *TutorialManager::Instance(); }

    RulekeepTest::RulesLibraryScope m_Rules;
    RecordingTutorialHost m_Host;
};
} // namespace

TEST_F(DialogTutorialHelperTest, ADialogHandsItsValuesToTheHost)
{
    const ParsedXml xml(
        R"(<Helper PosX="0.25" PosY="0.5" PosX_ipad="0.75" PosY_ipad="0.125" Text="Welcome, &quot;apprentice&quot;"
        StartID="-1" TessalID="4021" PauseRetaliate="TRUE"/>)");
    DialogTutorialHelper dialog(xml.Root());
    EXPECT_FALSE(dialog.HasError());
    EXPECT_EQ(dialog.GetType(), TutorialHelper::TutorialHelperType_Dialog);
    EXPECT_TRUE(dialog.IsModal());
    dialog.Apply();
    Tutorials().SetForcedIpadMode(true);
    dialog.Apply();
    EXPECT_EQ(m_Host.Calls(),
              (std::vector<std::string>{RecordingTutorialHost::DialogCall(0.25f, 0.5f, "Welcome, \"apprentice\"",
                                                                          4294967295u, true, 4021, true),
                                        RecordingTutorialHost::DialogCall(0.75f, 0.125f, "Welcome, \"apprentice\"",
                                                                          4294967295u, true, 4021, true)}));

    const ParsedXml bare("<Helper/>");
    DialogTutorialHelper defaults(bare.Root());
    m_Host.Forget();
    defaults.Apply();
    EXPECT_EQ(m_Host.Calls(), std::vector<std::string>{RecordingTutorialHost::DialogCall(0, 0, "", 0, true, 0, false)});
}

TEST_F(DialogTutorialHelperTest, AModalDialogWithoutATextIdBlocksAllInputEvenInScriptedMode)
{
    const Case cases[] = {
        {"modal", "<Helper/>", true, false, false, true, true},
        {"modal in scripted mode", "<Helper/>", true, true, false, true, true},
        {"with a text id", R"(<Helper TessalID="7"/>)", true, false, false, false, true},
        {"not modal", "<Helper/>", false, false, false, false, false},
        {"not modal while the computer plays", "<Helper/>", false, false, true, true, true},
        {"with a text id while the computer plays", R"(<Helper TessalID="7"/>)", false, false, true, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        Tutorials().Reset();
        Tutorials().SetScriptedMode(c.m_ScriptedMode);
        Quill::Instance()->GetPlayer(Player_1)->SetAi(c.m_AIPlays);
        const ParsedXml xml(c.m_Element);
        DialogTutorialHelper dialog(xml.Root());
        dialog.SetModal(c.m_Modal);
        m_Host.Forget();
        dialog.Apply();
        EXPECT_EQ(Tutorials().IsGlobalBlock(), c.m_Blocks);
        EXPECT_EQ(Tutorials().IsEndTurnBlocked(), c.m_Blocks);
        ASSERT_EQ(m_Host.Calls().size(), 1u);
        EXPECT_NE(m_Host.Calls()[0].find(c.m_ModalShown ? " modal=1 " : " modal=0 "), std::string::npos)
            << m_Host.Calls()[0];
    }
}
