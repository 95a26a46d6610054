#include "rulekeep/rules/modifiers/StartingLifeModifier.h"

#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/quill/Quill.h"

StartingLifeModifier::StartingLifeModifier(Rule* owner, XmlNode* node)
    : RuleModifier(owner, RuleModifierType_StartingLife)
    , m_iLife(DefaultLife)
{
    ReadSideNumber(node, "Player", m_ePlayer);
    ReadNumber(node, "Value", m_iLife);
}

void StartingLifeModifier::Apply()
{
    Quill* const controller = Quill::Instance();
    if (!controller || !IsSide(m_ePlayer))
        return;
    CardHero* const hero = controller->GetBattleground()->GetHeroCard(m_ePlayer);
    if (DamageableCardComponent* const damage = hero ? hero->GetDamageableComponent() : nullptr)
        damage->SetBaseMaxHP(m_iLife);
}
