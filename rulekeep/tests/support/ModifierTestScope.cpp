#include "support/ModifierTestScope.h"

#include "rulekeep/card/CardBuilding.h"
#include "rulekeep/card/CardEvent.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"

namespace RulekeepTest
{
ModifierTestScope::ModifierTestScope()
{
    CardManager* const cards = CardManager::Instance();
    cards->AddTemplateCard(QUILL_NEW(CardUnit, GP_CARD_ID(1), "Uni_Squire"));
    cards->AddTemplateCard(QUILL_NEW(CardEvent, GP_CARD_ID(2), "Eve_Thaw"));
    cards->AddTemplateCard(QUILL_NEW(CardEvent, GP_CARD_ID(3), "Eve_Drought"));
    cards->AddTemplateCard(QUILL_NEW(CardBuilding, GP_CARD_ID(4), "Bui_Tower"));
    cards->AddTemplateCard(QUILL_NEW(CardSpell, GP_CARD_ID(5), "Spe_Bolt"));
    cards->AddTemplateCard(QUILL_NEW(CardEvent, GP_CARD_ID(6), "Eve_Frost"));
}
} // namespace RulekeepTest
