// Installs, for the whole test program, an assertion handler that fails the
// running test instead of stopping the process. Tests that expect a report use
// RecordingAssertHandler for their scope.
#include "vimble/core/Assert.h"

#include <gtest/gtest.h>

namespace
{
Vimble::U32 FailTestOnAssert(const char* condition, const char* message, const char* file, Vimble::U32 line,
                             Vimble::U32)
{
    ADD_FAILURE_AT(file, static_cast<int>(line)) << "unexpected assertion: " << condition << " (" << message << ")";
    return 0;
}

class AssertEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { Vimble::SetAssertCallback(&FailTestOnAssert, false); }
};

[[maybe_unused]] ::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new AssertEnvironment);
} // namespace
