#include "rulekeep/tutorials/helpers/UnblockCardTutorialHelper.h"

#include "rulekeep/card/CardManager.h"
#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/tutorials/TutorialManager.h"

UnblockCardTutorialHelper::UnblockCardTutorialHelper(XmlNode* node)
    : TutorialHelper(TutorialHelperType_UnblockCard)
    , m_Card(0)
{
    const char* const name = RapidXMLUtility::GetAttribute(node, "Name");
    const CardManager* const cards = CardManager::GetExisting();
    if (!name || !cards)
    {
        SetError();
        return;
    }
    const GP_CARD_ID card = CardManager::GetGameplayIDFromDatabaseID(cards->GetIDFromString(name));
    if (!cards->GetTemplateCard(card))
    {
        SetError();
        return;
    }
    m_Card = card;
}

void UnblockCardTutorialHelper::Apply()
{
    if (TutorialManager* const tutorials = TutorialManager::Instance())
        tutorials->UnblockCard(m_Card);
}
