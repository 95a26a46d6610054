// Test helpers for the linear-algebra library: IsNear compares two vectors,
// quaternions or matrices component by component within a tolerance, reading
// both through their raw element arrays, and names the first component apart;
// ExpectElementReads checks a table of element reads and the reports they make.
#pragma once

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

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

// One read of element (i, j): the value it gives and what it reports, each
// report as "condition / message".
struct ElementRead
{
    Vimble::U32 i;
    Vimble::U32 j;
    double value;
    std::vector<std::string> reports;
};

template <typename Matrix> void ExpectElementReads(const Matrix& matrix, const std::vector<ElementRead>& reads)
{
    for (const ElementRead& read : reads)
    {
        RecordingAssertHandler recorder;
        EXPECT_EQ(matrix(read.i, read.j), read.value) << read.i << ", " << read.j;
        EXPECT_EQ(recorder.ConditionsAndMessages(), read.reports) << read.i << ", " << read.j;
    }
}
} // namespace VimbleTest
