// Starts the shared library's framework without its memory log in every host
// test, as rulekeep-duel does: the host turns the memory tracking switch off
// in the library's configuration record before Quill_InitEngine starts it.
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
