// Four-component vector of the linear-algebra library. The f32 instance is the
// packed vector the matrices and quaternions compute with: 16-byte aligned, its
// operations written lane by lane so that the compiler keeps them in SSE
// registers. The f64 instance has plain storage. Default construction leaves
// the components uninitialised. Any thread.
#pragma once

#include "vimble/core/Assert.h"
#include "vimble/math/Scalar.h"
#include "vimble/math/Vector3.h"

#include <cstddef>
#include <type_traits>

namespace Vimble
{
// Whether T's four-component values are packed SIMD values (16-byte aligned).
template <typename T> inline constexpr bool IsPackedLane = std::is_same_v<T, f32>;

template <typename T> inline constexpr std::size_t PackedAlignment = IsPackedLane<T> ? 16 : alignof(T);

template <typename T> class alignas(PackedAlignment<T>) Vector4
{
public:
    T x;
    T y;
    T z;
    T w;

    Vector4() = default;

    constexpr Vector4(T xValue, T yValue, T zValue, T wValue) : x(xValue), y(yValue), z(zValue), w(wValue) {}

    // w = 0.
    explicit constexpr Vector4(const Vector3<T>& v) : x(v.x), y(v.y), z(v.z), w(T(0)) {}

    static Vector4 GetZero() { return Vector4(T(0), T(0), T(0), T(0)); }

    // An index past the end is reported and reaches the last component. On the
    // packed instance the lane access underneath reports it again.
    T& operator[](U32 i)
    {
        VIMBLE_ASSERT(i < 4);
        return Lane(*this, i);
    }

    const T& operator[](U32 i) const
    {
        VIMBLE_ASSERT(i < 4);
        return Lane(*this, i);
    }

    T GetLane(U32 index) const { return Lane(*this, index); }

    T* GetData() { return &x; }
    const T* GetData() const { return &x; }

    void Set(T xValue, T yValue, T zValue, T wValue)
    {
        x = xValue;
        y = yValue;
        z = zValue;
        w = wValue;
    }

    Vector4 operator+(const Vector4& other) const
    {
        return Vector4(x + other.x, y + other.y, z + other.z, w + other.w);
    }

    Vector4 operator-(const Vector4& other) const
    {
        return Vector4(x - other.x, y - other.y, z - other.z, w - other.w);
    }

    Vector4 operator-() const { return Vector4(-x, -y, -z, -w); }
    Vector4 operator*(T scale) const { return Vector4(x * scale, y * scale, z * scale, w * scale); }

    Vector4& operator+=(const Vector4& other) { return *this = *this + other; }
    Vector4& operator-=(const Vector4& other) { return *this = *this - other; }
    Vector4& operator*=(T scale) { return *this = *this * scale; }

    // Component-wise a * b.
    static Vector4 Mul(const Vector4& a, const Vector4& b)
    {
        return Vector4(a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w);
    }

    // Component-wise a * b + c, the product rounded before the sum.
    static Vector4 MulAdd(const Vector4& a, const Vector4& b, const Vector4& c) { return Mul(a, b) + c; }

    T GetSquareLength() const;
    T GetLength() const { return Sqrt(GetSquareLength()); }

    // No guard: a zero vector becomes non-finite. The packed instance scales by
    // the reciprocal square root of the squared length, the plain one divides
    // by the length.
    void Normalize()
    {
        if constexpr (IsPackedLane<T>)
        {
            *this *= T(1) / Sqrt(GetSquareLength());
        }
        else
        {
            const T length = GetLength();
            *this = Vector4(x / length, y / length, z / length, w / length);
        }
    }

    // Exact comparison, x first.
    bool operator==(const Vector4& other) const { return x == other.x && y == other.y && z == other.z && w == other.w; }

private:
    template <typename Self> static auto& Lane(Self& self, U32 index)
    {
        if constexpr (IsPackedLane<T>)
        {
            if (!(index <= 3))
                ReportAssert("Idx <= 3", "Index out-of-range", __FILE__, __LINE__, 0);
        }
        switch (index)
        {
        case 0:
            return self.x;
        case 1:
            return self.y;
        case 2:
            return self.z;
        default:
            return self.w;
        }
    }
};

static_assert(sizeof(Vector4<f32>) == 16 && alignof(Vector4<f32>) == 16);
static_assert(sizeof(Vector4<f64>) == 32);

template <typename T> Vector4<T> operator*(T scale, const Vector4<T>& v)
{
    return v * scale;
}

// The products are summed pairwise, (x + z) + (y + w), the order a packed
// horizontal add takes.
template <typename T> T Dot(const Vector4<T>& a, const Vector4<T>& b)
{
    const Vector4<T> products = Vector4<T>::Mul(a, b);
    return (products.x + products.z) + (products.y + products.w);
}

// The cross product of the first three components; w = 0.
template <typename T> Vector4<T> Cross(const Vector4<T>& a, const Vector4<T>& b)
{
    return Vector4<T>(Vector3<T>(a).Cross(Vector3<T>(b)));
}

template <typename T> T Vector4<T>::GetSquareLength() const
{
    return Dot(*this, *this);
}

template <typename T> Vector3<T>::Vector3(const Vector4<T>& v) : x(v.x), y(v.y), z(v.z) {}
} // namespace Vimble
