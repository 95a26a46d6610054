// ModifierInjectionGuard: a vector of pairs, as injections nest only a few
// deep. It comes from the standard allocator: the set outlives every start and
// stop of the memory system.
#include "rulekeep/card/cardmodifiers/ModifierInjectionGuard.h"

#include "vimble/core/Assert.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr const char* SourceFile = "card/cardmodifiers/cardmodifier";

struct Pair
{
    const TargetInfo* m_pTargetInfo;
    const Card* m_pCard;
    bool operator==(const Pair& other) const
    {
        return m_pTargetInfo == other.m_pTargetInfo && m_pCard == other.m_pCard;
    }
};

std::vector<Pair>& Pairs()
{
    static std::vector<Pair> pairs;
    return pairs;
}
} // namespace

bool ModifierInjectionGuard::Find(const TargetInfo* targetInfo, const Card* cardToTest)
{
    const std::vector<Pair>& pairs = Pairs();
    return std::find(pairs.begin(), pairs.end(), Pair{targetInfo, cardToTest}) != pairs.end();
}

void ModifierInjectionGuard::Add(const TargetInfo* targetInfo, const Card* cardToTest)
{
    if (Find(targetInfo, cardToTest))
    {
        Vimble::ReportAssert("!Find(pTI, pCardToTest)", "", SourceFile, static_cast<Vimble::U32>(__LINE__), 0);
        return;
    }
    Pairs().push_back(Pair{targetInfo, cardToTest});
}

void ModifierInjectionGuard::Remove(const TargetInfo* targetInfo, const Card* cardToTest)
{
    std::vector<Pair>& pairs = Pairs();
    const auto found = std::find(pairs.begin(), pairs.end(), Pair{targetInfo, cardToTest});
    if (found == pairs.end())
    {
        Vimble::ReportAssert("Find(pTI, pCardToTest)", "", SourceFile, static_cast<Vimble::U32>(__LINE__), 0);
        return;
    }
    pairs.erase(found);
}
