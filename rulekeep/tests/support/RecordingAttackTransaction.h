// Test helper: an attack transaction of a test's own that records the units
// the rules tell it of, prevented or evaded, in the order told.
#pragma once

#include "rulekeep/player/PlayerTransaction.h"

#include <algorithm>
#include <vector>

namespace RulekeepTest
{
class RecordingAttackTransaction : public PlayerTransaction
{
public:
    RecordingAttackTransaction(Player& player, Card* attacker)
        : PlayerTransaction(player, Transaction_Attack, attacker, nullptr, false)
    {
    }

    void PreventAttack(const CardUnit* unit) override { m_Prevented.push_back(unit); }
    void EvadeAttack(const CardUnit* unit) override { m_Evaded.push_back(unit); }

    bool IsAttackPrevented(const CardUnit* unit) const { return Contains(m_Prevented, unit); }
    bool IsAttackEvaded(const CardUnit* unit) const { return Contains(m_Evaded, unit); }

private:
    static bool Contains(const std::vector<const CardUnit*>& units, const CardUnit* unit)
    {
        return std::find(units.begin(), units.end(), unit) != units.end();
    }

    std::vector<const CardUnit*> m_Prevented;
    std::vector<const CardUnit*> m_Evaded;
};
} // namespace RulekeepTest
