// RuleModifierType: the eight kinds of rule modifier. The number is stored in
// every modifier and selects the active modifiers of one kind; the "Type"
// text of a "RuleModifier" element of "rules.xml" selects the class.
#pragma once

#include "vimble/core/Types.h"

enum RuleModifierType : Vimble::S32
{
    RuleModifierType_CardHolder = 0,
    RuleModifierType_WinCondition = 1,
    RuleModifierType_Battleground = 2,
    RuleModifierType_StartingHand = 3,
    RuleModifierType_StartingPlayer = 4,
    RuleModifierType_EndGameCondition = 5,
    RuleModifierType_StartingLife = 6,
    RuleModifierType_IncreaseResources = 7,
    RuleModifierType_Count = 8,
};
