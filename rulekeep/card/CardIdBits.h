// The bit layout of the card identifiers that the whole system exchanges: a
// DB_CARD_ID (a collectible card as players own it) holds the gameplay id
// (GP_CARD_ID, the card definition), the set number, the alternate art and the
// premium mark. The fields and reserved ranges cover all 32 bits once.
#pragma once

#include "vimble/core/Types.h"

constexpr Vimble::U32 CARD_ID_Invalid = 0xFFFFFFFF;

constexpr Vimble::U32 ID_GameplayMask = 0x00003FFF;     // bits 0-13
constexpr Vimble::U32 ID_ReservedLowMask = 0x0000C000;  // bits 14-15, always 0
constexpr Vimble::U32 ID_SetMask = 0x00FF0000;          // bits 16-23
constexpr Vimble::U32 ID_AlternateArtMask = 0x0F000000; // bits 24-27
constexpr Vimble::U32 ID_PremiumMask = 0x30000000;      // bits 28-29
constexpr Vimble::U32 ID_ReservedHighMask = 0xC0000000; // bits 30-31, always 0

constexpr Vimble::U32 ID_SetShift = 16;
constexpr Vimble::U32 ID_AlternateArtShift = 24;
constexpr Vimble::U32 ID_PremiumShift = 28;

// The masks add up to all 32 bits exactly when none overlaps another.
static_assert(static_cast<Vimble::U64>(ID_GameplayMask) + ID_ReservedLowMask + ID_SetMask + ID_AlternateArtMask +
                          ID_PremiumMask + ID_ReservedHighMask ==
                      CARD_ID_Invalid &&
                  (ID_GameplayMask | ID_ReservedLowMask | ID_SetMask | ID_AlternateArtMask | ID_PremiumMask |
                   ID_ReservedHighMask) == CARD_ID_Invalid,
              "Card ID Bitfield overlap");
