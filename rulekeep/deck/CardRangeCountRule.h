// CardRangeCountRule: a deck of min to max copies of creatures, spells,
// fortunes and buildings; the hero and the events are not counted. Never
// refuses an insertion.
#pragma once

#include "rulekeep/deck/DeckSchemeRule.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/typesdef/RulesEnums.h"

class QUILL_API CardRangeCountRule : public DeckSchemeRule
{
public:
    // The types counted: creatures, spells, fortunes and buildings.
    static constexpr Cards::Type CountedTypes =
        Cards::Type_Creature | Cards::Type_Spell | Cards::Type_Fortune | Cards::Type_Building;

    CardRangeCountRule(Vimble::U32 id, Vimble::U32 min, Vimble::U32 max);

    bool CheckInsertion(const Deck* deck, bool& applies, GP_CARD_ID card) const override;
    bool CheckDeck(const Deck* deck, bool& perTemplateGiven, TemplateAnswers& perTemplate) const override;

private:
    Vimble::U32 m_Min;
    Vimble::U32 m_Max;
};
