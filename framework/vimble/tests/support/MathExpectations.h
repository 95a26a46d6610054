// Test helper: compares two vectors, quaternions or matrices of the framework's
// linear-algebra library component by component within a tolerance, reading
// both through their raw element arrays, and names the first component apart.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <type_traits>

namespace VimbleTest
{
template <typename Value>::testing::AssertionResult IsNear(const Value& actual, const Value& expected, double tolerance)
{
    using Element = std::remove_cvref_t<decltype(*actual.GetData())>;
    constexpr std::size_t count = sizeof(Value) / sizeof(Element);
    const Element* actualElements = actual.GetData();
    const Element* expectedElements = expected.GetData();
    for (std::size_t i = 0; i < count; ++i)
    {
        const double difference = std::fabs(double(actualElements[i]) - double(expectedElements[i]));
        if (!(difference <= tolerance))
        {
            return ::testing::AssertionFailure() << "element " << i << " is " << actualElements[i] << ", expected "
                                                 << expectedElements[i] << " within " << tolerance;
        }
    }
    return ::testing::AssertionSuccess();
}
} // namespace VimbleTest
