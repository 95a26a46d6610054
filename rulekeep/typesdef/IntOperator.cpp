#include "rulekeep/typesdef/IntOperator.h"

#include "rulekeep/inputoutput/FileReader.h"
#include "rulekeep/log/GameplayReport.h"
#include "vimble/string/Zar.h"

#include <cmath>
#include <limits>

namespace
{
constexpr Vimble::F32 Infinite = std::numeric_limits<Vimble::F32>::max();
constexpr Vimble::S32 IntMax = std::numeric_limits<Vimble::S32>::max();
constexpr Vimble::S32 IntMin = std::numeric_limits<Vimble::S32>::min();
// A product above this (2 to the 24th, minus 1) is cut to it.
constexpr Vimble::S32 MaxProduct = 16777215;

Vimble::S32 Saturate(Vimble::S64 value)
{
    return value > IntMax ? IntMax : value < IntMin ? IntMin : static_cast<Vimble::S32>(value);
}
} // namespace

IntOperator::IntOperator()
    : IntOperator(0.0f, Add)
{
}

IntOperator::IntOperator(Vimble::S32 value)
    : IntOperator(static_cast<Vimble::F32>(value), Add)
{
}

IntOperator::IntOperator(Vimble::F32 value, Type type, bool roundDown)
    : m_fValue(value)
    , m_eType(type)
    , m_bRoundDown(roundDown)
{
}

IntOperator::IntOperator(const char* text, Type defaultType)
    : IntOperator(0.0f, defaultType)
{
    if (!text)
        return;
    if (Vimble::Zar::StringCompare(text, "INFINITE", Vimble::Zar::CaseInsensitivePolicy{}) == 0)
    {
        m_fValue = Infinite;
        return;
    }
    const Vimble::U32 length = Vimble::Zar::StringLength(text);
    if (length == 0)
    {
        GameplayReport::Warning("Invalid IntOperator %s", text);
        return;
    }

    // The last two characters name the operation and the rounding.
    bool multiply = false;
    bool max = false;
    bool min = false;
    const char last = Vimble::Zar::ToLower(text[length - 1]);
    if (last == 'x')
        multiply = true;
    else if (last == 'd')
        m_bRoundDown = true;
    else if (last == 'u')
        m_bRoundDown = false;
    if (length >= 2)
    {
        const char beforeLast = Vimble::Zar::ToLower(text[length - 2]);
        if (beforeLast == 'x')
            multiply = true;
        else if (beforeLast == 'd')
            m_bRoundDown = true;
        else if (beforeLast == 'u')
            m_bRoundDown = false;
        else if (beforeLast == 'm' && last == 'a')
            max = true;
        else if (beforeLast == 'm' && last == 'i')
            min = true;
    }

    // The decimal reader leaves the text as it is.
    char* cursor = const_cast<char*>(text);
    m_fValue = ReadFloat(&cursor);
    if (multiply)
        m_eType = Multiply;
    else if (max)
        m_eType = Max;
    else if (min)
        m_eType = Min;
}

Vimble::S32 IntOperator::GetIntValue() const
{
    // Converting a float outside the 32-bit range is undefined: such values
    // take the nearest end of the range.
    if (m_fValue >= 2147483648.0f)
        return IntMax;
    if (m_fValue < -2147483648.0f)
        return IntMin;
    if (std::isnan(m_fValue))
        return 0;
    return static_cast<Vimble::S32>(m_fValue);
}

bool IntOperator::HasEffect() const
{
    if (m_fValue == 0.0f && m_eType != Multiply && m_eType != Max && m_eType != Min)
        return false;
    if (m_fValue == 1.0f && m_eType == Multiply)
        return false;
    return true;
}

void IntOperator::Apply(Vimble::S32& value) const
{
    switch (m_eType)
    {
    case Add:
    {
        const Vimble::S32 amount = GetIntValue();
        // Sums past the 32-bit range stop at its ends.
        value = amount == IntMax ? IntMax : Saturate(static_cast<Vimble::S64>(value) + amount);
        break;
    }
    case Multiply:
    {
        const Vimble::F64 exact = static_cast<Vimble::F64>(m_fValue) * static_cast<Vimble::F64>(value);
        if (std::isnan(exact))
            break;
        // Beyond these ends the float conversions would be undefined; the
        // upper end gives what the rounded float would give.
        if (exact > MaxProduct)
        {
            value = MaxProduct;
            break;
        }
        if (exact < -2147483648.0)
        {
            value = IntMin;
            break;
        }
        Vimble::F32 product = static_cast<Vimble::F32>(exact);
        product = m_bRoundDown ? std::floor(product) : std::ceil(product);
        if (product > static_cast<Vimble::F32>(MaxProduct))
            value = MaxProduct;
        else
            value = static_cast<Vimble::S32>(static_cast<Vimble::F64>(product) + (product > 0.0f ? 0.01 : -0.01));
        break;
    }
    case Max:
    {
        const Vimble::S32 bound = GetIntValue();
        value = value > bound ? value : bound;
        break;
    }
    case Min:
    {
        const Vimble::S32 bound = GetIntValue();
        value = value < bound ? value : bound;
        break;
    }
    }
}

