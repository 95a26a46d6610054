#include "rulekeep/rules/modifiers/IncreaseResourcesModifier.h"

#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"

IncreaseResourcesModifier::IncreaseResourcesModifier(Rule* owner, XmlNode* node)
    : RuleModifier(owner, RuleModifierType_IncreaseResources)
    , m_iAmount(DefaultAmount)
{
    ReadSideNumber(node, "Player", m_ePlayer);
    ReadNumber(node, "Amount", m_iAmount);
}

void IncreaseResourcesModifier::Apply()
{
    Quill* const controller = Quill::Instance();
    if (!controller || !IsSide(m_ePlayer))
        return;
    if (Player* const player = controller->GetPlayer(m_ePlayer))
        player->IncreaseResourcesProduction(IntOperator(m_iAmount));
}
