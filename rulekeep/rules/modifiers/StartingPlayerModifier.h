// StartingPlayerModifier (Type "StartingPlayer"): the side that plays first.
// It becomes the active side, one resource of production poorer, while the
// other side gains one. Acts once while switched on, then switches itself
// off. Rules thread only.
#pragma once

#include "rulekeep/rules/modifiers/RuleModifier.h"

class StartingPlayerModifier : public RuleModifier
{
public:
    // "Player": a side name, else Player_Invalid.
    StartingPlayerModifier(Rule* owner, XmlNode* node);

    // Nothing while inactive. A named side becomes active (no turn counted)
    // with production -1, the other side +1; Player_Invalid changes neither.
    // Then switched off.
    void Apply() override;

    EPlayers GetStartingPlayer() const { return m_eStartingPlayer; }

private:
    EPlayers m_eStartingPlayer;
};
