#include "rulekeep/log/ProfiledMethod.h"

#include "rulekeep/log/ProfiledMethodScope.h"

#include "support/RecordingProfileCallback.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>
#include <zlib.h>

using RulekeepTest::RecordingProfileCallback;
using RulekeepTest::RulesLibraryScope;

namespace
{
std::string IdOf(const char* name)
{
    const uLong crc = ::crc32(0L, reinterpret_cast<const Bytef*>(name), static_cast<uInt>(std::strlen(name)));
    return std::to_string(static_cast<Vimble::U32>(crc));
}

void FirstProbe(bool fail)
{
    QUILL_PROFILE_POINT("ProfiledMethodTest::FirstProbe");
    if (fail)
        throw std::runtime_error("left by an exception");
}

void SecondProbe()
{
    QUILL_PROFILE_POINT("ProfiledMethodTest::SecondProbe");
}
} // namespace

TEST(ProfiledMethodTest, APointRegistersOnceByTheCrcOfItsNameAndReportsEveryRun)
{
    RulesLibraryScope rules;
    RecordingProfileCallback callback;
    ProfiledMethod::SetProfileCallback(&callback);
    FirstProbe(false);
    EXPECT_THROW(FirstProbe(true), std::runtime_error);
    const std::string id = IdOf("ProfiledMethodTest::FirstProbe");
    EXPECT_EQ(callback.Calls(), (std::vector<std::string>{"Register " + id + " ProfiledMethodTest::FirstProbe",
                                                          "Enter " + id, "Leave " + id, "Enter " + id, "Leave " + id}));
}

TEST(ProfiledMethodTest, APointFirstRunBeforeTheHostRegistersIsNeverRegisteredWithIt)
{
    RulesLibraryScope rules;
    SecondProbe();
    RecordingProfileCallback callback;
    ProfiledMethod::SetProfileCallback(&callback);
    SecondProbe();
    const std::string id = IdOf("ProfiledMethodTest::SecondProbe");
    EXPECT_EQ(callback.Calls(), (std::vector<std::string>{"Enter " + id, "Leave " + id}));

    ProfiledMethod::SetProfileCallback(nullptr);
    SecondProbe();
    EXPECT_EQ(callback.Calls().size(), 2u);
}
