// GlobalEffect: one activated global effect of the board: a private copy of
// the step that a commit activated (its transaction forgotten), the card's
// own step it copies, and the controller that step had then. Owns the copy.
// Rules thread only.
#pragma once

#include "rulekeep/player/EPlayers.h"

class TargetInfo;

class GlobalEffect
{
public:
    explicit GlobalEffect(const TargetInfo& source);
    ~GlobalEffect();
    GlobalEffect(const GlobalEffect&) = delete;
    GlobalEffect& operator=(const GlobalEffect&) = delete;

    // The copy; null when it could not be made.
    TargetInfo* GetEffect() const { return m_pEffect; }
    const TargetInfo* GetSource() const { return m_pSource; }
    EPlayers GetController() const { return m_eController; }

private:
    TargetInfo* m_pEffect; // owned
    const TargetInfo* m_pSource;
    EPlayers m_eController;
};
