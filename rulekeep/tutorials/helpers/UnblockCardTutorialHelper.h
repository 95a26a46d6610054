// UnblockCardTutorialHelper ("UnblockCard"): every card of one template may
// be used despite the step's block. The "Name" is resolved through the card
// registry when the helper is read, so the card registry must be loaded
// first. Owned by its step; rules thread only.
#pragma once

#include "rulekeep/card/GP_CARD_ID.h"
#include "rulekeep/tutorials/helpers/TutorialHelper.h"

class UnblockCardTutorialHelper : public TutorialHelper
{
public:
    // Without "Name", or when the name gives no template card, the helper
    // has an error.
    explicit UnblockCardTutorialHelper(XmlNode* node);

    void Apply() override;

    // 0 until the name was resolved.
    GP_CARD_ID GetCard() const { return m_Card; }

private:
    GP_CARD_ID m_Card;
};