IntOperator IntOperator::operator-() const
{
    return IntOperator(-m_fValue, m_eType);
}

IntOperator operator+(const IntOperator& lhs, const IntOperator& rhs)
{
    return IntOperator(lhs.m_fValue + rhs.m_fValue, IntOperator::Add);
}

IntOperator operator+(const IntOperator& lhs, Vimble::F32 rhs)
{
    return IntOperator(lhs.m_fValue + rhs, IntOperator::Add);
}

IntOperator operator+(Vimble::F32 lhs, const IntOperator& rhs)
{
    return IntOperator(lhs + rhs.m_fValue, IntOperator::Add);
}

IntOperator operator+(const IntOperator& lhs, Vimble::S32 rhs)
{
    return lhs + static_cast<Vimble::F32>(rhs);
}

IntOperator operator+(Vimble::S32 lhs, const IntOperator& rhs)
{
    return static_cast<Vimble::F32>(lhs) + rhs;
}

bool operator==(const IntOperator& lhs, const IntOperator& rhs)
{
    return lhs.m_fValue == rhs.m_fValue && lhs.m_eType == rhs.m_eType && lhs.m_bRoundDown == rhs.m_bRoundDown;
}

// The comparisons below look at the values alone.
bool operator==(const IntOperator& lhs, Vimble::F32 rhs)
{
    return lhs.m_fValue == rhs;
}

bool operator==(Vimble::F32 lhs, const IntOperator& rhs)
{
    return lhs == rhs.m_fValue;
}

bool operator==(const IntOperator& lhs, Vimble::S32 rhs)
{
    return lhs.m_fValue == static_cast<Vimble::F32>(rhs);
}

bool operator==(Vimble::S32 lhs, const IntOperator& rhs)
{
    return static_cast<Vimble::F32>(lhs) == rhs.m_fValue;
}

bool operator!=(const IntOperator& lhs, const IntOperator& rhs)
{
    return lhs.m_fValue != rhs.m_fValue;
}

bool operator!=(const IntOperator& lhs, Vimble::F32 rhs)
{
    return lhs.m_fValue != rhs;
}

bool operator!=(Vimble::F32 lhs, const IntOperator& rhs)
{
    return lhs != rhs.m_fValue;
}

bool operator!=(const IntOperator& lhs, Vimble::S32 rhs)
{
    return lhs.m_fValue != static_cast<Vimble::F32>(rhs);
}

bool operator!=(Vimble::S32 lhs, const IntOperator& rhs)
{
    return static_cast<Vimble::F32>(lhs) != rhs.m_fValue;
}

bool operator>(const IntOperator& lhs, const IntOperator& rhs)
{
    return lhs.m_fValue > rhs.m_fValue;
}

bool operator>(const IntOperator& lhs, Vimble::F32 rhs)
{
    return lhs.m_fValue > rhs;
}

bool operator>(Vimble::F32 lhs, const IntOperator& rhs)
{
    return lhs > rhs.m_fValue;
}

bool operator>(const IntOperator& lhs, Vimble::S32 rhs)
{
    return lhs.m_fValue > static_cast<Vimble::F32>(rhs);
}

bool operator>(Vimble::S32 lhs, const IntOperator& rhs)
{
    return static_cast<Vimble::F32>(lhs) > rhs.m_fValue;
}

bool operator>=(const IntOperator& lhs, const IntOperator& rhs)
{
    return lhs.m_fValue >= rhs.m_fValue;
}

bool operator>=(const IntOperator& lhs, Vimble::F32 rhs)
{
    return lhs.m_fValue >= rhs;
}

bool operator>=(Vimble::F32 lhs, const IntOperator& rhs)
{
    return lhs >= rhs.m_fValue;
}

bool operator>=(const IntOperator& lhs, Vimble::S32 rhs)
{
    return lhs.m_fValue >= static_cast<Vimble::F32>(rhs);
}

bool operator>=(Vimble::S32 lhs, const IntOperator& rhs)
{
    return static_cast<Vimble::F32>(lhs) >= rhs.m_fValue;
}

bool operator<(const IntOperator& lhs, const IntOperator& rhs)
{
    return lhs.m_fValue < rhs.m_fValue;
}

bool operator<(const IntOperator& lhs, Vimble::F32 rhs)
{
    return lhs.m_fValue < rhs;
}

bool operator<(Vimble::F32 lhs, const IntOperator& rhs)
{
    return lhs < rhs.m_fValue;
}

bool operator<(const IntOperator& lhs, Vimble::S32 rhs)
{
    return lhs.m_fValue < static_cast<Vimble::F32>(rhs);
}

bool operator<(Vimble::S32 lhs, const IntOperator& rhs)
{
    return static_cast<Vimble::F32>(lhs) < rhs.m_fValue;
}
