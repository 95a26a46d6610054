#include "rulekeep/rules/modifiers/WinConditionModifier.h"

#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"

WinConditionModifier::WinConditionModifier(Rule* owner, XmlNode* node)
    : RuleModifier(owner, RuleModifierType_WinCondition)
    , m_WinAfterTurns(NoLimit)
    , m_LoseAfterTurns(NoLimit)
{
    RapidXMLUtility::ExtractAttribute(node, "LoseAfterXTurns", m_LoseAfterTurns);
    RapidXMLUtility::ExtractAttribute(node, "WinAfterXTurns", m_WinAfterTurns);
}

void WinConditionModifier::OnTurnBegin(Vimble::U32 /*timeStamp*/)
{
    Quill* const controller = Quill::GetExisting();
    if (!controller || controller->GetCurrentPlayer() != m_ePlayer)
        return;
    const Player* const player = controller->GetPlayer(m_ePlayer);
    if (!player)
        return;
    const Vimble::U32 turn = player->GetCurrentTurn();
    if (turn > m_WinAfterTurns)
        controller->SetPlayerLost(Player::GetOtherPlayer(m_ePlayer));
    else if (turn > m_LoseAfterTurns)
        controller->SetPlayerLost(m_ePlayer);
}
