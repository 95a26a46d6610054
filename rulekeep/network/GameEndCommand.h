// GameEndCommand: the base of the end-of-game messages that the server sends
// to each player (GameWonCommand, GameLostCommand, GameDrawCommand): the
// player's reward compositions and some values. Its line is the keyword, then
// value 1, value 2, the three experience numbers, the eight currency numbers
// and the remaining values, all signed. Rules thread only.
#pragma once

#include "rulekeep/container/Vector.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/missions/CurrencyRewardComposition.h"
#include "rulekeep/missions/XPRewardComposition.h"
#include "rulekeep/network/GameCommand.h"

#include <initializer_list>

class MissionReward;

class QUILL_API GameEndCommand : public GameCommand
{
public:
    static constexpr Vimble::U32 MaxValueCount = 7;
    static constexpr Vimble::U32 CompositionNumberCount = 11;

    Vimble::VimbleStringA ToString() const override;

    const XPRewardComposition& GetXPComposition() const { return m_XPComposition; }
    const CurrencyRewardComposition& GetCurrencyComposition() const { return m_CurrencyComposition; }
    Vimble::U32 GetValueCount() const { return m_uValueCount; }
    // Value 1 to GetValueCount(); any other number is reported and gives 0.
    Vimble::S32 GetValue(Vimble::U32 number) const;

    // The numbers of the line, compositions included.
    Vimble::U32 GetNumberCount() const { return CompositionNumberCount + m_uValueCount; }
    // Reads fields[first] and the following GetNumberCount() - 1 fields ("%d")
    // into the numbers in line order; false, with the numbers left as they
    // were, when there are fewer fields or one does not read.
    bool ReadNumbers(const Vector<Vimble::VimbleStringA>& fields, Vimble::U32 first);

protected:
    // Writes the compositions into the reward of the owner player's progress
    // record; then the host hears the values through callback.
    template <class Callback> GameCommandResult ExecuteEnd(Callback callback)
    {
        WriteCompositionsToOwnersReward();
        callback(m_Values);
        return GameCommandResult(true);
    }
    void WriteCompositionsToOwnersReward() const;

    // Zero compositions and values.
    GameEndCommand(GC command, const char* keyword, Vimble::U32 valueCount);
    // The reward's compositions and the values (at most MaxValueCount).
    GameEndCommand(GC command, const char* keyword, const MissionReward& reward,
                   std::initializer_list<Vimble::S32> values);

private:
    // The number at position index of the line.
    Vimble::S32& NumberAt(Vimble::U32 index);
    Vimble::S32 NumberAt(Vimble::U32 index) const;

    const char* m_pKeyword;
    XPRewardComposition m_XPComposition;
    CurrencyRewardComposition m_CurrencyComposition;
    Vimble::S32 m_Values[MaxValueCount];
    Vimble::U32 m_uValueCount;
};
