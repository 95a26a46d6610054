// 3x4 affine transform of the linear-algebra library (instance f32), the form
// every world and local transform of the engine takes. Column-vector
// convention: a 3x3 linear part (the images of the X, Y and Z axes) and a
// translation, with an implied fourth row (0, 0, 0, 1). Stored as four Vector3
// columns, the translation last; element (i, j) is row i, column j, that is
// component i of column j. Default construction leaves it uninitialised.
#pragma once

#include "vimble/core/Assert.h"
#include "vimble/math/Quaternion4.h"
#include "vimble/math/Scalar.h"
#include "vimble/math/Vector3.h"
#include "vimble/math/Vector4.h"

namespace Vimble
{
template <typename T> class Matrix34
{
public:
    Matrix34() = default;

    // Elements given row by row: m00, m01, m02, m03, m10, ... m23.
    Matrix34(T m00, T m01, T m02, T m03, T m10, T m11, T m12, T m13, T m20, T m21, T m22, T m23)
    {
        Set(m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23);
    }

    static const Matrix34& GetIdentity()
    {
        static const Matrix34 identity(T(1), T(0), T(0), T(0), //
                                       T(0), T(1), T(0), T(0), //
                                       T(0), T(0), T(1), T(0));
        return identity;
    }

    // Elements given row by row.
    void Set(T m00, T m01, T m02, T m03, T m10, T m11, T m12, T m13, T m20, T m21, T m22, T m23)
    {
        m_Column[0] = Vector3<T>(m00, m10, m20);
        m_Column[1] = Vector3<T>(m01, m11, m21);
        m_Column[2] = Vector3<T>(m02, m12, m22);
        m_Column[3] = Vector3<T>(m03, m13, m23);
    }

    void SetRowMajor(const T (&m)[3][4])
    {
        Set(m[0][0], m[0][1], m[0][2], m[0][3], m[1][0], m[1][1], m[1][2], m[1][3], m[2][0], m[2][1], m[2][2], m[2][3]);
    }

    void GetRowMajor(T (&m)[3][4]) const
    {
        for (U32 j = 0; j < 4; ++j)
        {
            m[0][j] = m_Column[j].x;
            m[1][j] = m_Column[j].y;
            m[2][j] = m_Column[j].z;
        }
    }

    // Element (i, j). A column index past the end is reported and reaches the
    // last column, whose own access then checks i.
    T& operator()(U32 i, U32 j)
    {
        VIMBLE_ASSERT_MSG(((i < 3) && (j < 4)), "Index out-of-range");
        return m_Column[j < 4 ? j : 3][i];
    }

    const T& operator()(U32 i, U32 j) const
    {
        VIMBLE_ASSERT_MSG(((i < 3) && (j < 4)), "Index out-of-range");
        return m_Column[j < 4 ? j : 3][i];
    }

    // The twelve elements, column after column (the translation last).
    T* GetData() { return m_Column[0].GetData(); }
    const T* GetData() const { return m_Column[0].GetData(); }

    // Column i; an index past the end is reported and reaches the translation.
    const Vector3<T>& GetColumn(U32 i) const
    {
        VIMBLE_ASSERT_MSG((i < 4), "Index out-of-range");
        return m_Column[i < 4 ? i : 3];
    }

    void SetColumn(U32 i, const Vector3<T>& column)
    {
        VIMBLE_ASSERT_MSG((i < 4), "Index out-of-range");
        m_Column[i < 4 ? i : 3] = column;
    }

    const Vector3<T>& GetAxisX() const { return m_Column[0]; }
    const Vector3<T>& GetAxisY() const { return m_Column[1]; }
    const Vector3<T>& GetAxisZ() const { return m_Column[2]; }
    const Vector3<T>& GetTranslation() const { return m_Column[3]; }

    // Writes the translation and keeps the linear part.
    void SetTranslation(const Vector3<T>& translation) { m_Column[3] = translation; }

    // Row i as (element (i, 0), ... element (i, 3)); an index past the end is
    // reported and reaches the last row.
    Vector4<T> GetRow(U32 i) const
    {
        VIMBLE_ASSERT_MSG((i < 3), "Index out-of-range");
        const U32 row = i < 3 ? i : 2;
        return Vector4<T>(m_Column[0][row], m_Column[1][row], m_Column[2][row], m_Column[3][row]);
    }

    void SetRow(U32 i, const Vector4<T>& values)
    {
        VIMBLE_ASSERT_MSG((i < 3), "Index out-of-range");
        const U32 row = i < 3 ? i : 2;
        m_Column[0][row] = values.x;
        m_Column[1][row] = values.y;
        m_Column[2][row] = values.z;
        m_Column[3][row] = values.w;
    }

    // The pure translation by translation.
    void BuildTranslation(const Vector3<T>& translation)
    {
        m_Column[0] = Vector3<T>::GetUnitX();
        m_Column[1] = Vector3<T>::GetUnitY();
        m_Column[2] = Vector3<T>::GetUnitZ();
        m_Column[3] = translation;
    }

    // The rotation of a unit quaternion, without translation.
    void BuildRotation(const Quaternion4<T>& rotation)
    {
        T m[3][3];
        rotation.GetRotationMatrix(m);
        Set(m[0][0], m[0][1], m[0][2], T(0), m[1][0], m[1][1], m[1][2], T(0), m[2][0], m[2][1], m[2][2], T(0));
    }

    // The counter-clockwise rotation by angle about a unit axis, without
    // translation. An axis not of unit length is reported and used as it is.
    void BuildRotation(const Vector3<T>& axis, T angle)
    {
        if (!axis.IsNormalized())
            ReportAssert("Operand.IsNormalized()", "", __FILE__, __LINE__, 0);
        T s;
        T c;
        SinCos(angle, s, c);
        const T t = T(1) - c;
        const T x = axis.x;
        const T y = axis.y;
        const T z = axis.z;
        Set(t * x * x + c, t * x * y - s * z, t * x * z + s * y, T(0), //
            t * x * y + s * z, t * y * y + c, t * y * z - s * x, T(0), //
            t * x * z - s * y, t * y * z + s * x, t * z * z + c, T(0));
    }

    // The rotation of the linear part, which must be orthonormal.
    Quaternion4<T> GetRotation() const
    {
        T m[3][3];
        for (U32 i = 0; i < 3; ++i)
        {
            for (U32 j = 0; j < 3; ++j)
                m[i][j] = m_Column[j][i];
        }
        Quaternion4<T> rotation;
        rotation.SetFromRotationMatrix(m);
        return rotation;
    }

    // this * b: b's transform first, then this one.
    Matrix34 operator*(const Matrix34& b) const
    {
        T l[3][4];
        T r[3][4];
        T m[3][4];
        GetRowMajor(l);
        b.GetRowMajor(r);
        for (U32 i = 0; i < 3; ++i)
        {
            for (U32 j = 0; j < 4; ++j)
                m[i][j] = l[i][0] * r[0][j] + l[i][1] * r[1][j] + l[i][2] * r[2][j];
            m[i][3] += l[i][3];
        }
        Matrix34 product;
        product.SetRowMajor(m);
        return product;
    }

    // this = this * b.
    Matrix34& operator*=(const Matrix34& b) { return *this = *this * b; }

    Vector3<T> TransformPoint(const Vector3<T>& point) const
    {
        return m_Column[0] * point.x + m_Column[1] * point.y + m_Column[2] * point.z + m_Column[3];
    }

    // The point (x, y, z) of a Vector4; the result's w is 1.
    Vector4<T> TransformPoint(const Vector4<T>& point) const
    {
        const Vector3<T> transformed = TransformPoint(Vector3<T>(point));
        return Vector4<T>(transformed.x, transformed.y, transformed.z, T(1));
    }

    Vector3<T> TransformDirection(const Vector3<T>& direction) const
    {
        return m_Column[0] * direction.x + m_Column[1] * direction.y + m_Column[2] * direction.z;
    }

    // The transposed linear part times direction: the inverse rotation when the
    // linear part is orthonormal.
    Vector3<T> TransposedTransformDirection(const Vector3<T>& direction) const
    {
        return Vector3<T>(Dot(m_Column[0], direction), Dot(m_Column[1], direction), Dot(m_Column[2], direction));
    }

    // The inverse transform of point for a rigid matrix.
    Vector3<T> InverseTransformPoint(const Vector3<T>& point) const
    {
        return TransposedTransformDirection(point - m_Column[3]);
    }

    // Inverts in place. A linear part whose determinant is within the tolerance
    // of zero is reported, the matrix is left as it was and the result is false.
    bool Invert()
    {
        T m[3][4];
        GetRowMajor(m);
        const T c00 = m[1][1] * m[2][2] - m[2][1] * m[1][2];
        const T determinant = m[0][0] * c00 - m[1][0] * (m[0][1] * m[2][2] - m[0][2] * m[2][1]) +
                              m[2][0] * (m[0][1] * m[1][2] - m[0][2] * m[1][1]);
        const bool isNotNullWithEpsilon = !IsNullWithEpsilon(determinant);
        VIMBLE_ASSERT_MSG(isNotNullWithEpsilon, "Division by zero");
        if (!isNotNullWithEpsilon)
            return false;

        // The adjugate over the determinant, then the translation -(L^-1 t).
        const T scale = T(1) / determinant;
        T inverse[3][4];
        inverse[0][0] = c00 * scale;
        inverse[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * scale;
        inverse[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * scale;
        inverse[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * scale;
        inverse[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * scale;
        inverse[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * scale;
        inverse[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * scale;
        inverse[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * scale;
        inverse[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * scale;
        for (U32 i = 0; i < 3; ++i)
            inverse[i][3] = -(inverse[i][0] * m[0][3] + inverse[i][1] * m[1][3] + inverse[i][2] * m[2][3]);
        SetRowMajor(inverse);
        return true;
    }

    // Inverts a rigid matrix (orthonormal linear part) in place: the linear
    // part is transposed and the translation becomes -(L^T t). No check.
    void InvertRigid()
    {
        const Vector3<T> translation = -TransposedTransformDirection(m_Column[3]);
        T m[3][4];
        GetRowMajor(m);
        Set(m[0][0], m[1][0], m[2][0], translation.x, //
            m[0][1], m[1][1], m[2][1], translation.y, //
            m[0][2], m[1][2], m[2][2], translation.z);
    }

private:
    Vector3<T> m_Column[4];
};

static_assert(sizeof(Matrix34<f32>) == 12 * sizeof(f32));
} // namespace Vimble
