// HandModifier (Type "StartingHand"): the starting hand of one side: its
// size and cards it must hold, taken from the side's library; the rest of the
// hand is drawn as usual. Acts once while switched on, then switches itself
// off, so a mulligan draws a normal hand. Rules thread only.
#pragma once

#include "rulekeep/rules/modifiers/RuleModifier.h"

class HandModifier : public RuleModifier
{
public:
    static constexpr Vimble::S32 AmountNotGiven = -1;

    // "Player" (a side name; without one nothing else is read), "Amount" and
    // at most Amount "Card" children (all without an amount), up to the first
    // unknown one.
    HandModifier(Rule* owner, XmlNode* node);

    // Nothing while inactive. Each listed card that the side's library holds
    // moves into its hand; the others are skipped. Then switched off.
    void Apply() override;

    EPlayers GetPlayer() const { return m_eHandPlayer; }
    Vimble::S32 GetAmount() const { return m_iAmount; }
    // The cards to draw after the listed ones: the amount minus the number of
    // listed cards when larger, else 0.
    Vimble::S32 GetRemainingDraws() const;
    const Vector<DB_CARD_ID>& GetCards() const { return m_Cards; }

private:
    Vimble::S32 m_iAmount;
    Vector<DB_CARD_ID> m_Cards;
    EPlayers m_eHandPlayer;
};
