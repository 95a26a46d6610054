#include "support/CountedElement.h"

#include <gtest/gtest.h>

namespace VimbleTest
{
int CountedElement::ms_Live = 0;

CountedElement::CountedElement(int value)
    : m_Value(value)
{
    ++ms_Live;
}

CountedElement::CountedElement(const CountedElement& other)
    : m_Value(other.Value())
{
    ++ms_Live;
}

CountedElement& CountedElement::operator=(const CountedElement& other)
{
    EXPECT_EQ(m_Mark, AliveMark) << "assignment to a destroyed element";
    m_Value = other.Value();
    return *this;
}

CountedElement::~CountedElement()
{
    EXPECT_EQ(m_Mark, AliveMark) << "element destroyed twice";
    // Volatile, so that the store survives the end of the object's lifetime.
    *const_cast<volatile Vimble::U32*>(&m_Mark) = DeadMark;
    --ms_Live;
}

int CountedElement::Value() const
{
    EXPECT_EQ(m_Mark, AliveMark) << "read of a destroyed element";
    return m_Value;
}
} // namespace VimbleTest
