// The I/O layer runs inside a started framework: every failing call leaves its
// reason in the per-thread error code. This environment builds the error
// singleton for the whole I/O test program, as start-up builds it first.
#include "vimble/core/Error.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class IoTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { m_Error = std::make_unique<Vimble::Error>(); }
    void TearDown() override { m_Error.reset(); }

private:
    std::unique_ptr<Vimble::Error> m_Error;
};

[[maybe_unused]] ::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new IoTestEnvironment);
} // namespace
