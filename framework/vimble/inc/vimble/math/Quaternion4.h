// Rotation quaternion of the linear-algebra library: x, y, z the vector part
// and w the scalar part, laid out and aligned like Vector4 (Quaternion is the
// f32 instance). Builds rotations from axis and angle or Euler angles, converts
// to and from rotation matrices, composes, rotates vectors and interpolates.
// Default construction leaves it uninitialised. Any thread.
#pragma once

#include "vimble/core/Assert.h"
#include "vimble/math/Scalar.h"
#include "vimble/math/Vector3.h"
#include "vimble/math/Vector4.h"

namespace Vimble
{
template <typename T> class alignas(PackedAlignment<T>) Quaternion4
{
public:
    T x;
    T y;
    T z;
    T w;

    Quaternion4() = default;

    constexpr Quaternion4(T xValue, T yValue, T zValue, T wValue) : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static Quaternion4 GetIdentity() { return Quaternion4(T(0), T(0), T(0), T(1)); }

    T* GetData() { return &x; }
    const T* GetData() const { return &x; }

    // The rotation by angle about axis, which need not be of unit length; an
    // axis no longer than the tolerance gives the identity.
    void SetAxisAngle(const Vector3<T>& axis, T angle)
    {
        const T length = axis.GetLength();
        if (length <= T(GetEpsilon()))
        {
            *this = GetIdentity();
            return;
        }
        T sine;
        T cosine;
        SinCos(angle * T(0.5), sine, cosine);
        const T scale = sine / length;
        *this = Quaternion4(axis.x * scale, axis.y * scale, axis.z * scale, cosine);
    }

    void SetRotationX(T angle) { SetAxisAngle(Vector3<T>::GetUnitX(), angle); }
    void SetRotationY(T angle) { SetAxisAngle(Vector3<T>::GetUnitY(), angle); }
    void SetRotationZ(T angle) { SetAxisAngle(Vector3<T>::GetUnitZ(), angle); }

    // Yaw about Y, pitch about X, roll about Z: the product Y(yaw) X(pitch) Z(roll).
    void SetEulerAngles(T yaw, T pitch, T roll)
    {
        T sY;
        T cY;
        T sP;
        T cP;
        T sR;
        T cR;
        SinCos(yaw * T(0.5), sY, cY);
        SinCos(pitch * T(0.5), sP, cP);
        SinCos(roll * T(0.5), sR, cR);
        x = cY * sP * cR + sY * cP * sR;
        y = sY * cP * cR - cY * sP * sR;
        z = cY * cP * sR - sY * sP * cR;
        w = cY * cP * cR + sY * sP * sR;
    }

    // (yaw, pitch, roll) of a unit quaternion, the inverse of SetEulerAngles
    // for pitch inside (-pi/2, pi/2). At pitch +-pi/2 the yaw is taken as 0.
    Vector3<T> GetEulerAngles() const
    {
        const T r = T(1) - T(2) * (x * x + y * y);
        const T t = T(2) * (w * y + z * x);
        const T u = Sqrt(r * r + t * t);
        const T pitch = ATan2(T(2) * (w * x - z * y), u);
        if (u == T(0))
            return Vector3<T>(T(0), pitch, ATan2(T(2) * (w * z - y * x), T(1) - T(2) * (z * z + y * y)));
        return Vector3<T>(ATan2(t, r), pitch, ATan2(T(2) * (w * z + y * x), T(1) - T(2) * (z * z + x * x)));
    }

    // From a rotation matrix given row by row (column-vector convention).
    void SetFromRotationMatrix(const T (&m)[3][3])
    {
        const T trace = m[0][0] + m[1][1] + m[2][2];
        if (trace > T(0))
        {
            const T s = Sqrt(trace + T(1));
            const T k = HalfReciprocal(s);
            x = (m[2][1] - m[1][2]) * k;
            y = (m[0][2] - m[2][0]) * k;
            z = (m[1][0] - m[0][1]) * k;
            w = s * T(0.5);
            return;
        }

        // Start from the largest diagonal element; j and k follow i cyclically.
        constexpr U32 next[3] = {1, 2, 0};
        U32 i = 0;
        if (m[1][1] > m[0][0])
            i = 1;
        if (m[2][2] > m[i][i])
            i = 2;
        const U32 j = next[i];
        const U32 k = next[j];
        const T s = Sqrt(m[i][i] - m[j][j] - m[k][k] + T(1));
        const T scale = HalfReciprocal(s);
        T vector[3];
        vector[i] = s * T(0.5);
        vector[j] = (m[j][i] + m[i][j]) * scale;
        vector[k] = (m[k][i] + m[i][k]) * scale;
        *this = Quaternion4(vector[0], vector[1], vector[2], (m[k][j] - m[j][k]) * scale);
    }

    // The rotation matrix of a unit quaternion, row by row (column-vector convention).
    void GetRotationMatrix(T (&m)[3][3]) const
    {
        m[0][0] = T(1) - T(2) * (y * y + z * z);
        m[0][1] = T(2) * (x * y - z * w);
        m[0][2] = T(2) * (x * z + y * w);
        m[1][0] = T(2) * (x * y + z * w);
        m[1][1] = T(1) - T(2) * (x * x + z * z);
        m[1][2] = T(2) * (y * z - x * w);
        m[2][0] = T(2) * (x * z - y * w);
        m[2][1] = T(2) * (y * z + x * w);
        m[2][2] = T(1) - T(2) * (x * x + y * y);
    }

    // Hamilton product this * p: p's rotation first, then this one.
    Quaternion4 operator*(const Quaternion4& p) const
    {
        return Quaternion4(w * p.x + x * p.w + y * p.z - z * p.y, //
                           w * p.y - x * p.z + y * p.w + z * p.x, //
                           w * p.z + x * p.y - y * p.x + z * p.w, //
                           w * p.w - x * p.x - y * p.y - z * p.z);
    }

    Quaternion4& operator*=(const Quaternion4& p) { return *this = *this * p; }

    // v rotated by this unit quaternion; v's w is ignored and the result's is 0.
    Vector4<T> Rotate(const Vector4<T>& v) const { return Vector4<T>(Rotate(Vector3<T>(v))); }

    Vector3<T> Rotate(const Vector3<T>& v) const
    {
        const Vector3<T> u(x, y, z);
        return (v * (w * w - T(0.5)) + u * Dot(u, v) + u.Cross(v) * w) * T(2);
    }

    // Scales by the reciprocal square root of the squared length. No guard: a
    // zero quaternion becomes non-finite.
    void Normalize()
    {
        const T scale = T(1) / Sqrt(Dot(*this, *this));
        *this = Quaternion4(x * scale, y * scale, z * scale, w * scale);
    }

    // Exact comparison, x first.
    bool operator==(const Quaternion4& other) const
    {
        return x == other.x && y == other.y && z == other.z && w == other.w;
    }

private:
    // 1 / (2k), reporting a divisor within the tolerance of zero.
    static T HalfReciprocal(T k)
    {
        VIMBLE_ASSERT_MSG(!IsNullWithEpsilon(k), "Divide by Float32(0)");
        return T(0.5) / k;
    }
};

using Quaternion = Quaternion4<f32>;

static_assert(sizeof(Quaternion) == 16 && alignof(Quaternion) == 16);

// The four-vector dot product, summed like Dot of two Vector4.
template <typename T> T Dot(const Quaternion4<T>& a, const Quaternion4<T>& b)
{
    return (a.x * b.x + a.z * b.z) + (a.y * b.y + a.w * b.w);
}

// Spherical interpolation from q0 (t = 0) to q1 (t = 1) along the shorter arc.
// A t outside [0, 1] is reported and extrapolates. When the two are equal,
// opposite or closer than the tolerance, the result is q1.
template <typename T> Quaternion4<T> Slerp(const Quaternion4<T>& q0, const Quaternion4<T>& q1, T t)
{
    VIMBLE_ASSERT(InRange(t, Float32(0), Float32(1)));
    const T cosine = Dot(q0, q1);
    if (!(cosine > T(-1) && cosine < T(1)))
        return q1;

    T angle;
    T k0;
    T k1;
    if (cosine < T(0))
    {
        angle = ACos(-cosine);
        k0 = Sin((T(1) - t) * angle);
        k1 = -Sin(t * angle);
    }
    else
    {
        angle = ACos(cosine);
        k0 = Sin((T(1) - t) * angle);
        k1 = Sin(t * angle);
    }
    if (IsNullWithEpsilon(angle))
        return q1;

    const T sink = Sin(angle);
    VIMBLE_ASSERT_MSG(!IsNullWithEpsilon(sink), "Divide by zero");
    Quaternion4<T> result((q0.x * k0 + q1.x * k1) / sink, (q0.y * k0 + q1.y * k1) / sink,
                          (q0.z * k0 + q1.z * k1) / sink, (q0.w * k0 + q1.w * k1) / sink);
    result.Normalize();
    return result;
}
} // namespace Vimble
