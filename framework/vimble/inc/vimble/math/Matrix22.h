// 2x2 matrix of the linear-algebra library (instances f32 and f64), used by 2D
// interface code for rotations. Column-vector convention: v' = M v. Stored as
// two Vector2 columns; element (i, j) is row i, column j, that is component i
// of column j. Default construction leaves it uninitialised. Any thread.
#pragma once

#include "vimble/core/Assert.h"
#include "vimble/math/Scalar.h"
#include "vimble/math/Vector2.h"

namespace Vimble
{
template <typename T> class Matrix22
{
public:
    Matrix22() = default;

    // Elements given row by row.
    Matrix22(T m00, T m01, T m10, T m11) { Set(m00, m01, m10, m11); }

    // Elements given row by row.
    void Set(T m00, T m01, T m10, T m11)
    {
        m_Column[0] = Vector2<T>(m00, m10);
        m_Column[1] = Vector2<T>(m01, m11);
    }

    // Element (i, j). A column index past the end is reported and reaches the
    // last column, whose own access then checks i.
    T& operator()(U32 i, U32 j)
    {
        VIMBLE_ASSERT_MSG(((i < 2) && (j < 2)), "Index out-of-range");
        return m_Column[j < 2 ? j : 1][i];
    }

    const T& operator()(U32 i, U32 j) const
    {
        VIMBLE_ASSERT_MSG(((i < 2) && (j < 2)), "Index out-of-range");
        return m_Column[j < 2 ? j : 1][i];
    }

    const Vector2<T>& GetColumn(U32 i) const
    {
        VIMBLE_ASSERT_MSG((i < 2), "Index out-of-range");
        return m_Column[i < 2 ? i : 1];
    }

    void SetColumn(U32 i, const Vector2<T>& column)
    {
        VIMBLE_ASSERT_MSG((i < 2), "Index out-of-range");
        m_Column[i < 2 ? i : 1] = column;
    }

    // The four elements, column after column.
    T* GetData() { return m_Column[0].GetData(); }
    const T* GetData() const { return m_Column[0].GetData(); }

    void GetRowMajor(T (&m)[2][2]) const
    {
        m[0][0] = m_Column[0].x;
        m[0][1] = m_Column[1].x;
        m[1][0] = m_Column[0].y;
        m[1][1] = m_Column[1].y;
    }

    // Counter-clockwise rotation by angle (radians): [cos -sin; sin cos].
    void SetRotation(T angle)
    {
        T sine;
        T cosine;
        SinCos(angle, sine, cosine);
        m_Column[0] = Vector2<T>(cosine, sine);
        m_Column[1] = Vector2<T>(-sine, cosine);
    }

    Matrix22 operator*(const Matrix22& b) const
    {
        T l[2][2];
        T r[2][2];
        GetRowMajor(l);
        b.GetRowMajor(r);
        return Matrix22(l[0][0] * r[0][0] + l[0][1] * r[1][0], l[0][0] * r[0][1] + l[0][1] * r[1][1],
                        l[1][0] * r[0][0] + l[1][1] * r[1][0], l[1][0] * r[0][1] + l[1][1] * r[1][1]);
    }

    // this = this * b.
    Matrix22& operator*=(const Matrix22& b) { return *this = *this * b; }

    Vector2<T> operator*(const Vector2<T>& v) const
    {
        T m[2][2];
        GetRowMajor(m);
        return Vector2<T>(m[0][0] * v.x + m[0][1] * v.y, m[1][0] * v.x + m[1][1] * v.y);
    }

    // Inverts in place. A determinant within the tolerance of zero is reported,
    // the matrix is left as it was and the result is false.
    bool Invert()
    {
        T m[2][2];
        GetRowMajor(m);
        const T determinant = m[0][0] * m[1][1] - m[0][1] * m[1][0];
        const bool isNotNullWithEpsilon = !IsNullWithEpsilon(determinant);
        VIMBLE_ASSERT_MSG(isNotNullWithEpsilon, "Division by zero");
        if (!isNotNullWithEpsilon)
            return false;
        const T scale = T(1) / determinant;
        Set(m[1][1] * scale, -m[0][1] * scale, -m[1][0] * scale, m[0][0] * scale);
        return true;
    }

    // The inverse of a copy; a singular matrix is reported and returned as it is.
    Matrix22 GetInverse() const
    {
        Matrix22 inverse(*this);
        inverse.Invert();
        return inverse;
    }

private:
    Vector2<T> m_Column[2];
};

static_assert(sizeof(Matrix22<f32>) == 4 * sizeof(f32));
} // namespace Vimble
