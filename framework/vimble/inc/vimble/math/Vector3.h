// Three-component vector of the linear-algebra library (instance f32): the
// arithmetic, tolerance and unit-length tests, angles between unit vectors and
// the constant axes. A plain value type laid out as x, y, z; default
// construction leaves it uninitialised. Any thread.
#pragma once

#include "vimble/core/Assert.h"
#include "vimble/math/Scalar.h"
#include "vimble/math/Vector2.h"

namespace Vimble
{
template <typename T> class Vector4;

template <typename T> class Vector3
{
public:
    T x;
    T y;
    T z;

    Vector3() = default;

    constexpr Vector3(T xValue, T yValue, T zValue) : x(xValue), y(yValue), z(zValue) {}

    // z = 0.
    explicit constexpr Vector3(const Vector2<T>& v) : x(v.x), y(v.y), z(T(0)) {}

    // The first three components (defined with Vector4).
    explicit Vector3(const Vector4<T>& v);

    static Vector3 GetZero() { return Vector3(T(0), T(0), T(0)); }
    static Vector3 GetOne() { return Vector3(T(1), T(1), T(1)); }
    static Vector3 GetUnitX() { return Vector3(T(1), T(0), T(0)); }
    static Vector3 GetUnitY() { return Vector3(T(0), T(1), T(0)); }
    static Vector3 GetUnitZ() { return Vector3(T(0), T(0), T(1)); }

    // An index past the end is reported and reads the last component.
    T& operator[](U32 i)
    {
        VIMBLE_ASSERT(i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }

    const T& operator[](U32 i) const
    {
        VIMBLE_ASSERT(i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }

    T* GetData() { return &x; }
    const T* GetData() const { return &x; }

    void Set(T xValue, T yValue, T zValue)
    {
        x = xValue;
        y = yValue;
        z = zValue;
    }

    Vector3 operator+(const Vector3& other) const { return Vector3(x + other.x, y + other.y, z + other.z); }
    Vector3 operator-(const Vector3& other) const { return Vector3(x - other.x, y - other.y, z - other.z); }
    Vector3 operator-() const { return Vector3(-x, -y, -z); }
    Vector3 operator*(T scale) const { return Vector3(x * scale, y * scale, z * scale); }

    Vector3& operator+=(const Vector3& other)
    {
        x += other.x;
        y += other.y;
        z += other.z;
        return *this;
    }

    Vector3& operator-=(const Vector3& other)
    {
        x -= other.x;
        y -= other.y;
        z -= other.z;
        return *this;
    }

    Vector3& operator*=(T scale)
    {
        x *= scale;
        y *= scale;
        z *= scale;
        return *this;
    }

    static Vector3 MultiplyComponents(const Vector3& a, const Vector3& b)
    {
        return Vector3(a.x * b.x, a.y * b.y, a.z * b.z);
    }

    // this x other.
    Vector3 Cross(const Vector3& other) const
    {
        return Vector3(y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x);
    }

    T GetSquareLength() const { return x * x + y * y + z * z; }
    T GetLength() const { return Sqrt(GetSquareLength()); }

    // No guard: a zero vector becomes non-finite.
    void Normalize()
    {
        const T length = GetLength();
        x /= length;
        y /= length;
        z /= length;
    }

    // The squared length is within 2 * sqrt(3) * epsilon of 1.
    bool IsNormalized() const { return IsEqualWithEpsilon(GetSquareLength(), T(1), GetEpsilon() * 3.4641016f); }

    bool NullWithEpsilon(T epsilon = T(GetEpsilon())) const
    {
        return Abs(x) <= epsilon && Abs(y) <= epsilon && Abs(z) <= epsilon;
    }

    bool EqualWithEpsilon(const Vector3& other, T epsilon = T(GetEpsilon())) const
    {
        return Abs(x - other.x) <= epsilon && Abs(y - other.y) <= epsilon && Abs(z - other.z) <= epsilon;
    }

    // Exact comparison, x first.
    bool operator==(const Vector3& other) const { return x == other.x && y == other.y && z == other.z; }

    // Angles between unit vectors. Each reports an input that is not of unit
    // length and goes on with it.

    // Cosine of the angle from v0 to v1.
    static T CosAngle(const Vector3& v0, const Vector3& v1)
    {
        CheckUnit(v0, v1);
        return Dot(v0, v1);
    }

    // Sine of the angle from v0 to v1, negative when v0 x v1 points against axis.
    static T SignedSine(const Vector3& v0, const Vector3& v1, const Vector3& axis)
    {
        CheckUnit(v0, v1, axis);
        return SignedSineOfUnits(v0, v1, axis);
    }

    // The angle from v0 to v1 about axis, in [-pi, pi].
    static T SignedAngle(const Vector3& v0, const Vector3& v1, const Vector3& axis)
    {
        CheckUnit(v0, v1, axis);
        const T cosine = Dot(v0, v1);
        if (cosine >= T(1))
            return T(0);
        if (cosine <= T(-1))
            return T(GetPi());
        const T angle = ACos(cosine);
        return SignedSineOfUnits(v0, v1, axis) < T(0) ? -angle : angle;
    }

private:
    static void CheckUnit(const Vector3& v0, const Vector3& v1)
    {
        VIMBLE_ASSERT(IsEqualWithEpsilon(v0.GetLength(), T(1)));
        VIMBLE_ASSERT(IsEqualWithEpsilon(v1.GetLength(), T(1)));
    }

    static void CheckUnit(const Vector3& v0, const Vector3& v1, const Vector3& axis)
    {
        CheckUnit(v0, v1);
        VIMBLE_ASSERT(IsEqualWithEpsilon(axis.GetLength(), T(1)));
    }

    static T SignedSineOfUnits(const Vector3& v0, const Vector3& v1, const Vector3& axis)
    {
        const Vector3 cross = v0.Cross(v1);
        const T sine = cross.GetLength();
        return Dot(cross, axis) < T(0) ? -sine : sine;
    }
};

template <typename T> Vector3<T> operator*(T scale, const Vector3<T>& v)
{
    return v * scale;
}

template <typename T> T Dot(const Vector3<T>& a, const Vector3<T>& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

template <typename T> Vector3<T> Cross(const Vector3<T>& a, const Vector3<T>& b)
{
    return a.Cross(b);
}

// The free forms double the tolerance: with the default each component may
// differ from the other (or from zero) by 2e-6.
template <typename T> bool IsEqualWithEpsilon(const Vector3<T>& a, const Vector3<T>& b, T epsilon = T(GetEpsilon()))
{
    return a.EqualWithEpsilon(b, epsilon * T(2));
}

template <typename T> bool IsNullWithEpsilon(const Vector3<T>& v, T epsilon = T(GetEpsilon()))
{
    return v.NullWithEpsilon(epsilon * T(2));
}

template <typename T> Vector2<T>::Vector2(const Vector3<T>& v) : x(v.x), y(v.y) {}
} // namespace Vimble
