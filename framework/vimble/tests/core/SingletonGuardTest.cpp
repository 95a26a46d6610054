#include "vimble/core/SingletonGuard.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
// A singleton as the framework writes them.
class Registry
{
public:
    Registry() { ms_Instance = this; }
    ~Registry() { ms_Instance = Vimble::SingletonShutDownMark<Registry>(); }

    static Registry* GetInstance()
    {
        VIMBLE_CHECK_SINGLETON(Registry, ms_Instance);
        return ms_Instance;
    }

private:
    static inline Registry* ms_Instance = nullptr;
};
} // namespace

TEST(SingletonGuardTest, AccessorReportsUseOutsideTheLifetime)
{
    std::optional<Registry> registry;
    {
        VimbleTest::RecordingAssertHandler recorder;
        EXPECT_EQ(Registry::GetInstance(), nullptr);
        ASSERT_EQ(recorder.Count(), 1u);
        EXPECT_EQ(recorder.Records()[0].condition, "pRef != 0");
        EXPECT_EQ(recorder.Records()[0].message, "Vimble called before it is initialized");
    }

    registry.emplace();
    EXPECT_EQ(Registry::GetInstance(), &*registry);
    EXPECT_TRUE(Vimble::IsSingletonLive(Registry::GetInstance()));

    registry.reset();
    {
        VimbleTest::RecordingAssertHandler recorder;
        EXPECT_EQ(Registry::GetInstance(), Vimble::SingletonShutDownMark<Registry>());
        ASSERT_EQ(recorder.Count(), 1u);
        EXPECT_EQ(recorder.Records()[0].condition, "pRef != (Registry*)-1");
        EXPECT_EQ(recorder.Records()[0].message, "Vimble called after it was shutdown");
        EXPECT_FALSE(Vimble::IsSingletonLive(Registry::GetInstance()));
    }

    // A second life sets the pointer anew.
    registry.emplace();
    EXPECT_EQ(Registry::GetInstance(), &*registry);
}
