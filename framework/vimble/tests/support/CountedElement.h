// Test helper: a container element that counts its live instances and fails
// the running test when an instance is destroyed twice or read after its
// destruction, so container tests see every construction a container owes.
#pragma once

#include "vimble/core/Types.h"

#include <vector>

namespace VimbleTest
{
class CountedElement
{
public:
    CountedElement()
        : CountedElement(0)
    {
    }
    explicit CountedElement(int value);
    CountedElement(const CountedElement& other);
    CountedElement& operator=(const CountedElement& other);
    ~CountedElement();

    int Value() const;
    bool operator==(const CountedElement& other) const { return Value() == other.Value(); }
    bool operator<(const CountedElement& other) const { return Value() < other.Value(); }

    // Instances alive now (spare elements of the containers included).
    static int LiveCount() { return ms_Live; }

private:
    static constexpr Vimble::U32 AliveMark = 0x600DF00Du;
    static constexpr Vimble::U32 DeadMark = 0xDEADDEADu;
    static int ms_Live;

    Vimble::U32 m_Mark = AliveMark;
    int m_Value;
};
// Counts the elements made alive since its construction.
class LiveElements
{
public:
    LiveElements()
        : m_Base(CountedElement::LiveCount())
    {
    }
    int Count() const { return CountedElement::LiveCount() - m_Base; }

private:
    int m_Base;
};

// The values of a container of counted elements, from Begin to End.
template <class Container> std::vector<int> ElementValuesOf(const Container& container)
{
    std::vector<int> values;
    for (auto it = container.Begin(); it != container.End(); ++it)
        values.push_back(it->Value());
    return values;
}
} // namespace VimbleTest
