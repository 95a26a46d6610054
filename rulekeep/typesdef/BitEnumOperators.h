// Bitwise operators for the rules' bit enumerations (card types, factions,
// zones, damage flags...): |, &, ~, |= and &= on the 32-bit values, keeping the
// enumeration type. Place QUILL_BIT_ENUM_OPERATORS(Enum) in the namespace of
// the enumeration so that argument-dependent lookup finds the operators.
#pragma once

#include "vimble/core/Types.h"

#define QUILL_BIT_ENUM_OPERATORS(Enum)                                                                                 \
    constexpr Enum operator|(Enum lhs, Enum rhs)                                                                       \
    {                                                                                                                  \
        return static_cast<Enum>(static_cast<::Vimble::U32>(lhs) | static_cast<::Vimble::U32>(rhs));                   \
    }                                                                                                                  \
    constexpr Enum operator&(Enum lhs, Enum rhs)                                                                       \
    {                                                                                                                  \
        return static_cast<Enum>(static_cast<::Vimble::U32>(lhs) & static_cast<::Vimble::U32>(rhs));                   \
    }                                                                                                                  \
    constexpr Enum operator~(Enum value)                                                                               \
    {                                                                                                                  \
        return static_cast<Enum>(~static_cast<::Vimble::U32>(value));                                                  \
    }                                                                                                                  \
    constexpr Enum& operator|=(Enum& lhs, Enum rhs)                                                                    \
    {                                                                                                                  \
        return lhs = lhs | rhs;                                                                                        \
    }                                                                                                                  \
    constexpr Enum& operator&=(Enum& lhs, Enum rhs)                                                                    \
    {                                                                                                                  \
        return lhs = lhs & rhs;                                                                                        \
    }
