// CardFilter: a test of one card against requirements (card type, side and
// more), owned by the step, effect, trigger, variable or modifier that asks.
// For now it tests the card type and the side relative to the asking card;
// the other requirements and their reading from card data join with the
// filter readers. Rules thread only.
#pragma once

#include "rulekeep/typesdef/RulesEnums.h"

class Card;

class CardFilter
{
public:
    CardFilter() = default;
    CardFilter(const CardFilter&) = delete;
    CardFilter& operator=(const CardFilter& other) = default;
    virtual ~CardFilter() = default;

    // The asking side is Any without a reference card, Friendly when both
    // cards have the same controller, Enemy otherwise.
    bool IsCardValid(const Card* card, const Card* reference) const;
    // A null card fails; a side other than Any must be the asking side; the
    // card's type must be one of the filter's.
    bool IsCardValid(const Card* card, Targets::Side side) const;

    Cards::Type GetCardType() const { return m_cardType; }
    void SetCardType(Cards::Type type) { m_cardType = type; }
    void SetSide(Targets::Side side) { m_side = side; }

private:
    Cards::Type m_cardType = Cards::Type_All;
    Targets::Side m_side = Targets::Side_Any;
};
