// Starts the rules library's framework without its memory log in every test,
// as rulekeep-duel runs its duels: the memory tracking switch of the library's
// configuration record is off before Quill_InitEngine (or a test) first starts
// it. Serves the unit tests and the host tests alike (the host tests reach the
// record through the shared library's export). A test that wants the log
// asks for it.
#include "rulekeep/dllsupport/dllext/QuillEngine.h"
#include "vimble/core/Config.h"

#include <gtest/gtest.h>

namespace
{
class MemoryLogOffEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { Quill_GetFrameworkConfig()->m_MemTracking = Vimble::VIMBLE_CFG_OFF; }
};

[[maybe_unused]] ::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new MemoryLogOffEnvironment);
} // namespace
