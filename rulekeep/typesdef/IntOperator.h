// IntOperator: a number of the card data that changes an integer rather than
// only setting it: add 2, multiply by one half rounding down, at least 3, at
// most 5, or "INFINITE" for no limit. Effects, modifiers, triggers and player
// resources carry it; passed by value everywhere, exported functions included.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "vimble/core/Types.h"

class QUILL_API IntOperator
{
public:
    enum Type : Vimble::S32
    {
        Multiply = 0,
        Add = 1,
        Max = 2,
        Min = 3,
    };

    // 0, Add.
    IntOperator();
    // value, Add.
    explicit IntOperator(Vimble::S32 value);
    IntOperator(Vimble::F32 value, Type type, bool roundDown = false);
    // Reads "2", "-1", "0.5x", "0.5xd", "3ma", "5mi", "INFINITE"... with
    // defaultType where the text names no operation. Null gives 0; the empty
    // text gives 0 and a warning.
    IntOperator(const char* text, Type defaultType);

    Vimble::F32 GetValue() const { return m_fValue; }
    Type GetType() const { return m_eType; }
    bool IsMultiply() const { return m_eType == Multiply; }
    bool IsAdd() const { return m_eType == Add; }
    bool IsMax() const { return m_eType == Max; }
    bool IsMin() const { return m_eType == Min; }
    bool IsRoundDown() const { return m_bRoundDown; }

    // INT_MAX for "INFINITE" (and any value past the 32-bit range), INT_MIN
    // below it, otherwise the value truncated toward zero.
    Vimble::S32 GetIntValue() const;

    // False when the operator leaves every integer unchanged: 0 with Add (or an
    // operation other than Multiply, Max and Min), 1 with Multiply.
    bool HasEffect() const;

    // Applies the operation to value in place.
    void Apply(Vimble::S32& value) const;

    // Same operation, negated value, round down false.
    IntOperator operator-() const;

    // Sums are Add operators of the two values, whatever the operations.
    friend IntOperator operator+(const IntOperator& lhs, const IntOperator& rhs);
    friend IntOperator operator+(const IntOperator& lhs, Vimble::F32 rhs);
    friend IntOperator operator+(Vimble::F32 lhs, const IntOperator& rhs);
    friend IntOperator operator+(const IntOperator& lhs, Vimble::S32 rhs);
    friend IntOperator operator+(Vimble::S32 lhs, const IntOperator& rhs);

    // Equality of two operators compares value, operation and round down;
    // every other comparison, != between two operators included, looks at the
    // values alone. So "2" and "2x" are neither equal nor unequal.
    friend bool operator==(const IntOperator& lhs, const IntOperator& rhs);
    friend bool operator==(const IntOperator& lhs, Vimble::F32 rhs);
    friend bool operator==(Vimble::F32 lhs, const IntOperator& rhs);
    friend bool operator==(const IntOperator& lhs, Vimble::S32 rhs);
    friend bool operator==(Vimble::S32 lhs, const IntOperator& rhs);
    friend bool operator!=(const IntOperator& lhs, const IntOperator& rhs);
    friend bool operator!=(const IntOperator& lhs, Vimble::F32 rhs);
    friend bool operator!=(Vimble::F32 lhs, const IntOperator& rhs);
    friend bool operator!=(const IntOperator& lhs, Vimble::S32 rhs);
    friend bool operator!=(Vimble::S32 lhs, const IntOperator& rhs);
    friend bool operator>(const IntOperator& lhs, const IntOperator& rhs);
    friend bool operator>(const IntOperator& lhs, Vimble::F32 rhs);
    friend bool operator>(Vimble::F32 lhs, const IntOperator& rhs);
    friend bool operator>(const IntOperator& lhs, Vimble::S32 rhs);
    friend bool operator>(Vimble::S32 lhs, const IntOperator& rhs);
    friend bool operator>=(const IntOperator& lhs, const IntOperator& rhs);
    friend bool operator>=(const IntOperator& lhs, Vimble::F32 rhs);
    friend bool operator>=(Vimble::F32 lhs, const IntOperator& rhs);
    friend bool operator>=(const IntOperator& lhs, Vimble::S32 rhs);
    friend bool operator>=(Vimble::S32 lhs, const IntOperator& rhs);
    friend bool operator<(const IntOperator& lhs, const IntOperator& rhs);
    friend bool operator<(const IntOperator& lhs, Vimble::F32 rhs);
    friend bool operator<(Vimble::F32 lhs, const IntOperator& rhs);
    friend bool operator<(const IntOperator& lhs, Vimble::S32 rhs);
    friend bool operator<(Vimble::S32 lhs, const IntOperator& rhs);

private:
    Vimble::F32 m_fValue;
    Type m_eType;
    bool m_bRoundDown;
};
