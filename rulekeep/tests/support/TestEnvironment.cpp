// Starts every test of the rules library's objects without the framework's
// memory log, as rulekeep-duel runs its duels: the memory tracking switch is
// off before the first start. A test that wants the log asks for it.
#include "vimble/core/Config.h"

#include <gtest/gtest.h>

namespace
{
class MemoryLogOffEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { Vimble::GetConfig()->m_MemTracking = Vimble::VIMBLE_CFG_OFF; }
};

[[maybe_unused]] ::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new MemoryLogOffEnvironment);
} // namespace
