#include "rulekeep/rules/modifiers/StartingPlayerModifier.h"

#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"

StartingPlayerModifier::StartingPlayerModifier(Rule* owner, XmlNode* node)
    : RuleModifier(owner, RuleModifierType_StartingPlayer)
    , m_eStartingPlayer(Player_Invalid)
{
    ReadSideName(node, "Player", m_eStartingPlayer);
}

void StartingPlayerModifier::Apply()
{
    if (!IsActive())
        return;
    Quill* const controller = Quill::Instance();
    if (controller && IsSide(m_eStartingPlayer))
    {
        controller->SetActivePlayer(m_eStartingPlayer, true);
        if (Player* const first = controller->GetPlayer(m_eStartingPlayer))
            first->IncreaseResourcesProduction(IntOperator(-1));
        if (Player* const second = controller->GetPlayer(Player::GetOtherPlayer(m_eStartingPlayer)))
            second->IncreaseResourcesProduction(IntOperator(1));
    }
    Enable(false);
}
