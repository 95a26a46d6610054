#include "rulekeep/rules/modifiers/EndGameConditionModifier.h"

#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/tutorials/TutorialManager.h"

namespace
{
constexpr const char* SourceFile = "rules/modifiers/endgameconditionmodifier";
} // namespace

EndGameConditionModifier::EndGameConditionModifier(Rule* owner, XmlNode* node)
    : RuleModifier(owner, RuleModifierType_EndGameCondition)
    , m_Condition(EndGameCondition_None)
{
    const char* const value = RapidXMLUtility::GetAttribute(node, "Value");
    if (!value)
        return;
    if (RapidXMLUtility::CheckAttributeEqualNoCase(node, "Value", "OnTutorialHelpersDone"))
        m_Condition = OnTutorialHelpersDone;
    else
        QUILL_ERROR(SourceFile, "Unknown EndGameCondition Type : %s", value);
}

void EndGameConditionModifier::Apply()
{
    if (!IsActive() || m_Condition != OnTutorialHelpersDone)
        return;
    const TutorialManager* const tutorials = TutorialManager::GetExisting();
    if (tutorials && tutorials->GetScriptedMode())
        return;
    if (Quill* const controller = Quill::Instance())
        controller->SetPlayerLost(Player::GetOtherPlayer(m_ePlayer));
    Enable(false);
}
