// Two-component vector of the linear-algebra library (instances f32, s32 and
// f64): arithmetic, tolerance tests and constants. A plain value type laid out
// as x, y; default construction leaves it uninitialised. Any thread.
#pragma once

#include "vimble/core/Assert.h"
#include "vimble/math/Scalar.h"

namespace Vimble
{
template <typename T> class Vector3;

template <typename T> class Vector2
{
public:
    T x;
    T y;

    Vector2() = default;

    constexpr Vector2(T xValue, T yValue) : x(xValue), y(yValue) {}

    // The first two components (defined with Vector3).
    explicit Vector2(const Vector3<T>& v);

    static Vector2 GetZero() { return Vector2(T(0), T(0)); }
    static Vector2 GetUnitY() { return Vector2(T(0), T(1)); }

    // An index past the end is reported and reads the last component.
    T& operator[](U32 i)
    {
        VIMBLE_ASSERT(i < 2);
        return i == 0 ? x : y;
    }

    const T& operator[](U32 i) const
    {
        VIMBLE_ASSERT(i < 2);
        return i == 0 ? x : y;
    }

    T* GetData() { return &x; }
    const T* GetData() const { return &x; }

    void Set(T xValue, T yValue)
    {
        x = xValue;
        y = yValue;
    }

    Vector2 operator+(const Vector2& other) const { return Vector2(x + other.x, y + other.y); }
    Vector2 operator-(const Vector2& other) const { return Vector2(x - other.x, y - other.y); }
    Vector2 operator-() const { return Vector2(-x, -y); }
    Vector2 operator*(T scale) const { return Vector2(x * scale, y * scale); }

    Vector2& operator+=(const Vector2& other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }

    Vector2& operator-=(const Vector2& other)
    {
        x -= other.x;
        y -= other.y;
        return *this;
    }

    Vector2& operator*=(T scale)
    {
        x *= scale;
        y *= scale;
        return *this;
    }

    T GetSquareLength() const { return x * x + y * y; }
    T GetLength() const { return Sqrt(GetSquareLength()); }

    // No guard: a zero vector becomes non-finite.
    void Normalize()
    {
        const T length = GetLength();
        x /= length;
        y /= length;
    }

    bool NullWithEpsilon(T epsilon = T(GetEpsilon())) const { return Abs(x) <= epsilon && Abs(y) <= epsilon; }

    bool EqualWithEpsilon(const Vector2& other, T epsilon = T(GetEpsilon())) const
    {
        return Abs(x - other.x) <= epsilon && Abs(y - other.y) <= epsilon;
    }

    // Exact comparison, x first.
    bool operator==(const Vector2& other) const { return x == other.x && y == other.y; }

    // Both components strictly greater.
    bool operator>(const Vector2& other) const { return x > other.x && y > other.y; }
};

template <typename T> Vector2<T> operator*(T scale, const Vector2<T>& v)
{
    return v * scale;
}

template <typename T> T Dot(const Vector2<T>& a, const Vector2<T>& b)
{
    return a.x * b.x + a.y * b.y;
}

template <typename T> Vector2<T> Clamp(const Vector2<T>& v, const Vector2<T>& low, const Vector2<T>& high)
{
    return Vector2<T>(Clamp(v.x, low.x, high.x), Clamp(v.y, low.y, high.y));
}
} // namespace Vimble
