// 3x3 matrix of the linear-algebra library (instance f32): element access,
// subtraction and comparisons. Stored as three Vector3 columns; element (i, j)
// is row i, column j, that is component i of column j. Default construction
// leaves it uninitialised. Any thread.
#pragma once

#include "vimble/core/Assert.h"
#include "vimble/math/Scalar.h"
#include "vimble/math/Vector3.h"

namespace Vimble
{
template <typename T> class Matrix33
{
public:
    Matrix33() = default;

    // Elements given row by row.
    Matrix33(T m00, T m01, T m02, T m10, T m11, T m12, T m20, T m21, T m22)
    {
        Set(m00, m01, m02, m10, m11, m12, m20, m21, m22);
    }

    // Elements given row by row.
    void Set(T m00, T m01, T m02, T m10, T m11, T m12, T m20, T m21, T m22)
    {
        m_Column[0] = Vector3<T>(m00, m10, m20);
        m_Column[1] = Vector3<T>(m01, m11, m21);
        m_Column[2] = Vector3<T>(m02, m12, m22);
    }

    // Element (i, j). A column index past the end is reported and reaches the
    // last column, whose own access then checks i.
    T& operator()(U32 i, U32 j)
    {
        VIMBLE_ASSERT_MSG(((i < 3) && (j < 3)), "Index out-of-range");
        return m_Column[j < 3 ? j : 2][i];
    }

    const T& operator()(U32 i, U32 j) const
    {
        VIMBLE_ASSERT_MSG(((i < 3) && (j < 3)), "Index out-of-range");
        return m_Column[j < 3 ? j : 2][i];
    }

    // The nine elements, column after column.
    T* GetData() { return m_Column[0].GetData(); }
    const T* GetData() const { return m_Column[0].GetData(); }

    Matrix33& operator-=(const Matrix33& other)
    {
        for (U32 j = 0; j < 3; ++j)
            m_Column[j] -= other.m_Column[j];
        return *this;
    }

    Matrix33 operator-(const Matrix33& other) const
    {
        Matrix33 difference(*this);
        return difference -= other;
    }

    // Exact comparison, column 0 first.
    bool operator==(const Matrix33& other) const
    {
        return m_Column[0] == other.m_Column[0] && m_Column[1] == other.m_Column[1] && m_Column[2] == other.m_Column[2];
    }

    // Columns compared with the free IsEqualWithEpsilon, which doubles the
    // tolerance: by default each element may differ by 4e-6.
    bool EqualWithEpsilon(const Matrix33& other, T epsilon = T(2 * GetEpsilon())) const
    {
        return IsEqualWithEpsilon(m_Column[0], other.m_Column[0], epsilon) &&
               IsEqualWithEpsilon(m_Column[1], other.m_Column[1], epsilon) &&
               IsEqualWithEpsilon(m_Column[2], other.m_Column[2], epsilon);
    }

private:
    Vector3<T> m_Column[3];
};

static_assert(sizeof(Matrix33<f32>) == 9 * sizeof(f32));
} // namespace Vimble
