// ChoiceEffect: the choice of an effect whose type is "ChoiceOption". The
// options are the steps of the effect's sub-target list, each carrying its
// option number (0 to 9) and text; this record knows which numbers exist and
// rates each for the player about to choose. Held by value in the effect
// record (CardEffects::Effect::ChoiceOption). Rules thread only.
#pragma once

#include "vimble/core/Types.h"

class TargetInfoList;

// How an option can be chosen now.
enum E_OptionValid : Vimble::S32
{
    OptionValid_Invalid = 0,  // no such option
    OptionValid_Unusable = 1, // it exists, but one of its steps cannot be answered now
    OptionValid_Valid = 2,
};

class ChoiceEffect
{
public:
    static constexpr Vimble::S32 MaxOptions = 10;

    // Not a choice, no option.
    ChoiceEffect();

    bool IsChoice() const { return m_bIsChoice; }
    void SetChoice(bool choice) { m_bIsChoice = choice; }

    // For a choice: the options are the numbers 0 to 9 that steps of the list
    // carry; a gap below the highest is reported once per missing number.
    void Init(const TargetInfoList* subTargets);
    // 0 unless a choice; otherwise the highest existing number plus one.
    Vimble::U32 GetNbOptions() const;
    // False outside 0 to 9.
    bool IsOptionValid(Vimble::S32 option) const;
    // Every step of the option must pass its condition and, unless it saw
    // hidden information, have a potential input for its controller; a step
    // that skips the next step's validation spares the step after it.
    E_OptionValid GetOptionState(Vimble::S32 option, const TargetInfoList* subTargets) const;
    // The text of the first step of the option, or null.
    const char* GetOptionText(Vimble::S32 option, const TargetInfoList* subTargets) const;

private:
    bool m_bIsChoice;
    bool m_bOptionValid[MaxOptions];
};
