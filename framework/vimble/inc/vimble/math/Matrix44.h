// 4x4 matrix of the linear-algebra library, used by cameras and rendering. The
// f32 instance works on whole 16-byte aligned Vector4 columns; the f64 instance
// has plain storage. Column-vector convention: v' = M v, the translation in
// column 3. Element (i, j) is row i, column j, that is component i of column j.
// Default construction leaves it uninitialised. Any thread.
#pragma once

#include "vimble/core/Assert.h"
#include "vimble/math/Matrix34.h"
#include "vimble/math/Quaternion4.h"
#include "vimble/math/Scalar.h"
#include "vimble/math/Vector3.h"
#include "vimble/math/Vector4.h"

namespace Vimble
{
template <typename T> class Matrix44
{
public:
    Matrix44() = default;

    // Elements given row by row.
    Matrix44(T m00, T m01, T m02, T m03, T m10, T m11, T m12, T m13, T m20, T m21, T m22, T m23, T m30, T m31, T m32,
             T m33)
    {
        Set(m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33);
    }

    // The affine matrix completed with the row (0, 0, 0, 1).
    explicit Matrix44(const Matrix34<T>& affine)
    {
        for (U32 j = 0; j < 3; ++j)
            m_Column[j] = Vector4<T>(affine.GetColumn(j));
        const Vector3<T>& translation = affine.GetTranslation();
        m_Column[3] = Vector4<T>(translation.x, translation.y, translation.z, T(1));
    }

    static const Matrix44& GetIdentity()
    {
        static const Matrix44 identity(T(1), T(0), T(0), T(0), //
                                       T(0), T(1), T(0), T(0), //
                                       T(0), T(0), T(1), T(0), //
                                       T(0), T(0), T(0), T(1));
        return identity;
    }

    // Elements given row by row.
    void Set(T m00, T m01, T m02, T m03, T m10, T m11, T m12, T m13, T m20, T m21, T m22, T m23, T m30, T m31, T m32,
             T m33)
    {
        m_Column[0] = Vector4<T>(m00, m10, m20, m30);
        m_Column[1] = Vector4<T>(m01, m11, m21, m31);
        m_Column[2] = Vector4<T>(m02, m12, m22, m32);
        m_Column[3] = Vector4<T>(m03, m13, m23, m33);
    }

    // Element (i, j). A column index past the end is reported and reaches the
    // last column, whose own access then checks i.
    T& operator()(U32 i, U32 j)
    {
        VIMBLE_ASSERT_MSG(((i < 4) && (j < 4)), "Index out-of-range");
        return m_Column[j < 4 ? j : 3][i];
    }

    const T& operator()(U32 i, U32 j) const
    {
        VIMBLE_ASSERT_MSG(((i < 4) && (j < 4)), "Index out-of-range");
        return m_Column[j < 4 ? j : 3][i];
    }

    // The sixteen elements, column after column.
    T* GetData() { return m_Column[0].GetData(); }
    const T* GetData() const { return m_Column[0].GetData(); }

    // Column i; an index past the end is reported and reaches column 3.
    const Vector4<T>& GetColumn(U32 i) const
    {
        VIMBLE_ASSERT_MSG((i < 4), "Index out-of-range");
        return m_Column[i < 4 ? i : 3];
    }

    void SetColumn(U32 i, const Vector4<T>& column)
    {
        VIMBLE_ASSERT_MSG((i < 4), "Index out-of-range");
        m_Column[i < 4 ? i : 3] = column;
    }

    // Row i; an index past the end is reported and reaches row 3.
    Vector4<T> GetRow(U32 i) const
    {
        VIMBLE_ASSERT_MSG((i < 4), "Index out-of-range");
        const U32 row = i < 4 ? i : 3;
        return Vector4<T>(m_Column[0][row], m_Column[1][row], m_Column[2][row], m_Column[3][row]);
    }

    void SetRow(U32 i, const Vector4<T>& values)
    {
        VIMBLE_ASSERT_MSG((i < 4), "Index out-of-range");
        const U32 row = i < 4 ? i : 3;
        m_Column[0][row] = values.x;
        m_Column[1][row] = values.y;
        m_Column[2][row] = values.z;
        m_Column[3][row] = values.w;
    }

    void SetRows(const Vector4<T>& row0, const Vector4<T>& row1, const Vector4<T>& row2, const Vector4<T>& row3)
    {
        Set(row0.x, row0.y, row0.z, row0.w, row1.x, row1.y, row1.z, row1.w, row2.x, row2.y, row2.z, row2.w, row3.x,
            row3.y, row3.z, row3.w);
    }

    // Column 3 with w = 0.
    Vector4<T> GetTranslation() const
    {
        const Vector4<T>& column = m_Column[3];
        return Vector4<T>(column.x, column.y, column.z, T(0));
    }

    // Column 3 becomes (translation, 1).
    void SetTranslation(const Vector3<T>& translation)
    {
        m_Column[3] = Vector4<T>(translation.x, translation.y, translation.z, T(1));
    }

    // The pure translation by translation.
    void BuildTranslation(const Vector3<T>& translation)
    {
        *this = GetIdentity();
        SetTranslation(translation);
    }

    // this = T(translation) * this: the translation applied after this transform.
    void PreTranslate(const Vector3<T>& translation)
    {
        const Vector4<T> offset(translation);
        for (Vector4<T>& column : m_Column)
            column = Vector4<T>::MulAdd(offset, Vector4<T>(column.w, column.w, column.w, column.w), column);
    }

    // diag(sx, sy, sz, 1).
    void BuildScale(T sx, T sy, T sz)
    {
        Set(sx, T(0), T(0), T(0), //
            T(0), sy, T(0), T(0), //
            T(0), T(0), sz, T(0), //
            T(0), T(0), T(0), T(1));
    }

    // The rotation of a unit quaternion, without translation.
    void BuildRotation(const Quaternion4<T>& rotation)
    {
        Matrix34<T> affine;
        affine.BuildRotation(rotation);
        *this = Matrix44(affine);
    }

    // The counter-clockwise rotation by angle about a unit axis, without
    // translation. An axis not of unit length is reported and used as it is.
    void BuildRotation(const Vector3<T>& axis, T angle)
    {
        Matrix34<T> affine;
        affine.BuildRotation(axis, angle);
        *this = Matrix44(affine);
    }

    // The rotation of the upper 3x3 part, which must be orthonormal.
    Quaternion4<T> GetRotation() const { return GetAffinePart().GetRotation(); }

    // this * b: b's transform first, then this one. Column j of the product is
    // the sum over k of column k times element (k, j) of b, k = 0 first.
    Matrix44 operator*(const Matrix44& b) const
    {
        Matrix44 product;
        for (U32 j = 0; j < 4; ++j)
        {
            const Vector4<T>& factors = b.m_Column[j];
            Vector4<T> sum = m_Column[0] * factors.x;
            sum = Vector4<T>::MulAdd(m_Column[1], Broadcast(factors.y), sum);
            sum = Vector4<T>::MulAdd(m_Column[2], Broadcast(factors.z), sum);
            product.m_Column[j] = Vector4<T>::MulAdd(m_Column[3], Broadcast(factors.w), sum);
        }
        return product;
    }

    // this = this * b.
    Matrix44& operator*=(const Matrix44& b) { return *this = *this * b; }

    // M v, accumulated from column 3 down to column 0.
    Vector4<T> operator*(const Vector4<T>& v) const
    {
        Vector4<T> sum = m_Column[3] * v.w;
        sum = Vector4<T>::MulAdd(m_Column[2], Broadcast(v.z), sum);
        sum = Vector4<T>::MulAdd(m_Column[1], Broadcast(v.y), sum);
        return Vector4<T>::MulAdd(m_Column[0], Broadcast(v.x), sum);
    }

    // The point (x, y, z, 1); the first three components, without division by w.
    Vector3<T> TransformPoint(const Vector3<T>& point) const { return Vector3<T>(TransformPoint(Vector4<T>(point))); }

    // v's x, y and z as a point: its w is taken as 1.
    Vector4<T> TransformPoint(const Vector4<T>& point) const
    {
        return m_Column[0] * point.x + m_Column[1] * point.y + m_Column[2] * point.z + m_Column[3];
    }

    // v's x, y and z as a direction: its w is taken as 0.
    Vector4<T> TransformDirection(const Vector4<T>& direction) const
    {
        return m_Column[0] * direction.x + m_Column[1] * direction.y + m_Column[2] * direction.z;
    }

private:
    static Vector4<T> Broadcast(T value) { return Vector4<T>(value, value, value, value); }

    // The upper three rows as an affine matrix, the converse of the constructor
    // from Matrix34.
    Matrix34<T> GetAffinePart() const
    {
        Matrix34<T> affine;
        for (U32 j = 0; j < 4; ++j)
            affine.SetColumn(j, Vector3<T>(m_Column[j]));
        return affine;
    }

    Vector4<T> m_Column[4];
};

static_assert(sizeof(Matrix44<f32>) == 16 * sizeof(f32) && alignof(Matrix44<f32>) == 16);
} // namespace Vimble
