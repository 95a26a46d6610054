#include "vimble/pattern/Singleton.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
class Registry
{
    VIMBLE_SINGLETON(Registry);

public:
    Registry() { ms_Instance = this; }
    ~Registry() { ms_Instance = Vimble::DestroyedSingleton<Registry>(); }

    int Answer() const { return 42; }
};
} // namespace

TEST(SingletonTest, AccessorReportsUseOutsideTheLifetime)
{
    std::optional<Registry> registry;
    {
        VimbleTest::RecordingAssertHandler recorder;
        EXPECT_EQ(Registry::GetInstance(), nullptr);
        ASSERT_EQ(recorder.Count(), 1u);
        EXPECT_EQ(recorder.Records()[0].condition, "pRef != 0");
        EXPECT_EQ(recorder.Records()[0].message, "Vimble called before it is initialized");
        EXPECT_EQ(recorder.Records()[0].file, __FILE__);
    }

    registry.emplace();
    EXPECT_EQ(Registry::GetInstance(), &*registry);
    EXPECT_EQ(VIMBLE_GOBJ(Registry).Answer(), 42);

    registry.reset();
    {
        VimbleTest::RecordingAssertHandler recorder;
        EXPECT_EQ(Registry::GetInstance(), Vimble::DestroyedSingleton<Registry>());
        ASSERT_EQ(recorder.Count(), 1u);
        EXPECT_EQ(recorder.Records()[0].condition, "pRef != (Registry*)-1");
        EXPECT_EQ(recorder.Records()[0].message, "Vimble called after it was shutdown");
    }

    // A second life sets the pointer anew.
    registry.emplace();
    EXPECT_EQ(Registry::GetInstance(), &*registry);
}
