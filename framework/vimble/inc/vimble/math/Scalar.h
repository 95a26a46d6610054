// Scalar side of the framework's linear-algebra library: the scalar names, the
// framework tolerance (1e-6) and the tolerance tests every vector, quaternion
// and matrix builds on, range and clamp helpers, and the f32/f64 functions.
// Header-only and stateless; callable from any thread.
#pragma once

#include "vimble/core/Types.h"

#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>

namespace Vimble
{
using f32 = F32;
using Float32 = F32;
using f64 = F64;
using s32 = S32;
using u8 = U8;

// The single-precision tolerance. Tests that take "twice the tolerance" use
// 2 * GetEpsilon(), which is exactly the nearest float to 2e-6.
constexpr f32 GetEpsilon()
{
    return 1e-6f;
}

constexpr f32 GetPi()
{
    return 3.1415927f;
}

constexpr f32 GetTwoPi()
{
    return 6.2831855f;
}

inline f32 Abs(f32 x)
{
    return std::fabs(x);
}

inline f64 Abs(f64 x)
{
    return std::fabs(x);
}

inline s32 Abs(s32 x)
{
    return x < 0 ? -x : x;
}

// |a - b| <= epsilon, the difference being rounded to single precision first.
template <std::floating_point T> bool IsEqualWithEpsilon(T a, T b, f32 epsilon = 2 * GetEpsilon())
{
    const f32 difference = static_cast<f32>(a - b);
    return Abs(difference) <= epsilon;
}

template <std::floating_point T> bool IsNullWithEpsilon(T x, f32 epsilon = GetEpsilon())
{
    return Abs(x) <= epsilon;
}

// low <= value <= high. The bounds take the value's type.
template <typename T> constexpr bool InRange(T value, std::type_identity_t<T> low, std::type_identity_t<T> high)
{
    return low <= value && value <= high;
}

template <typename T> constexpr T Clamp(T value, T low, T high)
{
    if (low > value)
        return low;
    if (value > high)
        return high;
    return value;
}

// 0 for zero, else 1 or -1.
template <typename T> constexpr T Sign(T x)
{
    if (x == T(0))
        return T(0);
    return x >= T(0) ? T(1) : T(-1);
}

// The first argument when it is strictly less, else the second.
template <typename T> constexpr T Min(T a, T b)
{
    return a < b ? a : b;
}

template <typename T> constexpr T Max(T a, T b)
{
    return a > b ? a : b;
}

// Base-2 logarithm rounded down; 0 for 0 and 1.
constexpr U32 FloorLog2(U32 value)
{
    U32 shifts = 0;
    while (value > 1)
    {
        value >>= 1;
        ++shifts;
    }
    return shifts;
}

// alignment is a power of two.
template <std::unsigned_integral T> constexpr bool IsAligned(T value, T alignment)
{
    return (value & (alignment - 1)) == 0;
}

// Whether two position ranges overlap; ranges that only touch do not. Ranges
// given with start and end swapped (start1 > end2 and end1 < start2) count too.
constexpr bool RangesOverlap(U64 start1, U64 end1, U64 start2, U64 end2)
{
    return (start1 < end2 && end1 > start2) || (start1 > end2 && end1 < start2);
}

// Truncates toward zero, saturating at the S32 limits; NaN gives 0.
constexpr S32 SaturateToS32(f64 value)
{
    if (value != value)
        return 0;
    if (value > f64(std::numeric_limits<S32>::max()))
        return std::numeric_limits<S32>::max();
    if (value < f64(std::numeric_limits<S32>::min()))
        return std::numeric_limits<S32>::min();
    return static_cast<S32>(value);
}

inline f32 Sqrt(f32 x)
{
    return std::sqrt(x);
}

inline f64 Sqrt(f64 x)
{
    return std::sqrt(x);
}

inline f32 Sin(f32 x)
{
    return std::sin(x);
}

inline f64 Sin(f64 x)
{
    return std::sin(x);
}

inline f32 Cos(f32 x)
{
    return std::cos(x);
}

inline f64 Cos(f64 x)
{
    return std::cos(x);
}

inline void SinCos(f32 angle, f32& sine, f32& cosine)
{
    sine = std::sin(angle);
    cosine = std::cos(angle);
}

inline void SinCos(f64 angle, f64& sine, f64& cosine)
{
    sine = std::sin(angle);
    cosine = std::cos(angle);
}

inline f32 Tan(f32 x)
{
    return std::tan(x);
}

inline f64 Tan(f64 x)
{
    return std::tan(x);
}

inline f32 ACos(f32 x)
{
    return std::acos(x);
}

inline f64 ACos(f64 x)
{
    return std::acos(x);
}

inline f32 ATan2(f32 y, f32 x)
{
    return std::atan2(y, x);
}

inline f64 ATan2(f64 y, f64 x)
{
    return std::atan2(y, x);
}

inline f32 Exp(f32 x)
{
    return std::exp(x);
}

inline f64 Exp(f64 x)
{
    return std::exp(x);
}

inline f32 Log(f32 x)
{
    return std::log(x);
}

inline f64 Log(f64 x)
{
    return std::log(x);
}
} // namespace Vimble
