// A value and the label that names it in the text and XML formats, handed to
// a serializer in one expression: SetLabel (the narrow form when a narrow
// label is given, else the wide one), then the value's own operation. The
// same call writes and reads. Also the write-only (label, value) forms and the
// labelled start of an object. Header only; one thread.
#pragma once

#include "vimble/serialization/Serializer.h"
#include "vimble/serialization/VimbleStringSerialization.h"

#include <type_traits>

namespace Vimble
{
template <class T> class LabeledValue
{
public:
    LabeledValue(const Char* pLabel, T& value)
        : m_pValue(&value)
        , m_pLabel(pLabel)
    {
    }
    LabeledValue(const WChar* pLabel, T& value)
        : m_pValue(&value)
        , m_pWideLabel(pLabel)
    {
    }

    T& GetValue() const { return *m_pValue; }
    // Names the value on serializer.
    void SetLabelOn(Serializer& serializer) const
    {
        if (m_pLabel)
            serializer.SetLabel(m_pLabel);
        else
            serializer.SetLabel(m_pWideLabel);
    }

private:
    T* m_pValue;
    const Char* m_pLabel = nullptr;
    const WChar* m_pWideLabel = nullptr;
};

// Sets the label, then serializes the value: a type with a slot of its own,
// or a framework string. Answers serializer, so that calls chain.
template <class T> Serializer& SerializeLabeled(Serializer& serializer, const LabeledValue<T>& labeled)
{
    labeled.SetLabelOn(serializer);
    if constexpr (requires(T & value) { serializer.Serialize(value); })
        serializer.Serialize(labeled.GetValue());
    else
        SerializeString(serializer, labeled.GetValue());
    return serializer;
}

// Write-only forms: the value is taken by value (a reader reads into the copy
// and drops it, staying in step with the data). A text goes through the
// string slot that measures it.
template <class L, class T> Serializer& WriteLabeled(Serializer& serializer, const L* pLabel, T value)
{
    using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
    if constexpr (std::is_pointer_v<T> && (std::is_same_v<Pointee, Char> || std::is_same_v<Pointee, WChar>))
    {
        serializer.SetLabel(pLabel);
        serializer.SerializeString(static_cast<const Pointee*>(value));
        return serializer;
    }
    else
    {
        return SerializeLabeled(serializer, LabeledValue<T>(pLabel, value));
    }
}

// SetLabel, then BeginObject.
template <class L> Serializer& BeginObject(Serializer& serializer, const L* pLabel)
{
    serializer.SetLabel(pLabel);
    serializer.BeginObject();
    return serializer;
}
} // namespace Vimble
