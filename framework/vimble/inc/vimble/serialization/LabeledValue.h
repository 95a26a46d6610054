// Labelled values: a value handed to a serializer together with the label
// that names it, in one expression. Every helper sets the label, then calls
// the one typed operation, and answers the serializer so that calls chain.
// The (label, value) forms take the value by copy: they serve writing.
#pragma once

#include "vimble/serialization/Serializer.h"

#include <type_traits>

namespace Vimble
{
// The value's address with a narrow or a wide label (the other one null).
template <class T> struct LabeledValue
{
    T* m_pValue;
    const char* m_pLabelA;
    const WChar* m_pLabelW;
};

template <class T> LabeledValue<T> MakeLabeledValue(const char* pLabel, T& value)
{
    return LabeledValue<T>{&value, pLabel, nullptr};
}

template <class T> LabeledValue<T> MakeLabeledValue(const WChar* pLabel, T& value)
{
    return LabeledValue<T>{&value, nullptr, pLabel};
}

template <class T> Serializer& SerializeLabeled(Serializer& serializer, const LabeledValue<T>& value)
{
    if (value.m_pLabelA)
        serializer.SetLabel(value.m_pLabelA);
    else
        serializer.SetLabel(value.m_pLabelW);
    serializer.Serialize(*value.m_pValue);
    return serializer;
}

template <class T>
requires std::is_arithmetic_v<T> Serializer& SerializeLabeled(Serializer& serializer, const char* pLabel, T value)
{
    serializer.SetLabel(pLabel);
    serializer.Serialize(value);
    return serializer;
}

// A narrow text up to its terminator.
inline Serializer& SerializeLabeled(Serializer& serializer, const char* pLabel, const char* pText)
{
    serializer.SetLabel(pLabel);
    serializer.SerializeString(pText);
    return serializer;
}

inline Serializer& BeginLabeledObject(Serializer& serializer, const char* pLabel)
{
    serializer.SetLabel(pLabel);
    serializer.BeginObject();
    return serializer;
}
} // namespace Vimble
