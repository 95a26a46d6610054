// ModifierInjectionGuard: the (step, card) pairs whose modifier injection is
// running, one set for the whole process. A card asks it before a step lays
// its modifiers on the card's list, so that a step never re-enters its own
// injection for the same card. Rules thread only.
#pragma once

class Card;
class TargetInfo;

class ModifierInjectionGuard
{
public:
    static bool Find(const TargetInfo* targetInfo, const Card* cardToTest);
    // Adding a present pair or removing an absent one is reported and leaves
    // the set as it was.
    static void Add(const TargetInfo* targetInfo, const Card* cardToTest);
    static void Remove(const TargetInfo* targetInfo, const Card* cardToTest);
};
